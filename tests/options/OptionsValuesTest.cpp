/*
 * Checks the conversion between the settings record and the plain values the option pages edit,
 * without opening a dialog. LoadOptions turns a record into page values, the test changes some of
 * them, and StoreOptions writes them back and reports whether that succeeded. Stored numbers
 * outside the known choices are brought back to a known one on the way.
 */
#include "core/app/options/OptionsValues.h"

#include <gtest/gtest.h>

#include "core/base/Allocation.h"

namespace tavix {
namespace {
TEST(OptionsValues, RadioChoicesLoadAndStore)
{
    // One round trip: the number in the record, the radio choice it loads as, and the number found
    // after storing that choice unchanged.
    struct Case {
        std::int32_t stored;
        std::int32_t loadedChoice;
        std::int32_t storedBack;
    };
    // charSetFont: 10 is OEM; anything else opens as ANSI and stores 11.
    for (Case c : { Case{ 10, 1, 10 }, Case{ 11, 0, 11 }, Case{ 5, 0, 11 } }) {
        SettingsRecord s;
        s.charSetFont = c.stored;
        OptionsValues v = LoadOptions(s);
        EXPECT_EQ(v.disp.charSetChoice, c.loadedChoice) << c.stored;
        ASSERT_TRUE(StoreOptions(v, s));
        EXPECT_EQ(s.charSetFont, c.storedBack) << c.stored;
    }
    // binaryMode: only 1 is big-endian.
    for (Case c : { Case{ 0, 0, 0 }, Case{ 1, 1, 1 }, Case{ 2, 0, 0 } }) {
        SettingsRecord s;
        s.binaryMode = c.stored;
        OptionsValues v = LoadOptions(s);
        EXPECT_EQ(v.disp.byteOrderChoice, c.loadedChoice) << c.stored;
        ASSERT_TRUE(StoreOptions(v, s));
        EXPECT_EQ(s.binaryMode, c.storedBack) << c.stored;
    }
    // showUnsigned: anything but 0 opens as unsigned and stores 1.
    for (Case c : { Case{ 0, 0, 0 }, Case{ 1, 1, 1 }, Case{ 7, 1, 1 } }) {
        SettingsRecord s;
        s.showUnsigned = c.stored;
        OptionsValues v = LoadOptions(s);
        EXPECT_EQ(v.disp.signChoice, c.loadedChoice) << c.stored;
        ASSERT_TRUE(StoreOptions(v, s));
        EXPECT_EQ(s.showUnsigned, c.storedBack) << c.stored;
    }
}

TEST(OptionsValues, ChosenOemStoresTen)
{
    SettingsRecord s;
    OptionsValues v = LoadOptions(s);
    v.disp.charSetChoice = 1;
    ASSERT_TRUE(StoreOptions(v, s));
    EXPECT_EQ(s.charSetFont, kCharSetOem);
}

TEST(OptionsValues, StoresEveryValueButTheBrowserPath)
{
    SettingsRecord s;
    OptionsValues v = LoadOptions(s);
    EXPECT_TRUE(v.gen.browserPath.empty());
    // The values are given by position, so the order must follow the struct: automatic mode,
    // browser path, bytes per line, offset digits, read-only, editor path.
    v.gen = { false, "/usr/bin/browser", 32, 8, true, "/usr/bin/editor" };
    v.disp = { 1, 1, 0, 14 };
    // Six different numbers, so that two colours swapped on the way would be noticed.
    v.colors = { 1, 2, 3, 4, 5, 6 };
    ASSERT_TRUE(StoreOptions(v, s));
    EXPECT_EQ(s.autoBytesPerLine, 0);
    EXPECT_EQ(s.bytesPerLine, 32);
    EXPECT_EQ(s.offsetLength, 8);
    EXPECT_EQ(s.openReadOnly, 1);
    EXPECT_STREQ(s.textEditorPath.Text(), "/usr/bin/editor");
    EXPECT_EQ(s.charSetFont, kCharSetOem);
    EXPECT_EQ(s.binaryMode, 1);
    EXPECT_EQ(s.showUnsigned, 0);
    EXPECT_EQ(s.fontSize, 14);
    EXPECT_EQ(s.textColor, 1u);
    EXPECT_EQ(s.backColor, 2u);
    EXPECT_EQ(s.separatorColor, 3u);
    EXPECT_EQ(s.selTextColor, 4u);
    EXPECT_EQ(s.selBackColor, 5u);
    EXPECT_EQ(s.bookmarkColor, 6u);
    // Loading again shows that the browser path set above did not reach the record.
    EXPECT_TRUE(LoadOptions(s).gen.browserPath.empty());
}

// The typed 40 is stored only when automatic mode is off; with it on, the record keeps its 150,
// which belongs to the computed layout.
TEST(OptionsValues, AutomaticBytesPerLineStoresNoBytesPerLine)
{
    for (const bool automatic : { true, false }) {
        SettingsRecord s;
        s.bytesPerLine = 150;
        OptionsValues v = LoadOptions(s);
        v.gen.autoAdjust = automatic;
        v.gen.lineBytes = 40;
        ASSERT_TRUE(StoreOptions(v, s));
        EXPECT_EQ(s.bytesPerLine, automatic ? 150 : 40) << automatic;
    }
}

// The default colours exist in two types, as initial values of the page and of the settings
// record. A change to one must be made in the other, or this test fails.
TEST(OptionsValues, ResetColoursAreTheDefaultSettings)
{
    const SettingsRecord defaults;
    const ColorsPageValues reset;
    const ColorsPageValues loaded = LoadOptions(defaults).colors;
    EXPECT_EQ(reset.textColor, loaded.textColor);
    EXPECT_EQ(reset.backColor, loaded.backColor);
    EXPECT_EQ(reset.separatorColor, loaded.separatorColor);
    EXPECT_EQ(reset.selTextColor, loaded.selTextColor);
    EXPECT_EQ(reset.selBackColor, loaded.selBackColor);
    EXPECT_EQ(reset.bookmarkColor, loaded.bookmarkColor);
}

TEST(OptionsValues, EditorPathWithoutMemoryKeepsTheOldPath)
{
    SettingsRecord s;
    // Needs memory itself, so it runs before allocations are made to fail.
    ASSERT_TRUE(s.textEditorPath.AssignText("/old/editor"));
    OptionsValues v = LoadOptions(s);
    v.gen.editorPath = "/new/editor";
    v.disp.fontPoints = 20;
    {
        // The braces limit the failure to the one call, so the checks afterwards can allocate
        // again.
        AllocationFailureScope failing;
        EXPECT_FALSE(StoreOptions(v, s));
    }
    // A failed store is not undone as a whole: the old path stays, but the new font size has been
    // written.
    EXPECT_STREQ(s.textEditorPath.Text(), "/old/editor");
    EXPECT_EQ(s.fontSize, 20);
}
} // namespace
} // namespace tavix
