/*
 * Checks the byte tables for the ANSI and OEM character sets: conversion to Unicode and between
 * the two, display glyphs, case folding, word characters and lead bytes.
 */
#include "core/platform/CodePage.h"

#include <gtest/gtest.h>

namespace tavix {
TEST(CodePage, AnsiIsLosslessForEveryByte)
{
    for (int b = 0; b < 256; ++b) {
        std::uint8_t back = 0;
        ASSERT_TRUE(UnicodeToAnsi(AnsiToUnicode(static_cast<std::uint8_t>(b)), &back)) << b;
        EXPECT_EQ(back, b);
    }
    // 0x80 is the euro sign, while 0x81 and 0x9D have no character of their own and map to the
    // code point of the same number; without that the round trip above would lose them.
    EXPECT_EQ(AnsiToUnicode(0x80), u'\u20AC');
    EXPECT_EQ(AnsiToUnicode(0x81), u'\u0081');
    EXPECT_EQ(AnsiToUnicode(0x9D), u'\u009D');
}

TEST(CodePage, AnsiToOem)
{
    EXPECT_EQ(AnsiToOem('A'), 'A');
    EXPECT_EQ(AnsiToOem(0xE9), 0x82); // é
    EXPECT_EQ(AnsiToOem(0x80), '?'); // the euro sign has no OEM form
    EXPECT_EQ(OemToAnsi(0x82), 0xE9);
}

TEST(CodePage, OemGlyphsOfControls)
{
    EXPECT_EQ(OemGlyph(0x01), u'\u263A');
    EXPECT_EQ(OemGlyph(0x7F), u'\u2302');
    EXPECT_EQ(OemGlyph(0x00), u' ');
    EXPECT_EQ(OemGlyph(0xB0), u'\u2591');
}

TEST(CodePage, FoldCaseAndWordBytes)
{
    // Accented letters fold too, and not by one fixed distance: 0xE9 drops by 0x20, 0x9A by 0x10
    // and 0xFF by 0x60.
    EXPECT_EQ(FoldCase('a'), 'A');
    EXPECT_EQ(FoldCase(0xE9), 0xC9);
    EXPECT_EQ(FoldCase(0xF7), 0xF7); // division sign
    EXPECT_EQ(FoldCase(0xFF), 0x9F);
    EXPECT_EQ(FoldCase(0x9A), 0x8A);
    EXPECT_EQ(FoldCase('1'), '1');
    EXPECT_TRUE(IsWordByte('_'));
    EXPECT_TRUE(IsWordByte(0xE9));
    EXPECT_FALSE(IsWordByte(0xD7));
    EXPECT_FALSE(IsWordByte(' '));
    EXPECT_FALSE(AnsiLeadBytes().IsMultiByte());
    LeadByteTable dbcs{ { 0x81, 0x9F }, { 0xE0, 0xFC } };
    EXPECT_TRUE(dbcs.IsLeadByte(0x81));
    EXPECT_FALSE(dbcs.IsLeadByte(0x41));
}
} // namespace tavix
