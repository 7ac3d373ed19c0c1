#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace tavix {
// Runs the start-up of the tests' one application object with its profile
// in a temporary folder, and its end when the session ends; the settings
// and the recent files are back at their defaults afterwards.
class AppSession {
public:
    // `arguments` follow the program name.
    explicit AppSession(const QStringList& arguments = {}, const QString& profileText = {});
    ~AppSession();
    AppSession(const AppSession&) = delete;
    AppSession& operator=(const AppSession&) = delete;

    bool started = false;
    QString ProfilePath() const;
    // Ends the application now (the destructor then does nothing more).
    int End();

private:
    QTemporaryDir dir;
    bool ended = false;
};
} // namespace tavix
