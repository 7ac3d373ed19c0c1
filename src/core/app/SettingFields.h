#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/app/SettingsRecord.h"

namespace tavix {
// How a stored number is brought into range when it is read.
enum class Repair {
    Keep, // every value has a meaning
    Clamp, // into the field's range
    Flag, // 0 stays 0, anything else becomes 1
};

// One persistent setting: where it lives in the profile, its default and
// how a stored value is repaired. It is a number of the record or a colour,
// which keeps its low 24 bits, or neither: the text editor path, empty by
// default.
struct SettingField {
    const char* section;
    const char* name;
    std::int32_t SettingsRecord::*number = nullptr;
    ColorRef SettingsRecord::*color = nullptr;
    std::uint32_t byDefault = 0;
    Repair repair = Repair::Keep;
    NumberRange range{};

    constexpr bool IsText() const { return !number && !color; }
};

// Every setting, in the order the settings are read and written: the text
// editor path, the "Settings" numbers, the "Colors" (those first are the
// Options sheet's), then whether the docks are shown, the colours of changed
// bytes and whether marks are kept.
inline constexpr SettingField kSettingFields[] = {
    { "Settings", "Text Editor Name" },
    { "Settings", "Automatic BPL", &SettingsRecord::autoBytesPerLine, nullptr, kAutomaticBytesPerLine },
    { "Settings", "Bytes per line", &SettingsRecord::bytesPerLine, nullptr, 16, Repair::Clamp,
        kBytesPerLineRange },
    { "Settings", "Offset Length", &SettingsRecord::offsetLength, nullptr, 6, Repair::Clamp,
        kOffsetLengthRange },
    { "Settings", "Character Set", &SettingsRecord::charSetFont, nullptr, kCharSetAnsi },
    { "Settings", "Font Size", &SettingsRecord::fontSize, nullptr, kDefaultFontSize, Repair::Clamp,
        kFontSizeRange },
    { "Settings", "Open Read Only", &SettingsRecord::openReadOnly, nullptr, 0 },
    // Any byte order other than little-endian is big-endian, so that every
    // command reads the setting alike.
    { "Settings", "Binary Mode", &SettingsRecord::binaryMode, nullptr, kLittleEndian, Repair::Flag },
    { "Settings", "Show Unsigned", &SettingsRecord::showUnsigned, nullptr, 1 },
    { "Colors", "Text", nullptr, &SettingsRecord::textColor, kDefaultTextColor },
    { "Colors", "Selected Text", nullptr, &SettingsRecord::selTextColor, kDefaultSelTextColor },
    { "Colors", "Background", nullptr, &SettingsRecord::backColor, kDefaultBackColor },
    { "Colors", "Selected Background", nullptr, &SettingsRecord::selBackColor, kDefaultSelBackColor },
    { "Colors", "Bookmark", nullptr, &SettingsRecord::bookmarkColor, kDefaultBookmarkColor },
    { "Colors", "Separator", nullptr, &SettingsRecord::separatorColor, kDefaultSeparatorColor },
    { "Colors", "Compare Changed", nullptr, &SettingsRecord::compareChangedColor,
        kDefaultCompareChangedColor },
    { "Colors", "Compare Inserted", nullptr, &SettingsRecord::compareInsertedColor,
        kDefaultCompareInsertedColor },
    { "Colors", "Compare Removed", nullptr, &SettingsRecord::compareRemovedColor,
        kDefaultCompareRemovedColor },
    { "Colors", "Structure Field", nullptr, &SettingsRecord::fieldColor, kDefaultFieldColor },
    { "Colors", "Structure Other Field", nullptr, &SettingsRecord::otherFieldColor, kDefaultOtherFieldColor },
    { "Settings", "Show Inspector", &SettingsRecord::showInspector, nullptr, 0, Repair::Flag },
    { "Settings", "Show Overview", &SettingsRecord::showOverview, nullptr, 0, Repair::Flag },
    { "Settings", "Show Structure", &SettingsRecord::showStructure, nullptr, 0, Repair::Flag },
    { "Colors", "Changed", nullptr, &SettingsRecord::changedColor, kDefaultChangedColor },
    { "Colors", "Inserted", nullptr, &SettingsRecord::insertedColor, kDefaultInsertedColor },
    { "Settings", "Keep Marks", &SettingsRecord::keepMarks, nullptr, 1, Repair::Flag },
};

// A number or colour field's 32 bits, as the profile stores them.
std::uint32_t StoredNumber(const SettingField& field, const SettingsRecord& settings);
void SetStoredNumber(const SettingField& field, SettingsRecord& settings, std::uint32_t number);
// Brings one number or colour field into range.
void RepairField(const SettingField& field, SettingsRecord& settings);

// A stored number as the record takes it: decimal (or 0x hexadecimal) with
// an optional sign, within 32 bits signed or unsigned, kept as its low 32
// bits. Anything else is no number: the setting keeps its default.
std::optional<std::uint32_t> ParseStoredNumber(const std::string& text);
} // namespace tavix
