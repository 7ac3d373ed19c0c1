#include <QApplication>

#include <cstdio>
#include <string>
#include <vector>

#include "app/BynexApp.h"
#include "core/app/CommandLine.h"

int main(int argc, char* argv[])
{
    // --help and --version answer without a display.
    const std::vector<std::string> words(argv + (argc > 0 ? 1 : 0), argv + argc);
    const tavix::RangeCommandLineInfo info = tavix::ParseCommandLine(words);
    if (info.showHelp || info.showVersion) {
        std::fputs(
            info.showHelp ? tavix::CommandLineHelp("tavix").c_str() : tavix::VersionText().c_str(), stdout);
        return 0;
    }

    QApplication application(argc, argv);
    // Desktops match the windows to the installed tavix.desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("tavix"));
    CBynexApp app;
    if (app.InitInstance(QCoreApplication::arguments())) {
        const int result = application.exec();
        app.ExitInstance();
        return result;
    }
    return app.ExitInstance();
}
