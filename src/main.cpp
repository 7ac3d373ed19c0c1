/*
 * Chooses between answering on the command line and running the windowed program. Help or version,
 * structure dump and compare are tested in that order, and the first one requested returns its
 * exit code before a QApplication exists. Otherwise the application object runs the event loop.
 */
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/BynexApp.h"
#include "core/app/CommandLine.h"
#include "core/compare/CompareFiles.h"
#include "core/structure/DumpStructure.h"

int main(int argc, char* argv[])
{
    // --help, --version, --dump-structure and --compare answer without a display.
    const std::vector<std::string> words(argv + (argc > 0 ? 1 : 0), argv + argc);
    const tavix::RangeCommandLineInfo info = tavix::ParseCommandLine(words);
    if (info.showHelp || info.showVersion) {
        std::fputs(
            info.showHelp ? tavix::CommandLineHelp("tavix").c_str() : tavix::VersionText().c_str(), stdout);
        return 0;
    }
    if (info.dumpStructure) {
        // Any word count but two, such as a lone format file, returns 2 before the dump is tried.
        if (info.dumpWords.size() != 2) {
            std::fputs("tavix: --dump-structure needs FORMAT.ksy and FILE\n", stderr);
            return 2;
        }
        // Null when the variable is unset, so the call below passes an empty string instead.
        const char* importPath = std::getenv("KSY_IMPORT_PATH");
        std::string out, err;
        const int rc = tavix::DumpStructure(
            info.dumpWords[0], info.dumpWords[1], importPath ? importPath : "", out, err);
        std::fputs(out.c_str(), stdout);
        std::fputs(err.c_str(), stderr);
        return rc;
    }
    if (info.compare) {
        if (info.compareWords.size() != 2) {
            std::fputs("tavix: --compare needs two files\n", stderr);
            return 2;
        }
        std::string err;
        const int rc
            = tavix::CompareFiles(info.compareWords[0], info.compareWords[1], info.aligned, stdout, err);
        std::fputs(err.c_str(), stderr);
        return rc;
    }

    QApplication application(argc, argv);
    // Desktops match the windows to the installed tavix.desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("tavix"));
    CBynexApp app;
    // ExitInstance runs on both paths: after the event loop its value is dropped for the loop's
    // result, while after a failed start it becomes the exit code.
    if (app.InitInstance(QCoreApplication::arguments())) {
        const int result = application.exec();
        app.ExitInstance();
        return result;
    }
    return app.ExitInstance();
}
