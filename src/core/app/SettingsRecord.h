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

constexpr std::int32_t kDefaultFontSize = 10; // points

constexpr std::int32_t kCharSetOem = 10;
constexpr std::int32_t kCharSetAnsi = 11;

// The persistent settings, in declaration order, with their defaults: the
// fifteen of the Options sheet, then whether the data inspector and the
// overview are shown.
// The application object owns one and hands it to every view it makes; the
// views, and the commands through the view they act on, read the values at
// the moment they need them.
struct SettingsRecord {
    ByteBuffer textEditorPath{ 64 };
    std::int32_t bytesPerLine = 16;
    std::int32_t offsetLength = 6;
    std::int32_t autoBytesPerLine = 1;
    std::int32_t openReadOnly = 0;
    std::int32_t showUnsigned = 1;
    std::int32_t charSetFont = kCharSetAnsi;
    std::int32_t fontSize = kDefaultFontSize;
    std::int32_t binaryMode = 0; // 0 little-endian, 1 big-endian
    ColorRef bookmarkColor = kDefaultBookmarkColor;
    ColorRef selBackColor = kDefaultSelBackColor;
    ColorRef selTextColor = kDefaultSelTextColor;
    ColorRef textColor = kDefaultTextColor;
    ColorRef backColor = kDefaultBackColor;
    ColorRef separatorColor = kDefaultSeparatorColor;
    std::int32_t showInspector = 0; // 0 hidden, 1 shown, like the View menu's bars
    std::int32_t showOverview = 0; // the map beside the scroll bars, likewise

    SettingsRecord() { (void)textEditorPath.AssignText(""); }
};

// Limits that stored values are brought into when read.
constexpr std::int32_t kMinBytesPerLine = 1, kMaxBytesPerLine = 1024;
constexpr std::int32_t kMinOffsetLength = 1, kMaxOffsetLength = 9;
constexpr std::int32_t kMinFontSize = 4, kMaxFontSize = 100;

// The font size `notches` points larger (smaller when negative), within the
// range the Options sheet takes.
std::int32_t ZoomedFontSize(std::int32_t size, int notches);

// Brings out-of-range values into range: a stored file is not trusted. A byte
// order other than 0 becomes 1, and so does a shown inspector or overview.
void RepairSettings(SettingsRecord& settings);
} // namespace tavix
