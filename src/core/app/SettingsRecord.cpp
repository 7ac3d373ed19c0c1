/*
 * Forces the values of a settings record into their limits and computes zoomed font sizes within
 * the same font limits.
 */
#include "core/app/SettingsRecord.h"

#include <algorithm>

namespace tavix {
void RepairSettings(SettingsRecord& s)
{
    s.bytesPerLine = std::clamp(s.bytesPerLine, kMinBytesPerLine, kMaxBytesPerLine);
    s.offsetLength = std::clamp(s.offsetLength, kMinOffsetLength, kMaxOffsetLength);
    s.fontSize = std::clamp(s.fontSize, kMinFontSize, kMaxFontSize);
    // Any byte order other than little-endian is big-endian, so that every
    // command reads the setting alike.
    s.binaryMode = s.binaryMode != 0 ? 1 : 0;
    s.showInspector = s.showInspector != 0 ? 1 : 0;
    s.showOverview = s.showOverview != 0 ? 1 : 0;
    // Clears the top byte and keeps the three colour bytes: 0xFF0000FF becomes 0x000000FF.
    for (ColorRef* c :
        { &s.bookmarkColor, &s.selBackColor, &s.selTextColor, &s.textColor, &s.backColor, &s.separatorColor })
        *c &= 0x00FFFFFF;
}

std::int32_t ZoomedFontSize(std::int32_t size, int notches)
{
    // Added in 64 bits, as a 32-bit sum of extreme values could overflow before the clamp.
    const std::int64_t zoomed = std::int64_t{ size } + notches;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(zoomed, kMinFontSize, kMaxFontSize));
}
} // namespace tavix
