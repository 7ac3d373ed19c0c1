#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "app/BynexApp.h"
#include "app/MainFrame.h"
#include "app/StructureDock.h"
#include "app/StructureModel.h"
#include "core/doc/FileIO.h"
#include "core/platform/FileReader.h"
#include "doc/BynexDoc.h"

using namespace tavix;

// Prints the peak memory of the editor, empty and after it loaded the file
// given, in bytes: "EMPTY LOADED". With a second file, that one is then
// inserted at the start of the first, as Insert file does, and LOADED is
// the peak after that. With "--describe KSY" last, the structure dock
// shows the document by that description before LOADED is taken.
namespace {
// A line such as "VmHWM: 2048 kB" gives 2048 * 1024 = 2097152; 0 stands for an unreadable status
// or a missing line.
double PeakBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() * 1024;
    return 0;
}
} // namespace

int main(int argc, char* argv[])
{
    // FILE [INSERTED] [--describe KSY]
    const bool describe = argc >= 4 && std::strcmp(argv[argc - 2], "--describe") == 0;
    const int files = describe ? argc - 2 : argc;
    if (files != 2 && files != 3)
        return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir profile;
    CBynexApp app;
    app.profilePath = profile.filePath(QStringLiteral("profile.ini"));
    if (!app.InitInstance({ QStringLiteral("tavix") }))
        return 1;
    QApplication::processEvents();
    const double empty = PeakBytes();
    CBynexDoc* doc = app.OpenDocumentFile(QString::fromLocal8Bit(argv[1]));
    if (!doc)
        return 1;
    if (files == 3) {
        ByteBuffer block(1);
        std::unique_ptr<FileReader> reader;
        int error = 0;
        if (OpenInsertedFile(argv[2], block, reader, error, nullptr) != LoadResult::Ok || !reader)
            return 1;
        const std::int64_t size = reader->Size();
        if (!doc->Edit([&](ByteStore& data) -> std::optional<DocChange> {
                if (!data.InsertFile(0, reader.release()))
                    return std::nullopt;
                return DocChange{ 0, 0, size };
            }))
            return 1;
    }
    QApplication::processEvents();
    if (describe) {
        CStructureDock& dock = *app.MainFrame()->Structure();
        dock.show();
        if (!dock.UseDescription(QString::fromLocal8Bit(argv[argc - 1])))
            return 1;
        while (dock.Parsing())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (!dock.Model() || dock.Model()->rowCount() == 0)
            return 1;
        QApplication::processEvents();
    }
    const double loaded = PeakBytes();
    app.ExitInstance();
    std::printf("%.0f %.0f\n", empty, loaded);
    return 0;
}
