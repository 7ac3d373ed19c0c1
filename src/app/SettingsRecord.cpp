/*
 * Clamps three numeric settings into their ranges and clears the top byte of six colours, so that
 * 0xFF123456 becomes 0x00123456.
 */
#include "app/SettingsRecord.h"

#include <algorithm>

void RepairSettings(SettingsRecord& s)
{
    s.bytesPerLine = std::clamp(s.bytesPerLine, kMinBytesPerLine, kMaxBytesPerLine);
    s.offsetLength = std::clamp(s.offsetLength, kMinOffsetLength, kMaxOffsetLength);
    s.fontSize = std::clamp(s.fontSize, kMinFontSize, kMaxFontSize);
    for (ColorRef* c :
        { &s.bookmarkColor, &s.selBackColor, &s.selTextColor, &s.textColor, &s.backColor, &s.separatorColor })
        *c &= 0x00FFFFFF;
}
