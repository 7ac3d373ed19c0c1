/*
 * Keeps a view's bookmarks packed at the front of a fixed array, with `bookmarkCount` as the end
 * of the used part. Adding and jumping check offsets against the document size passed in, since
 * the list does not follow edits.
 */
#include "core/bookmarks/BookmarkList.h"

#include <cstdio>

#include "core/res/StringTable.h"

namespace tavix {
int CheckCanAddBookmark(const BookmarkList& list, std::int64_t size)
{
    if (size == 0)
        return IDS_BOOKMARK_EMPTY_FILE;
    if (list.bookmarkCount >= kMaxBookmarks)
        return IDS_BOOKMARK_NO_MORE;
    return 0;
}

int AddBookmark(BookmarkList& list, std::int64_t offset, const std::string& name, std::int64_t size)
{
    if (list.bookmarkCount >= kMaxBookmarks)
        return IDS_BOOKMARK_NO_MORE;
    if (offset < 0 || offset > size)
        return IDS_BOOKMARK_BAD_POSITION;
    // A linear search is enough for so few entries, and the list is not sorted.
    for (std::int32_t i = 0; i < list.bookmarkCount; ++i)
        if (list.bookmarks[i].offset == offset)
            return IDS_BOOKMARK_TAKEN;
    list.bookmarks[list.bookmarkCount++] = { offset, name };
    return 0;
}

bool RemoveBookmark(BookmarkList& list, std::int32_t index)
{
    if (index < 0 || index >= list.bookmarkCount)
        return false;
    for (std::int32_t i = index; i + 1 < list.bookmarkCount; ++i)
        list.bookmarks[i] = std::move(list.bookmarks[i + 1]);
    // The last slot was moved from or is the removed entry itself, so it is reset as it leaves the
    // used part.
    list.bookmarks[--list.bookmarkCount] = {};
    return true;
}

void ClearBookmarks(BookmarkList& list)
{
    for (Bookmark& b : list.bookmarks)
        b = {};
    list.bookmarkCount = 0;
}

int CheckGoToBookmark(const BookmarkList& list, std::int32_t index, std::int64_t size)
{
    if (index < 0 || index >= list.bookmarkCount)
        return IDS_BOOKMARK_INVALID;
    const std::int64_t offset = list.bookmarks[index].offset;
    return offset < 0 || offset > size ? IDS_BOOKMARK_INVALID : 0;
}

std::string BookmarkListText(std::int32_t number, const Bookmark& bookmark)
{
    char head[32];
    std::snprintf(head, sizeof head, "%d) 0x%llx:", number, static_cast<unsigned long long>(bookmark.offset));
    // The name is joined outside the fixed buffer, so its length is not limited by it.
    return head + bookmark.name;
}
} // namespace tavix
