#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "MemoryFile.h"
#include "app/BynexApp.h"
#include "core/doc/FileIO.h"
#include "platform/Modal.h"

using namespace tavix;

namespace {
// Stands in for the user while no test has scripted answers: a message box or
// dialog that would wait for a click fails the test instead of blocking it.
class RefusingResponder : public ModalResponder {
public:
    int Message(const MessageRequest& request) override
    {
        ADD_FAILURE() << "unexpected message box: " << request.text.toStdString();
        return IDCANCEL;
    }
    int Dialog(QDialog& dialog) override
    {
        ADD_FAILURE() << "unexpected dialog: " << dialog.windowTitle().toStdString();
        return 0;
    }
    QString FileName(const FileRequest& request) override
    {
        ADD_FAILURE() << "unexpected file dialog: " << request.caption.toStdString();
        return {};
    }
};
} // namespace

// Widget tests run on the offscreen platform unless TAVIX_TEST_DISPLAY is set.
int main(int argc, char* argv[])
{
    if (!qEnvironmentVariableIsSet("TAVIX_TEST_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    // No test reads or writes the user's own settings, nor their cache and data folders.
    QTemporaryDir profiles;
    for (QSettings::Format format : { QSettings::NativeFormat, QSettings::IniFormat })
        QSettings::setPath(format, QSettings::UserScope, profiles.path());
    QTemporaryDir caches;
    qputenv("XDG_CACHE_HOME", QFile::encodeName(caches.path()));
    // Nor the marks kept in their data folder.
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    CBynexApp app; // the settings every widget reads, at their defaults
    RefusingResponder refuse;
    SetModalResponder(&refuse);
    // On the file source every file opened is read on demand.
    const OnDemandThresholdScope onDemand(TestOnFileSource() ? 0 : OnDemandThreshold());
    return RUN_ALL_TESTS();
}
