#pragma once

#include <array>
#include <cstdint>
#include <string>

// A view's named positions: up to nine, in the order they were added, no two
// on the same offset. They do not move when bytes are inserted or removed.
struct Bookmark {
    std::int32_t offset = 0;
    std::string name;
};

constexpr std::int32_t kMaxBookmarks = 9;

struct BookmarkList {
    std::int32_t bookmarkCount = 0;
    std::array<Bookmark, kMaxBookmarks> bookmarks;
};
