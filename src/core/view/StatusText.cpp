/*
 * Formats the parts of the status line and the window text as plain strings with embedded tabs.
 * CaretStatusText reads up to four bytes at the caret and leaves the formatting to CaretText,
 * which shows just the values that the readable bytes suffice for. The numeric texts are built up
 * piece by piece through Append.
 */
#include "core/view/StatusText.h"

#include <cstdio>

#include "core/app/SettingsRecord.h"
#include "core/doc/CaretBytes.h"

namespace tavix {
namespace {
// Formats one piece and adds it to `s`. snprintf returns the length the whole text would have, so
// a piece too long for the buffer is cut to 95 characters; a negative result adds nothing.
template <class... Args> void Append(std::string& s, const char* format, Args... args)
{
    char piece[96];
    const int n = std::snprintf(piece, sizeof piece, format, args...);
    if (n > 0)
        s.append(piece, static_cast<std::size_t>(n < static_cast<int>(sizeof piece) ? n : sizeof piece - 1));
}

std::string CaretText(
    const CaretBytes<4>& at, std::int64_t caret, std::int32_t showUnsigned, std::int32_t binaryMode)
{
    // Bytes that cannot be read show no value; the end of the data shows END.
    const std::uint8_t* d = at.bytes;
    const std::int64_t r = at.readable;
    std::string s;
    Append(s, "Offset %lld=0x%llx", static_cast<long long>(caret), static_cast<unsigned long long>(caret));
    if (r >= 1) {
        s += "   Bits=";
        // Highest bit first: 0x4A is shown as 01001010.
        for (int bit = 7; bit >= 0; --bit)
            s += (d[0] >> bit) & 1 ? '1' : '0';
    }
    s += '\t';

    // The bytes 34 12 give 0x1234 in little-endian order and 0x3412 otherwise.
    std::uint32_t w = 0;
    std::uint32_t l = 0;
    if (r >= 2)
        w = binaryMode == kLittleEndian ? d[0] | d[1] << 8 : d[0] << 8 | d[1];
    // Four readable bytes imply two, so `w` already holds the low half for the little-endian case.
    // The bytes shifted by 16 and 24 are widened to unsigned first, which keeps the top bit out of
    // a signed int.
    if (r >= 4)
        l = binaryMode == kLittleEndian
            ? w | std::uint32_t{ d[2] } << 16 | std::uint32_t{ d[3] } << 24
            : std::uint32_t{ d[0] } << 24 | std::uint32_t{ d[1] } << 16 | d[2] << 8 | d[3];
    // Each value appears only when enough bytes are readable: with three, B and W are shown and L
    // is left out.
    if (showUnsigned != 0) {
        if (r >= 1)
            Append(s, "\tUnsigned: B:%u", unsigned{ d[0] });
        else if (at.remaining < 1)
            s += "\tEND";
        if (r >= 2)
            Append(s, ",W:%u", w);
        if (r >= 4)
            Append(s, ",L:%u", l);
    } else {
        if (r >= 1)
            Append(s, "\tSigned: B:%d", int{ static_cast<std::int8_t>(d[0]) });
        else if (at.remaining < 1)
            s += "\tEND";
        // `w` never exceeds 16 bits, so the cast only reinterprets it: 0xFFFE is shown as -2.
        if (r >= 2)
            Append(s, ",W:%d", int{ static_cast<std::int16_t>(w) });
        if (r >= 4)
            Append(s, ",L:%d", static_cast<int>(static_cast<std::int32_t>(l)));
    }
    return s;
}
} // namespace

std::string CaretStatusText(
    const ByteStore& data, std::int64_t caret, std::int32_t showUnsigned, std::int32_t binaryMode)
{
    return CaretText(ReadCaretBytes<4>(data, caret), caret, showUnsigned, binaryMode);
}

std::string SelectionStatusText(std::int64_t selStart, std::int64_t selEnd)
{
    // Both ends count, so 63 and 32 are shown as 32 to 63 with 32 bytes.
    const std::int64_t lo = selStart < selEnd ? selStart : selEnd;
    const std::int64_t hi = selStart < selEnd ? selEnd : selStart;
    std::string s;
    Append(s, "Selected: Offset %lld=0x%llx to %lld=0x%llx (%lld byte(s))", static_cast<long long>(lo),
        static_cast<unsigned long long>(lo), static_cast<long long>(hi), static_cast<unsigned long long>(hi),
        static_cast<long long>(hi - lo + 1));
    return s;
}

std::string ModeStatusText(std::int32_t charSetFont, bool readOnly, bool insertMode, std::int32_t binaryMode)
{
    std::string s = charSetFont == kCharSetOem ? "\tOEM" : charSetFont == kCharSetAnsi ? "\tANSI" : "";
    // Read-only outranks the insert mode: READ is shown whatever `insertMode` holds.
    s += readOnly ? " / READ" : insertMode ? " / INS" : " / OVR";
    s += binaryMode == kLittleEndian ? " / L" : binaryMode == kBigEndian ? " / B" : "";
    return s;
}

std::string SizeStatusText(std::int64_t size)
{
    std::string s;
    Append(s, "\tSize: %llu", static_cast<unsigned long long>(size));
    return s;
}

std::string ViewWindowText(const std::string& pathName, bool modified)
{
    return "[" + pathName + (modified ? " *" : "") + "] - tavix";
}
} // namespace tavix
