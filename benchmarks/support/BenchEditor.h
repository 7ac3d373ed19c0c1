#pragma once

#include <QApplication>
#include <QString>

#include <cstdlib>
#include <string>

#include "app/BynexApp.h"

namespace tavix {
// The editor with its main window, started once for the benchmark program
// `program` and never taken down: windows destroyed after main returns
// would outlive what they need. `profile` is the file of its settings.
inline void StartEditor(const char* program, const std::string& profile)
{
    static const bool started = [program, &profile] {
        static int argc = 1;
        static std::string name = program;
        static char* argv[] = { name.data(), nullptr };
        new QApplication(argc, argv);
        auto* app = new CBynexApp;
        app->profilePath = QString::fromStdString(profile);
        return app->InitInstance({ QStringLiteral("tavix") });
    }();
    if (!started)
        std::abort();
}
} // namespace tavix
