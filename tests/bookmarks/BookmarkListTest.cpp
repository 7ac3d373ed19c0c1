/*
 * Exercises the bookmark list through free functions that work on a plain BookmarkList. Adding and
 * checking return 0 for success or the string-table id of the refusal. The data size is passed in
 * by the caller, so these tests need no document and can shrink the data just by passing a smaller
 * number.
 */
#include <gtest/gtest.h>

#include "core/bookmarks/BookmarkList.h"
#include "core/res/StringTable.h"

namespace tavix {
namespace {
TEST(BookmarkListTest, AddChecksInOrder)
{
    BookmarkList list;
    EXPECT_EQ(CheckCanAddBookmark(list, 0), IDS_BOOKMARK_EMPTY_FILE);
    EXPECT_EQ(CheckCanAddBookmark(list, 100), 0);
    EXPECT_EQ(AddBookmark(list, -1, "a", 100), IDS_BOOKMARK_BAD_POSITION);
    EXPECT_EQ(AddBookmark(list, 101, "a", 100), IDS_BOOKMARK_BAD_POSITION);
    // Offsets run from 0 to the size inclusive: with 100 bytes, 100 is accepted while -1 and 101
    // are refused.
    EXPECT_EQ(AddBookmark(list, 100, "end", 100), 0); // the end-of-file position
    EXPECT_EQ(AddBookmark(list, 100, "again", 100), IDS_BOOKMARK_TAKEN);
    EXPECT_EQ(list.bookmarkCount, 1);
    EXPECT_EQ(list.bookmarks[0].name, "end");
}

TEST(BookmarkListTest, TenthRefusedUntilOneIsRemoved)
{
    BookmarkList list;
    for (int i = 0; i < 9; ++i)
        ASSERT_EQ(AddBookmark(list, i, "b" + std::to_string(i), 100), 0);
    // Nine entries fill the list, and the check gives the same refusal as the add that follows it.
    EXPECT_EQ(CheckCanAddBookmark(list, 100), IDS_BOOKMARK_NO_MORE);
    EXPECT_EQ(AddBookmark(list, 50, "tenth", 100), IDS_BOOKMARK_NO_MORE);
    EXPECT_EQ(list.bookmarkCount, 9);

    ASSERT_TRUE(RemoveBookmark(list, 3));
    EXPECT_EQ(CheckCanAddBookmark(list, 100), 0);
    ASSERT_EQ(AddBookmark(list, 50, "new", 100), 0);
    // Removing one of nine leaves eight at indexes 0 to 7, so the new entry lands at index 8.
    EXPECT_EQ(list.bookmarks[8].name, "new");
}

TEST(BookmarkListTest, RemoveClosesTheGapAndListKeepsOrderOfAdding)
{
    BookmarkList list;
    ASSERT_EQ(AddBookmark(list, 0x10, "one", 100), 0);
    ASSERT_EQ(AddBookmark(list, 0x5, "two", 100), 0);
    ASSERT_EQ(AddBookmark(list, 0x20, "three", 100), 0);
    EXPECT_EQ(BookmarkListText(1, list.bookmarks[0]), "1) 0x10:one");
    EXPECT_EQ(BookmarkListText(2, list.bookmarks[1]), "2) 0x5:two");
    EXPECT_EQ(BookmarkListText(3, list.bookmarks[2]), "3) 0x20:three");

    ASSERT_TRUE(RemoveBookmark(list, 1));
    ASSERT_EQ(list.bookmarkCount, 2);
    EXPECT_EQ(list.bookmarks[0].offset, 0x10);
    EXPECT_EQ(list.bookmarks[1].offset, 0x20);
    EXPECT_EQ(list.bookmarks[1].name, "three");
    // Two entries are left, so index 2 is already past the last one.
    EXPECT_FALSE(RemoveBookmark(list, 2));
    EXPECT_FALSE(RemoveBookmark(list, -1));

    ClearBookmarks(list);
    EXPECT_EQ(list.bookmarkCount, 0);
    // Clearing empties the names too, not just the count.
    EXPECT_TRUE(list.bookmarks[0].name.empty());
}

TEST(BookmarkListTest, GoToRefusesStaleAndUnusedEntries)
{
    BookmarkList list;
    ASSERT_EQ(AddBookmark(list, 40, "late", 100), 0);
    ASSERT_EQ(AddBookmark(list, 100, "end", 100), 0);
    EXPECT_EQ(CheckGoToBookmark(list, 0, 100), 0);
    EXPECT_EQ(CheckGoToBookmark(list, 1, 100), 0);
    // The data shrank below both: the entries stay, going to them is refused.
    EXPECT_EQ(CheckGoToBookmark(list, 0, 40), 0);
    // Offset 40 equals the shrunken size and still counts as the end position, but 100 lies beyond
    // it.
    EXPECT_EQ(CheckGoToBookmark(list, 1, 40), IDS_BOOKMARK_INVALID);
    EXPECT_EQ(list.bookmarkCount, 2);
    EXPECT_EQ(CheckGoToBookmark(list, 2, 100), IDS_BOOKMARK_INVALID);
}

TEST(BookmarkListTest, ListTextShowsFullOffsetAndName)
{
    EXPECT_EQ(BookmarkListText(2, { 0x1a0, "header" }), "2) 0x1a0:header");
    EXPECT_EQ(BookmarkListText(9, { 0x7fffffff, "a:b" }), "9) 0x7fffffff:a:b");
    // This offset needs 42 bits, so formatting it as a 32-bit number would lose digits.
    EXPECT_EQ(BookmarkListText(9, { 0x3ffffffffff, "far" }), "9) 0x3ffffffffff:far");
}
} // namespace
} // namespace tavix
