#include "doc/FileWatch.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>

namespace tavix {
FileWatch& FileWatch::Instance()
{
    // Owned by the application object, so that it goes before the event loop's machinery.
    static QPointer<FileWatch> instance;
    if (!instance)
        instance = new FileWatch(QCoreApplication::instance());
    return *instance;
}

FileWatch::FileWatch(QObject* parent)
    : QObject(parent)
{
    connect(&watcher, &QFileSystemWatcher::fileChanged, this, [this](const QString& path) {
        // A file replaced by a rename takes the watch with it: the new one
        // at the path is watched from now on.
        if (uses.count(path) && QFileInfo::exists(path))
            Rewatch(path);
        emit fileChanged(path);
    });
}

void FileWatch::Rewatch(const QString& path)
{
    if (watcher.files().contains(path))
        watcher.removePath(path);
    watcher.addPath(path);
}

void FileWatch::Add(const QString& path)
{
    ++uses[path];
    // Whatever was watched under this path before, the file there now is the one.
    Rewatch(path);
}

void FileWatch::Remove(const QString& path)
{
    auto it = uses.find(path);
    if (it == uses.end() || --it->second > 0)
        return;
    uses.erase(it);
    watcher.removePath(path);
}
} // namespace tavix
