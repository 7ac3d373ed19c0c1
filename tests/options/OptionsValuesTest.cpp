/*
 * Checks how values travel between a SettingsRecord and the OptionsValues of the options pages.
 * Most tests fill a record, turn it into page values with LoadOptions, change some of those and
 * write them back into the same record with StoreOptions, which must return true except where
 * memory runs out. Covered are numbers that change form on the way, values that are left alone,
 * and a store that fails partway.
 */
#include "core/app/options/OptionsValues.h"

#include <gtest/gtest.h>

#include "core/app/SettingFields.h"
#include "core/base/Allocation.h"

namespace tavix {
namespace {
TEST(OptionsValues, RadioChoicesLoadAndStore)
{
    using S = SettingsRecord;
    using D = DispPageValues;
    // Pointers to members let one loop cover three different settings. A stored 5 in charSetFont,
    // for example, opens as choice 0 and comes back as 11, so an unknown number is normalised by a
    // mere load and store.
    const struct {
        std::int32_t S::*setting;
        std::int32_t D::*choice;
        std::int32_t stored, loadedChoice, storedBack;
    } cases[] = {
        // charSetFont: 10 is OEM; anything else opens as ANSI and stores 11.
        { &S::charSetFont, &D::charSetChoice, 10, 1, 10 },
        { &S::charSetFont, &D::charSetChoice, 11, 0, 11 },
        { &S::charSetFont, &D::charSetChoice, 5, 0, 11 },
        // binaryMode: only 1 is big-endian.
        { &S::binaryMode, &D::byteOrderChoice, 0, 0, 0 },
        { &S::binaryMode, &D::byteOrderChoice, 1, 1, 1 },
        { &S::binaryMode, &D::byteOrderChoice, 2, 0, 0 },
        // showUnsigned: anything but 0 opens as unsigned and stores 1.
        { &S::showUnsigned, &D::signChoice, 0, 0, 0 },
        { &S::showUnsigned, &D::signChoice, 1, 1, 1 },
        { &S::showUnsigned, &D::signChoice, 7, 1, 1 },
    };
    for (const auto& c : cases) {
        // A fresh record for each case keeps one case's stored numbers out of the next.
        SettingsRecord s;
        s.*c.setting = c.stored;
        OptionsValues v = LoadOptions(s);
        EXPECT_EQ(v.disp.*c.choice, c.loadedChoice) << c.stored;
        ASSERT_TRUE(StoreOptions(v, s));
        EXPECT_EQ(s.*c.setting, c.storedBack) << c.stored;
    }
}

// The sheet opened and closed with OK changes no setting, each set away from
// its default and within its range.
TEST(OptionsValues, LoadedValuesStoreTheSettingsBack)
{
    // Both records get the same changes, but only s goes through the page values, so before shows
    // what s must still hold.
    SettingsRecord s, before;
    for (SettingsRecord* record : { &s, &before }) {
        ASSERT_TRUE(record->textEditorPath.AssignText("/usr/bin/editor"));
        // Flipping the lowest bit gives a number that differs from the default by exactly one,
        // such as 0 to 1 or 11 to 10. Text fields have no number to flip; the editor path is set
        // above instead.
        for (const SettingField& field : kSettingFields)
            if (!field.IsText())
                SetStoredNumber(field, *record, field.byDefault ^ 1);
    }
    ASSERT_TRUE(StoreOptions(LoadOptions(s), s));
    EXPECT_TRUE(SameSettings(s, before));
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
    // The browser path is set only to show that it is dropped: the load at the end still finds it
    // empty.
    v.gen = { false, "/usr/bin/browser", 32, 8, true, "/usr/bin/editor" };
    v.disp = { 1, 1, 0, 14 };
    // Thirteen different numbers, so two colours swapped on the way to the record would fail the
    // checks below.
    v.colors = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13 };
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
    EXPECT_EQ(s.compareChangedColor, 7u);
    EXPECT_EQ(s.compareInsertedColor, 8u);
    EXPECT_EQ(s.compareRemovedColor, 9u);
    EXPECT_EQ(s.changedColor, 10u);
    EXPECT_EQ(s.insertedColor, 11u);
    EXPECT_EQ(s.fieldColor, 12u);
    EXPECT_EQ(s.otherFieldColor, 13u);
    EXPECT_TRUE(LoadOptions(s).gen.browserPath.empty());
}

TEST(OptionsValues, AutomaticBytesPerLineStoresNoBytesPerLine)
{
    for (const bool automatic : { true, false }) {
        SettingsRecord s;
        // 150 differs from the 40 entered on the page, so the result tells which one survived: 150
        // with automatic width on, 40 with it off.
        s.bytesPerLine = 150;
        OptionsValues v = LoadOptions(s);
        v.gen.autoAdjust = automatic;
        v.gen.lineBytes = 40;
        ASSERT_TRUE(StoreOptions(v, s));
        EXPECT_EQ(s.bytesPerLine, automatic ? 150 : 40) << automatic;
    }
}

TEST(OptionsValues, ResetColoursAreTheDefaultSettings)
{
    const SettingsRecord defaults;
    // Built without a record, so these are the initial values of the type itself, which must agree
    // with those loaded from default settings.
    const ColorsPageValues reset;
    const ColorsPageValues loaded = LoadOptions(defaults).colors;
    EXPECT_EQ(reset.textColor, loaded.textColor);
    EXPECT_EQ(reset.backColor, loaded.backColor);
    EXPECT_EQ(reset.separatorColor, loaded.separatorColor);
    EXPECT_EQ(reset.selTextColor, loaded.selTextColor);
    EXPECT_EQ(reset.selBackColor, loaded.selBackColor);
    EXPECT_EQ(reset.bookmarkColor, loaded.bookmarkColor);
    EXPECT_EQ(reset.fieldColor, loaded.fieldColor);
    EXPECT_EQ(reset.otherFieldColor, loaded.otherFieldColor);
}

TEST(OptionsValues, EditorPathWithoutMemoryKeepsTheOldPath)
{
    SettingsRecord s;
    ASSERT_TRUE(s.textEditorPath.AssignText("/old/editor"));
    OptionsValues v = LoadOptions(s);
    v.gen.editorPath = "/new/editor";
    v.disp.fontPoints = 20;
    {
        // Starts after the page values are ready, because filling their strings may need memory
        // too, and ends before the checks.
        AllocationFailureScope failing;
        EXPECT_FALSE(StoreOptions(v, s));
    }
    EXPECT_STREQ(s.textEditorPath.Text(), "/old/editor");
    // The failed path does not hold back the rest: the font size is stored although StoreOptions
    // returned false.
    EXPECT_EQ(s.fontSize, 20);
}
} // namespace
} // namespace tavix
