/*
 * Checks the exact English texts announced for the caret, the selection, mode changes and colours.
 * The caret cases read their bytes from stores of three kinds: a small one, a file cut short while
 * open, and a huge run of zeros. The other functions are given plain values and need no store.
 */
#include <gtest/gtest.h>

#include <vector>

#include "../doc/StoreFixture.h"
#include "core/app/SettingsRecord.h"
#include "core/view/Announcement.h"

namespace tavix {
namespace {
TEST(Announcement, CaretInEitherColumn)
{
    // With 64 bytes, caret 0x40 is the position just after the data and 0x41 lies beyond it; both
    // are told as the end.
    std::vector<std::uint8_t> bytes(0x40, 0);
    bytes[0x1F] = 0x4A, bytes[1] = 0x20, bytes[2] = 0x0A, bytes[3] = 0xE9, bytes[4] = 0x81, bytes[5] = 0x01;
    const ByteStore data = OneBytePieces(bytes);
    // Column 0 tells the hex digits first and column 1 the character first, as the two cases at
    // 0x1F show.
    struct Case {
        std::int64_t caret;
        std::int32_t column, charSet;
        const char* expected;
    } cases[] = {
        { 0x1F, 0, kCharSetAnsi, "Offset 0x1F: 4A, J" },
        { 0x1F, 1, kCharSetAnsi, "Offset 0x1F: J, 4A" },
        { 0, 0, kCharSetAnsi, "Offset 0x0: 00, NUL" },
        { 1, 1, kCharSetAnsi, "Offset 0x1: space, 20" },
        { 2, 0, kCharSetAnsi, "Offset 0x2: 0A, LF" },
        { 3, 0, kCharSetAnsi, "Offset 0x3: E9, \u00E9" },
        { 4, 0, kCharSetAnsi, "Offset 0x4: 81, control" },
        // The OEM font's picture of 01.
        { 5, 0, kCharSetOem, "Offset 0x5: 01, \u263A" },
        { 3, 0, kCharSetOem, "Offset 0x3: E9, \u0398" },
        { 0x40, 0, kCharSetAnsi, "Offset 0x40: End of data" },
        { 0x41, 1, kCharSetAnsi, "Offset 0x41: End of data" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CaretAnnouncement(data, c.caret, c.column, c.charSet), c.expected) << c.caret;
}

TEST(Announcement, UnreadableBytesAndHugeOffsets)
{
    // Read on demand and cut two bytes into its second block: nothing reads.
    const std::vector<std::uint8_t> bytes(200000, 0x41);
    ByteStore cut;
    ASSERT_TRUE(StoreOnFile(bytes.data(), bytes.size(), cut, 65538));
    // Offset 70000 (0x11170) lies past the cut at 65538 but within the 200000 bytes the store was
    // made with, so the text is "unreadable" and not "End of data".
    EXPECT_EQ(CaretAnnouncement(cut, 70000, 0, kCharSetAnsi), "Offset 0x11170: unreadable");

    // 16 GiB of zeros, told at its last byte and its end.
    ByteStore huge;
    const std::uint8_t zero = 0;
    // The shift is done in 64 bits because 16 << 30 is 2^34, too large for an int.
    ASSERT_TRUE(huge.InsertRepeated(0, &zero, 1, std::int64_t{ 16 } << 30));
    EXPECT_EQ(CaretAnnouncement(huge, (std::int64_t{ 16 } << 30) - 1, 0, kCharSetAnsi),
        "Offset 0x3FFFFFFFF: 00, NUL");
    EXPECT_EQ(CaretAnnouncement(huge, std::int64_t{ 16 } << 30, 0, kCharSetAnsi),
        "Offset 0x400000000: End of data");
}

TEST(Announcement, SelectionModesAndColours)
{
    EXPECT_EQ(SelectionAnnouncement(0x20, 0x3F), "Selected 0x20 to 0x3F, 32 bytes");
    // The ends may come in either order, and both count: 0x3F - 0x20 + 1 = 32.
    EXPECT_EQ(SelectionAnnouncement(0x3F, 0x20), "Selected 0x20 to 0x3F, 32 bytes");
    EXPECT_EQ(SelectionAnnouncement(7, 7), "Selected 0x7 to 0x7, 1 byte");
    EXPECT_EQ(SelectionAnnouncement(0, (std::int64_t{ 16 } << 30) - 1),
        "Selected 0x0 to 0x3FFFFFFFF, 17179869184 bytes");

    // The default state is overwrite mode, hex column, writable; the fields are insert, column and
    // read-only, in that order.
    const AnnouncedModes plain;
    // Only what differs between the old and the new state is told, so equal states give an empty
    // text.
    EXPECT_EQ(ModeAnnouncement(plain, plain), "");
    EXPECT_EQ(ModeAnnouncement(plain, { true, 0, false }), "Insert mode.");
    EXPECT_EQ(ModeAnnouncement({ true, 0, false }, plain), "Overwrite mode.");
    EXPECT_EQ(ModeAnnouncement(plain, { false, 1, false }), "Character column.");
    EXPECT_EQ(ModeAnnouncement({ false, 1, false }, plain), "Hex column.");
    // With several changes the order is fixed: read-only, then insert, then column.
    EXPECT_EQ(ModeAnnouncement(plain, { true, 1, true }), "Read-only. Insert mode. Character column.");
    EXPECT_EQ(ModeAnnouncement({ false, 0, true }, plain), "Writable.");

    // Red is the lowest byte of the value and blue the highest of the three, so 0x000080 is a dark
    // red and 0xFF0000 is blue.
    EXPECT_EQ(ColorName(0x000000), "Black");
    EXPECT_EQ(ColorName(0x000080), "Maroon");
    EXPECT_EQ(ColorName(0xFF0000), "Blue");
    EXPECT_EQ(ColorName(0xFFFFFF), "White");
    // Not a standard colour: red 12, green 34, blue 56.
    EXPECT_EQ(ColorName(0x563412), "#123456");
}
} // namespace
} // namespace tavix
