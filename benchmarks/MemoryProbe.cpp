#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>

#include "app/BynexApp.h"
#include "app/MainFrame.h"
#include "app/StructureDock.h"
#include "app/StructureModel.h"

using namespace tavix;

// Prints the peak memory of the editor, empty and after it loaded the file
// given, in bytes: "EMPTY LOADED". With a description after the file, the
// structure dock shows the file by it before the second.
namespace {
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
    if (argc != 2 && argc != 3)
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
    if (!app.OpenDocumentFile(QString::fromLocal8Bit(argv[1])))
        return 1;
    QApplication::processEvents();
    if (argc == 3) {
        CStructureDock& dock = *app.MainFrame()->Structure();
        dock.show();
        if (!dock.UseDescription(QString::fromLocal8Bit(argv[2])))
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
