/*
 * Checks the table that ties each stored setting to a member of SettingsRecord, and the parser
 * that turns stored text into a number. The first test fixes the names and order of the rows, the
 * second the texts that the parser takes or refuses.
 */
#include "core/app/SettingFields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavix {
// The order is part of the check, since the last two lines pick rows by position: 2 is Bytes per
// line and 13 is Bookmark.
TEST(SettingFields, SectionsNamesAndOrder)
{
    std::vector<std::string> keys;
    for (const SettingField& f : kSettingFields)
        keys.push_back(std::string(f.section) + "/" + f.name);
    EXPECT_EQ(keys,
        (std::vector<std::string>{ "Settings/Text Editor Name", "Settings/Automatic BPL",
            "Settings/Bytes per line", "Settings/Offset Length", "Settings/Character Set",
            "Settings/Font Size", "Settings/Open Read Only", "Settings/Binary Mode", "Settings/Show Unsigned",
            "Colors/Text", "Colors/Selected Text", "Colors/Background", "Colors/Selected Background",
            "Colors/Bookmark", "Colors/Separator", "Colors/Compare Changed", "Colors/Compare Inserted",
            "Colors/Compare Removed", "Colors/Structure Field", "Colors/Structure Other Field",
            "Settings/Show Inspector", "Settings/Show Overview", "Settings/Show Structure", "Colors/Changed",
            "Colors/Inserted", "Settings/Keep Marks" }));
    // Comparing pointers to members shows that a row leads to the right field, which its name
    // alone can't prove.
    EXPECT_EQ(kSettingFields[2].number, &SettingsRecord::bytesPerLine);
    EXPECT_EQ(kSettingFields[13].color, &SettingsRecord::bookmarkColor);
}

// Accepts -2147483648 to 4294967295 and returns the 32 bits unsigned, so -3 becomes 4294967296 - 3
// = 0xFFFFFFFD. Blanks around the number are allowed; trailing letters, a bare sign or a bare 0x
// give no value.
TEST(SettingFields, StoredNumbers)
{
    struct Case {
        const char* text;
        std::optional<std::uint32_t> value;
    };
    for (const Case& c : { Case{ "16", 16u }, Case{ " 42 ", 42u }, Case{ "-3", 0xFFFFFFFDu },
             Case{ "+7", 7u }, Case{ "4294967295", 0xFFFFFFFFu }, Case{ "-2147483648", 0x80000000u },
             Case{ "0x00C0C0C0", 0xC0C0C0u }, Case{ "", std::nullopt }, Case{ "abc", std::nullopt },
             Case{ "12x", std::nullopt }, Case{ "4294967296", std::nullopt },
             Case{ "-2147483649", std::nullopt }, Case{ "0x", std::nullopt }, Case{ "-", std::nullopt },
             Case{ "1.5", std::nullopt } })
        EXPECT_EQ(ParseStoredNumber(c.text), c.value) << c.text;
}
} // namespace tavix
