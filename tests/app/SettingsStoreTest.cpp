/*
 * Checks how settings travel between SettingsRecord and an INI profile. Two tests run a whole
 * AppSession, which reads the profile at start-up and writes it when it ends; the round trip calls
 * WriteSettings and ReadSettings directly on a file of its own. Together they cover missing, good
 * and malformed values.
 */
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "AppSession.h"
#include "app/BynexApp.h"
#include "app/SettingsStore.h"
#include "core/app/SettingFields.h"

namespace tavix {
namespace {
TEST(SettingsStore, MissingValuesKeepTheDefaultsAndAllAreWrittenAtExit)
{
    QString path;
    {
        AppSession session;
        ASSERT_TRUE(session.started);
        EXPECT_EQ(App().settings.bytesPerLine, 16);
        EXPECT_STREQ(App().settings.textEditorPath.Text(), "");
        // The session must end before the profile is read, because the settings are written at
        // exit.
        session.End();
        QSettings stored(session.ProfilePath(), QSettings::IniFormat);
        QStringList keys = stored.allKeys();
        // Sorted to match the alphabetical list below, which holds the same 26 names that
        // SettingFieldsTest lists in table order.
        keys.sort();
        // The window's place is kept in a group of its own, beside these.
        keys.removeIf([](const QString& key) { return key.startsWith("Window Placement/"); });
        EXPECT_EQ(keys,
            (QStringList{ "Colors/Background", "Colors/Bookmark", "Colors/Changed", "Colors/Compare Changed",
                "Colors/Compare Inserted", "Colors/Compare Removed", "Colors/Inserted",
                "Colors/Selected Background", "Colors/Selected Text", "Colors/Separator",
                "Colors/Structure Field", "Colors/Structure Other Field", "Colors/Text",
                "Settings/Automatic BPL", "Settings/Binary Mode", "Settings/Bytes per line",
                "Settings/Character Set", "Settings/Font Size", "Settings/Keep Marks",
                "Settings/Offset Length", "Settings/Open Read Only", "Settings/Show Inspector",
                "Settings/Show Overview", "Settings/Show Structure", "Settings/Show Unsigned",
                "Settings/Text Editor Name" }));
        EXPECT_EQ(stored.value("Colors/Separator").toInt(), 0xC0C0C0);
        EXPECT_EQ(stored.value("Settings/Character Set").toInt(), 11);
    }
}

// Every field comes back as written, each set away from its default and
// within its range.
TEST(SettingsStore, RoundTrip)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("p.ini");
    SettingsRecord out;
    ASSERT_TRUE(out.textEditorPath.AssignText("/usr/bin/editor with space"));
    // Flipping the lowest bit moves every number off its default yet keeps it valid: 16 becomes
    // 17, a switch goes from 1 to 0, and 0xFFFFFF becomes 0xFFFFFE, where adding one would leave
    // the 24 bits of a colour.
    for (const SettingField& field : kSettingFields)
        if (!field.IsText())
            SetStoredNumber(field, out, field.byDefault ^ 1);
    {
        // Its destructor at the end of this block writes pending changes to the file before the
        // second QSettings opens it.
        QSettings profile(path, QSettings::IniFormat);
        WriteSettings(profile, out);
    }
    // Starts with the defaults, so a field that is not read back keeps its default and fails the
    // comparison.
    SettingsRecord in;
    QSettings profile(path, QSettings::IniFormat);
    ReadSettings(profile, in);
    EXPECT_STREQ(in.textEditorPath.Text(), "/usr/bin/editor with space");
    for (const SettingField& field : kSettingFields) {
        if (!field.IsText()) {
            EXPECT_EQ(StoredNumber(field, in), field.byDefault ^ 1) << field.name;
        }
    }
}

TEST(SettingsStore, GarbageIsRepairedNotTrusted)
{
    // The second argument is the profile text the session starts with; INI keys write a space as
    // %20. Text that does not parse leaves the default, while a number that parses but is out of
    // range is repaired.
    AppSession session({},
        "[Settings]\n"
        "Bytes%20per%20line=0\n"
        "Offset%20Length=-5\n"
        "Font%20Size=abc\n"
        "Character%20Set=10\n"
        "Automatic%20BPL=yes\n"
        "Binary%20Mode=2\n"
        "[Colors]\n"
        "Text=-1\n"
        "Background=99999999999\n");
    ASSERT_TRUE(session.started);
    EXPECT_EQ(App().settings.bytesPerLine, 1); // zero bytes per line: the least
    EXPECT_EQ(App().settings.offsetLength, 1); // negative
    EXPECT_EQ(App().settings.fontSize, 10); // letters: the default
    EXPECT_EQ(App().settings.charSetFont, 10); // a good value is taken
    EXPECT_EQ(App().settings.autoBytesPerLine, 1); // not a number: the default
    EXPECT_EQ(App().settings.binaryMode, 1); // not 0: big-endian
    EXPECT_EQ(App().settings.textColor, 0x00FFFFFFu); // -1 masked to a colour
    // White here is the default and not a masked number: the low 24 bits of 99999999999 would be
    // 0x76E7FF.
    EXPECT_EQ(App().settings.backColor, 0xFFFFFFu); // beyond 32 bits: the default
}
} // namespace
} // namespace tavix
