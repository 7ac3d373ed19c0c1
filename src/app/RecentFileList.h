#pragma once

#include <QStringList>

class QSettings;

namespace tavix {
// The recently used files, newest first, at most four; kept in the profile
// group "Recent File List" as File1 to File4.
class RecentFileList {
public:
    static constexpr int kSize = 4;

    const QStringList& Files() const { return files; }
    // Puts `path` first, dropping an older entry of the same file.
    void Add(const QString& path);
    void Remove(int index);

    void Read(QSettings& profile);
    void Write(QSettings& profile) const;

private:
    QStringList files;
};
} // namespace tavix
