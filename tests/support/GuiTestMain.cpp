#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/BynexApp.h"

// Widget tests run on the offscreen platform unless TAVIX_TEST_DISPLAY is set.
int main(int argc, char* argv[])
{
    if (!qEnvironmentVariableIsSet("TAVIX_TEST_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    // No test reads or writes the user's own settings.
    QTemporaryDir profiles;
    for (QSettings::Format format : { QSettings::NativeFormat, QSettings::IniFormat })
        QSettings::setPath(format, QSettings::UserScope, profiles.path());
    CBynexApp app; // the settings every widget reads, at their defaults
    return RUN_ALL_TESTS();
}
