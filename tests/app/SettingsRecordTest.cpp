/*
 * Checks SettingsRecord on its own, without a profile or a window: the defaults of a fresh record,
 * what RepairSettings does to values out of range, and how ZoomedFontSize limits a font size.
 */
#include "core/app/SettingsRecord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <utility>

namespace tavix {
TEST(SettingsRecord, Defaults)
{
    using S = SettingsRecord;
    const SettingsRecord s;
    EXPECT_STREQ(s.textEditorPath.Text(), "");
    // Pointers to members let one loop check fields of the same type; a new setting needs only
    // another pair.
    const std::pair<std::int32_t S::*, std::int32_t> numbers[] = { { &S::bytesPerLine, 16 },
        { &S::offsetLength, 6 }, { &S::autoBytesPerLine, 1 }, { &S::openReadOnly, 0 },
        { &S::showUnsigned, 1 }, { &S::charSetFont, 11 }, { &S::fontSize, 10 }, { &S::binaryMode, 0 },
        { &S::showInspector, 0 }, { &S::showOverview, 0 }, { &S::showStructure, 0 } };
    for (const auto& [member, value] : numbers)
        EXPECT_EQ(s.*member, value) << value;
    const std::pair<ColorRef S::*, ColorRef> colors[] = { { &S::bookmarkColor, 0x0000FF },
        { &S::selBackColor, 0x00FFFF }, { &S::selTextColor, 0 }, { &S::textColor, 0 },
        { &S::backColor, 0xFFFFFF }, { &S::separatorColor, 0xC0C0C0 }, { &S::compareChangedColor, 0xFFC8A0 },
        { &S::compareInsertedColor, 0xFFB8D8 }, { &S::compareRemovedColor, 0xB0B0FF },
        { &S::fieldColor, 0xFFE8D8 }, { &S::otherFieldColor, 0xC8F0FF } };
    for (const auto& [member, value] : colors)
        EXPECT_EQ(s.*member, value) << value;
}

// Numbers out of range move to the nearest limit and not to their default: 0 and -3 become 1, and
// 1000 becomes 100.
TEST(SettingsRecord, RepairBringsValuesIntoRange)
{
    SettingsRecord s;
    s.bytesPerLine = 0;
    s.offsetLength = -3;
    s.fontSize = 1000;
    // The top byte is set on purpose. Repair keeps the low 24 bits, so 0xFF123456 becomes
    // 0x123456.
    s.backColor = 0xFF123456;
    s.charSetFont = 5; // kept: it means the OEM font without a name
    RepairSettings(s);
    EXPECT_EQ(s.bytesPerLine, 1);
    EXPECT_EQ(s.offsetLength, 1);
    EXPECT_EQ(s.fontSize, 100);
    EXPECT_EQ(s.backColor, 0x123456u);
    EXPECT_EQ(s.charSetFont, 5);
}

TEST(SettingsRecord, RepairGivesOneByteOrderAndInspectorState)
{
    // Every command reads the byte order the same way: 0 little-endian, any
    // other stored value big-endian; so the inspector and the overview are
    // hidden or shown.
    const struct {
        // Negative values must become 1 as well, so the rule is "not zero" and not "above zero".
        std::int32_t stored, repaired;
    } cases[] = { { 0, 0 }, { 1, 1 }, { 2, 1 }, { -1, 1 }, { std::numeric_limits<std::int32_t>::min(), 1 } };
    for (const auto& c : cases) {
        // A fresh record for each case, so no repaired value carries over into the next.
        SettingsRecord s;
        s.binaryMode = c.stored;
        s.showInspector = c.stored;
        s.showOverview = c.stored;
        RepairSettings(s);
        EXPECT_EQ(s.binaryMode, c.repaired) << c.stored;
        EXPECT_EQ(s.showInspector, c.repaired) << c.stored;
        EXPECT_EQ(s.showOverview, c.repaired) << c.stored;
    }
}

TEST(SettingsRecord, ZoomStaysInTheOptionsRange)
{
    // Each notch changes the size by one, within 4 to 100: 5 - 2 would be 3 and stops at 4, 99 + 5
    // would be 104 and stops at 100. The last two rows use the largest and smallest int, where a
    // plain 32-bit sum such as 10 + 0x7FFFFFFF would overflow.
    const struct {
        std::int32_t size;
        // The smallest int is written as -0x7FFFFFFF - 1 because the literal 0x80000000 is
        // unsigned and could not initialise this field without narrowing.
        int notches;
        std::int32_t zoomed;
    } cases[] = {
        { 10, 1, 11 },
        { 10, -3, 7 },
        { 5, -2, 4 },
        { 4, -1, 4 },
        { 99, 5, 100 },
        { 100, 1, 100 },
        { 10, 0x7FFFFFFF, 100 },
        { 10, -0x7FFFFFFF - 1, 4 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZoomedFontSize(c.size, c.notches), c.zoomed) << c.size << " " << c.notches;
}
} // namespace tavix
