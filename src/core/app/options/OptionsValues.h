#pragma once

#include <cstdint>
#include <string>

#include "core/app/SettingsRecord.h"

namespace tavix {
// What the three pages of the Options sheet edit, as loaded from and stored
// to the settings record. The sheet works on these copies; the settings
// change only on OK.

// What the number fields take.
constexpr NumberRange kLineBytesRange{ 1, 100 };
constexpr NumberRange kOffsetDigitsRange = kOffsetLengthRange;
constexpr NumberRange kFontPointsRange = kFontSizeRange;

struct GenPageValues {
    bool autoAdjust = false;
    std::string browserPath; // starts empty and is never kept
    std::int32_t lineBytes = 0;
    std::int32_t offsetDigits = 0;
    bool readOnlyOnOpen = false;
    std::string editorPath;
    bool keepMarks = true;
};

// Radio choices are the index of the chosen button in its group.
struct DispPageValues {
    std::int32_t charSetChoice = 0; // 0 ANSI, 1 OEM
    std::int32_t byteOrderChoice = 0; // 0 little-endian, 1 big-endian
    std::int32_t signChoice = 0; // 0 signed, 1 unsigned
    std::int32_t fontPoints = 0;
};

struct ColorsPageValues {
    ColorRef textColor = kDefaultTextColor;
    ColorRef backColor = kDefaultBackColor;
    ColorRef separatorColor = kDefaultSeparatorColor;
    ColorRef selTextColor = kDefaultSelTextColor;
    ColorRef selBackColor = kDefaultSelBackColor;
    ColorRef bookmarkColor = kDefaultBookmarkColor;
    ColorRef compareChangedColor = kDefaultCompareChangedColor;
    ColorRef compareInsertedColor = kDefaultCompareInsertedColor;
    ColorRef compareRemovedColor = kDefaultCompareRemovedColor;
    ColorRef changedColor = kDefaultChangedColor;
    ColorRef insertedColor = kDefaultInsertedColor;
    ColorRef fieldColor = kDefaultFieldColor;
    ColorRef otherFieldColor = kDefaultOtherFieldColor;
};

struct OptionsValues {
    GenPageValues gen;
    DispPageValues disp;
    ColorsPageValues colors;
};

OptionsValues LoadOptions(const SettingsRecord& settings);
// Stores every value; false when the editor path could not be stored (no
// memory), in which case the old path stays and everything else is stored.
[[nodiscard]] bool StoreOptions(const OptionsValues& values, SettingsRecord& settings);
} // namespace tavix
