#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <utility>

namespace tavix {
// The editor's two character sets: ANSI is Windows-1252 (lossless for every
// byte), OEM is code page 437. Conversions between them go through Unicode;
// a character with no form in the target set becomes '?'.
char16_t AnsiToUnicode(std::uint8_t b);
bool UnicodeToAnsi(char32_t c, std::uint8_t* out);
char16_t OemToUnicode(std::uint8_t b);
bool UnicodeToOem(char32_t c, std::uint8_t* out);
std::uint8_t AnsiToOem(std::uint8_t b);
std::uint8_t OemToAnsi(std::uint8_t b);

// The glyph code page 437 draws for a byte, including its pictures for the
// control bytes 01-1F and 7F (00 draws as a blank).
char16_t OemGlyph(std::uint8_t b);

// Case folding of the Windows-1252 letters, for case-insensitive equality.
std::uint8_t FoldCase(std::uint8_t b);
// Letters (ASCII and Windows-1252), digits and underscore.
bool IsWordByte(std::uint8_t b);

// Which bytes start a two-byte character in a multi-byte code page.
struct LeadByteTable {
    LeadByteTable() = default;
    LeadByteTable(std::initializer_list<std::pair<std::uint8_t, std::uint8_t>> ranges);
    bool IsLeadByte(std::uint8_t b) const { return lead[b]; }
    bool IsMultiByte() const
    {
        for (bool l : lead)
            if (l)
                return true;
        return false;
    }
    std::array<bool, 256> lead{};
};

// The ANSI code page's lead bytes: none, Windows-1252 is single-byte.
const LeadByteTable& AnsiLeadBytes();
} // namespace tavix
