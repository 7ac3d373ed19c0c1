/*
 * Turns a byte, the caret, a selection, a change of modes or a colour into spoken text. The
 * wording comes from string resources through LoadString, FormatText puts the numbers in, and hex
 * digits and control names are made here. CaretAnnouncement reads the byte under the caret and
 * passes it to ByteAnnouncement, which takes the character part from CharacterOf. Nothing is
 * remembered between calls, so the caller of ModeAnnouncement supplies both the old and the new
 * modes.
 */
#include "core/view/Announcement.h"

#include <cstdio>
#include <iterator>

#include "core/app/SettingsRecord.h"
#include "core/commands/Utf8Char.h"
#include "core/doc/CaretBytes.h"
#include "core/platform/CodePage.h"
#include "core/res/StringTable.h"

namespace tavix {
namespace {
// Offsets and bytes in upper-case hex without leading zeros.
std::string Hex(std::uint64_t value, int digits = 1)
{
    // A 64-bit value has at most 16 hex digits, so 24 characters hold it with its terminating null
    // for the widths asked for here (1, 2 and 6).
    char text[24];
    std::snprintf(text, sizeof text, "%0*llX", digits, static_cast<unsigned long long>(value));
    return text;
}

// The short names of the ASCII control bytes.
constexpr const char* kControlNames[32] = { "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",
    "TAB", "LF", "VT", "FF", "CR", "SO", "SI", "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB", "CAN",
    "EM", "SUB", "ESC", "FS", "GS", "RS", "US" };

// The byte's character as a screen reader should say it.
std::string CharacterOf(std::uint8_t b, std::int32_t charSetFont)
{
    // Space and NUL are tested before the character set because they are told by name in both
    // sets; the control names further down serve the ANSI set only.
    if (b == 0x20)
        return LoadString(IDS_ACC_SPACE);
    if (b == 0x00)
        return kControlNames[0];
    if (charSetFont != kCharSetAnsi) {
        // The OEM font draws a picture for every other byte.
        return b == 0xFF ? LoadString(IDS_ACC_NO_BREAK_SPACE) : Utf8Of(OemGlyph(b));
    }
    if (b < 0x20)
        return kControlNames[b];
    if (b == 0x7F)
        return "DEL";
    if (b == 0xA0)
        return LoadString(IDS_ACC_NO_BREAK_SPACE);
    // The test is on the mapped character, not on the byte: 0x80 becomes the euro sign, U+20AC,
    // and is spoken as itself, while a result in U+0080 to U+009F is a control without a glyph.
    const char16_t c = AnsiToUnicode(b);
    return c >= 0x80 && c <= 0x9F ? LoadString(IDS_ACC_CONTROL) : Utf8Of(c);
}
} // namespace

std::string ByteAnnouncement(std::uint8_t byte, std::int32_t editColumn, std::int32_t charSetFont)
{
    const std::string hex = Hex(byte, 2);
    const std::string character = CharacterOf(byte, charSetFont);
    return editColumn == 0 ? hex + ", " + character : character + ", " + hex;
}

std::string CaretAnnouncement(
    const ByteStore& data, std::int64_t caret, std::int32_t editColumn, std::int32_t charSetFont)
{
    const CaretBytes<1> at = ReadCaretBytes<1>(data, caret);
    // The remaining count is tested before the readable one, so a caret with no bytes left is told
    // as the end of the data and not as unreadable.
    std::string what;
    if (at.remaining < 1)
        what = LoadString(IDS_ACC_END_OF_DATA);
    else if (at.readable < 1)
        what = LoadString(IDS_ACC_UNREADABLE);
    else
        what = ByteAnnouncement(at.bytes[0], editColumn, charSetFont);
    return FormatText(LoadString(IDS_ACC_OFFSET), { Hex(static_cast<std::uint64_t>(caret)), what });
}

std::string SelectionAnnouncement(std::int64_t selStart, std::int64_t selEnd)
{
    const std::int64_t lo = selStart < selEnd ? selStart : selEnd;
    const std::int64_t hi = selStart < selEnd ? selEnd : selStart;
    // Both ends belong to the selection: 0x20 to 0x3F is 32 bytes, and equal ends make 1, which
    // takes the singular text.
    const std::int64_t count = hi - lo + 1;
    return FormatText(LoadString(count == 1 ? IDS_ACC_SELECTED_ONE : IDS_ACC_SELECTED),
        { Hex(static_cast<std::uint64_t>(lo)), Hex(static_cast<std::uint64_t>(hi)), std::to_string(count) });
}

std::string ModeAnnouncement(const AnnouncedModes& before, const AnnouncedModes& now)
{
    std::string text;
    const auto add = [&text](int id) {
        if (!text.empty())
            text += ' ';
        text += LoadString(id);
        text += '.';
    };
    if (now.readOnly != before.readOnly)
        add(now.readOnly ? IDS_ACC_READ_ONLY : IDS_ACC_WRITABLE);
    if (now.insertMode != before.insertMode)
        add(now.insertMode ? IDS_ACC_INSERT_MODE : IDS_ACC_OVERWRITE_MODE);
    if (now.editColumn != before.editColumn)
        add(now.editColumn == 0 ? IDS_ACC_HEX_COLUMN : IDS_ACC_CHAR_COLUMN);
    return text;
}

std::string ColorName(ColorRef color)
{
    // The index of a colour here is added to IDS_COLOR_NAME_FIRST, so the order must match that of
    // the name strings.
    static constexpr ColorRef kNamed[] = { 0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
        0x808000, 0xC0C0C0, 0xC0DCC0, 0xF0CAA6, 0xF0FBFF, 0xA4A0A0, 0x808080, 0x0000FF, 0x00FF00, 0x00FFFF,
        0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF };
    // Catches a difference in number between colours and names, but not one in order.
    static_assert(std::size(kNamed) == IDS_COLOR_NAME_LAST - IDS_COLOR_NAME_FIRST + 1);
    for (std::size_t i = 0; i < std::size(kNamed); ++i)
        if (kNamed[i] == (color & 0xFFFFFF))
            return LoadString(IDS_COLOR_NAME_FIRST + static_cast<int>(i));
    // A colour reference holds blue, green, red from the high byte down.
    const ColorRef rgb = (color & 0xFF) << 16 | (color & 0xFF00) | (color >> 16 & 0xFF);
    // Six digits keep the leading zeros: 0x010000 gives "#000001", and 0x123456 gives "#563412".
    return "#" + Hex(rgb, 6);
}
} // namespace tavix
