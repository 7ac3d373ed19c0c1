#pragma once

#include <array>
#include <cstdint>
#include <string>

// A document's named positions: up to nine, in the order they were added, no
// two on the same offset. DocMarks moves them with the bytes.
struct Bookmark {
    std::int64_t offset = 0;
    std::string name;
};

namespace tavix {
constexpr std::int32_t kMaxBookmarks = 9;

struct BookmarkList {
    std::int32_t bookmarkCount = 0;
    std::array<Bookmark, kMaxBookmarks> bookmarks;
};

// The operations answer 0 on success, else the id of the message to show.

// Whether a bookmark may be added to a document of `size` bytes at all,
// before its offset is asked for.
[[nodiscard]] int CheckCanAddBookmark(const BookmarkList& list, std::int64_t size);
// Appends {offset, name}; the offset may be the end-of-file position.
[[nodiscard]] int AddBookmark(
    BookmarkList& list, std::int64_t offset, const std::string& name, std::int64_t size);
// Removes entry `index`, closing the gap; false for an index not in use.
bool RemoveBookmark(BookmarkList& list, std::int32_t index);
void ClearBookmarks(BookmarkList& list);
// Whether the caret may go to entry `index` (in use) of a document of
// `size` bytes; a bookmark left past the end by a cut is refused.
[[nodiscard]] int CheckGoToBookmark(const BookmarkList& list, std::int32_t index, std::int64_t size);

// The list dialog's text of an entry, numbered from 1: "2) 0x1a0:header".
std::string BookmarkListText(std::int32_t number, const Bookmark& bookmark);
} // namespace tavix
