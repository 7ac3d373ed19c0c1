/*
 * Starts the editor on a throwaway profile without a display, lets its queued events run, and
 * reads the process's memory high-water mark before and after the document is opened.
 */
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>

#include "app/BynexApp.h"

using namespace tavix;

// Prints the peak memory of the editor, empty and after it loaded the file
// given, in bytes: "EMPTY LOADED".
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
    if (argc != 2)
        return 2;
    // Must precede QApplication, whose constructor picks the platform plugin.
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
    const double loaded = PeakBytes();
    app.ExitInstance();
    std::printf("%.0f %.0f\n", empty, loaded);
    return 0;
}
