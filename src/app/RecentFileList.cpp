/*
 * Keeps a bounded list of paths with the latest use in front, and maps list positions to numbered
 * profile keys.
 */
#include "app/RecentFileList.h"

#include <QSettings>

namespace tavix {
namespace {
const QString kGroup = QStringLiteral("Recent File List");

QString Key(int i)
{
    return QStringLiteral("File%1").arg(i + 1);
}
} // namespace

void RecentFileList::Add(const QString& path)
{
    // With A B C D held, adding C gives C A B D, while adding E gives E A B C and drops D.
    files.removeAll(path);
    files.prepend(path);
    while (files.size() > kSize)
        files.removeLast();
}

void RecentFileList::Remove(int index)
{
    if (index >= 0 && index < files.size())
        files.removeAt(index);
}

void RecentFileList::Read(QSettings& profile)
{
    files.clear();
    profile.beginGroup(kGroup);
    for (int i = 0; i < kSize; ++i) {
        const QString path = profile.value(Key(i)).toString();
        // Gaps and repeats are skipped, so later entries move up.
        if (!path.isEmpty() && !files.contains(path))
            files.append(path);
    }
    profile.endGroup();
}

void RecentFileList::Write(QSettings& profile) const
{
    profile.beginGroup(kGroup);
    for (int i = 0; i < kSize; ++i) {
        // Keys past the end are removed, or dropped files would come back at the next Read.
        if (i < files.size())
            profile.setValue(Key(i), files[i]);
        else
            profile.remove(Key(i));
    }
    profile.endGroup();
}
} // namespace tavix
