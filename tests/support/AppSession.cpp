/*
 * Starts the shared application object on a profile in a temporary folder and, once only, shuts it
 * down and clears the state that would carry over into the next session.
 */
#include "AppSession.h"

#include <QFile>

#include "app/BynexApp.h"

namespace tavix {
AppSession::AppSession(const QStringList& arguments, const QString& profileText)
{
    if (!profileText.isEmpty()) {
        QFile file(ProfilePath());
        if (file.open(QIODevice::WriteOnly))
            file.write(profileText.toUtf8());
    }
    App().profilePath = ProfilePath();
    started = App().InitInstance(QStringList{ QStringLiteral("tavix") } + arguments);
}

AppSession::~AppSession()
{
    End();
}

QString AppSession::ProfilePath() const
{
    return dir.filePath(QStringLiteral("profile.ini"));
}

int AppSession::End()
{
    // After an explicit End() the destructor calls again; that second call returns 0, not the exit
    // code.
    if (ended)
        return 0;
    ended = true;
    const int code = App().ExitInstance();
    App().profilePath.clear();
    App().settings = SettingsRecord();
    App().recentFiles = RecentFileList();
    App().selStartArg = App().selEndArg = 0;
    return code;
}
} // namespace tavix
