#pragma once

#include <cstdint>

#include "core/base/ByteBuffer.h"
#include "core/base/ColorRef.h"

namespace tavix {
// The default colours, also what the Colors page resets to.
constexpr ColorRef kDefaultBookmarkColor = 0x0000FF; // red
constexpr ColorRef kDefaultSelBackColor = 0x00FFFF; // yellow
constexpr ColorRef kDefaultSelTextColor = 0x000000; // black
constexpr ColorRef kDefaultTextColor = 0x000000; // black
constexpr ColorRef kDefaultBackColor = 0xFFFFFF; // white
constexpr ColorRef kDefaultSeparatorColor = 0xC0C0C0; // light grey
constexpr ColorRef kDefaultCompareChangedColor = 0xFFC8A0; // light blue
constexpr ColorRef kDefaultCompareInsertedColor = 0xFFB8D8; // light violet
constexpr ColorRef kDefaultCompareRemovedColor = 0xB0B0FF; // light red
constexpr ColorRef kDefaultChangedColor = 0x80C8FF; // light orange: bytes written over
constexpr ColorRef kDefaultInsertedColor = 0xA0F0A0; // light green: bytes inserted
// The fields of a structure, one after the other in these two.
constexpr ColorRef kDefaultFieldColor = 0xFFE8D8; // light blue
constexpr ColorRef kDefaultOtherFieldColor = 0xC8F0FF; // light amber

constexpr std::int32_t kDefaultFontSize = 10; // points

constexpr std::int32_t kCharSetOem = 10;
constexpr std::int32_t kCharSetAnsi = 11;

// The byte orders of `binaryMode`, in which words, longs, floats and doubles
// are read and written.
constexpr std::int32_t kLittleEndian = 0;
constexpr std::int32_t kBigEndian = 1;

// Whether the layout fits the bytes per line to the window
// (`autoBytesPerLine`); the layout keeps `bytesPerLine` at any value but 1.
constexpr std::int32_t kFixedBytesPerLine = 0;
constexpr std::int32_t kAutomaticBytesPerLine = 1;

// The persistent settings. The application object owns one and hands it to
// every view it makes; the views, and the commands through the view they act
// on, read the values at the moment they need them. Where each lives in the
// profile, its default and its range are the table of SettingFields.h.
struct SettingsRecord {
    ByteBuffer textEditorPath{ 64 };
    std::int32_t bytesPerLine{};
    std::int32_t offsetLength{};
    std::int32_t autoBytesPerLine{};
    std::int32_t openReadOnly{};
    std::int32_t showUnsigned{};
    std::int32_t charSetFont{};
    std::int32_t fontSize{};
    std::int32_t binaryMode{};
    ColorRef bookmarkColor{};
    ColorRef selBackColor{};
    ColorRef selTextColor{};
    ColorRef textColor{};
    ColorRef backColor{};
    ColorRef separatorColor{};
    ColorRef compareChangedColor{};
    ColorRef compareInsertedColor{};
    ColorRef compareRemovedColor{};
    ColorRef fieldColor{};
    ColorRef otherFieldColor{};
    std::int32_t showInspector{}; // 0 hidden, 1 shown, like the View menu's bars
    std::int32_t showOverview{}; // the map beside the scroll bars, likewise
    std::int32_t showStructure{}; // the same for the structure dock
    ColorRef changedColor{}; // the background of bytes changed since the file was saved
    ColorRef insertedColor{}; // the same for bytes inserted since
    std::int32_t keepMarks{}; // 1: bookmarks and marked ranges are kept with their files

    // Every setting at its default.
    SettingsRecord();
};

struct NumberRange {
    std::int32_t min;
    std::int32_t max;
};

// Limits that stored values are brought into when read.
constexpr NumberRange kBytesPerLineRange{ 1, 1024 };
constexpr NumberRange kOffsetLengthRange{ 1, 9 };
constexpr NumberRange kFontSizeRange{ 4, 100 };

// The font size `notches` points larger (smaller when negative), within the
// range the Options sheet takes.
std::int32_t ZoomedFontSize(std::int32_t size, int notches);

// Brings out-of-range values into range, as each field's repair says: a
// stored file is not trusted.
void RepairSettings(SettingsRecord& settings);

// Whether every setting is the same in both.
bool SameSettings(const SettingsRecord& a, const SettingsRecord& b);
} // namespace tavix
