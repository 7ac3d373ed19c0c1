#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>

#include <map>

namespace tavix {
// The one watch over the files of every open document: the system gives a
// program only a few watchers, so the documents share this one. A path is
// watched while any document asks for it.
class FileWatch : public QObject {
    Q_OBJECT
public:
    static FileWatch& Instance();

    void Add(const QString& path);
    void Remove(const QString& path);

signals:
    // The file at `path` was written, replaced or removed.
    void fileChanged(const QString& path);

private:
    explicit FileWatch(QObject* parent);
    // Watches the file that is at `path` now.
    void Rewatch(const QString& path);

    QFileSystemWatcher watcher;
    std::map<QString, int> uses;
};
} // namespace tavix
