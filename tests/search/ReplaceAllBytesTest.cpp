#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "NaiveSearch.h"
#include "doc/Allocation.h"
#include "doc/ByteBuffer.h"
#include "search/ReplaceAllBytes.h"

namespace {
ByteBuffer Buffer(const std::string& s)
{
    ByteBuffer b(100);
    if (!s.empty()) {
        EXPECT_TRUE(
            b.InsertAt(0, reinterpret_cast<const std::uint8_t*>(s.data()), 0, static_cast<int>(s.size())));
    }
    return b;
}

std::string Contents(const ByteBuffer& b)
{
    return std::string(reinterpret_cast<const char*>(b.data), static_cast<std::size_t>(b.Size()));
}

struct Case {
    const char* name;
    std::string data;
    std::int32_t firstMatch;
    const char* text;
    const char* replacement;
    bool matchCase;
    bool wholeWord;
    std::string expected;
    std::int32_t lastStart;
};

TEST(ReplaceAllBytesTest, Cases)
{
    const Case cases[] = {
        { "grows", "ab ab ab", 0, "ab", "xyz", true, false, "xyz xyz xyz", 8 },
        { "from a later first match", "ab ab ab", 3, "ab", "xyz", true, false, "ab xyz xyz", 7 },
        { "shrinks", "ab ab ab", 0, "ab", "x", true, false, "x x x", 4 },
        { "removes", "abab", 0, "ab", "", true, false, "", 0 },
        { "replacement holding the text ends", "aaa", 0, "a", "aa", true, false, "aaaaaa", 4 },
        { "replacement holding the text later", "xaxa", 1, "a", "ba", true, false, "xbaxba", 4 },
        { "no overlapping matches", "aaaa", 0, "aa", "b", true, false, "bb", 1 },
        { "case ignored", "Ab aB", 0, "ab", "-", false, false, "- -", 2 },
        { "case matters", "ab AB", 0, "ab", "-", true, false, "- AB", 0 },
        { "whole words only", "cat concat cat", 0, "cat", "dog", true, true, "dog concat dog", 11 },
        // After the first replacement "x" joins the word that follows it.
        { "word test sees the inserted text", "a-a-", 0, "a-", "x", true, true, "xa-", 0 },
        { "word test sees the inserted text, no join", "a-a-", 0, "a-", "y-", true, true, "y-y-", 2 },
    };
    for (const Case& c : cases) {
        ByteBuffer b = Buffer(c.data);
        std::int32_t last = -1;
        ASSERT_TRUE(ReplaceAllBytes(b, c.firstMatch, c.text, c.replacement, c.matchCase, c.wholeWord, &last))
            << c.name;
        EXPECT_EQ(Contents(b), c.expected) << c.name;
        EXPECT_EQ(last, c.lastStart) << c.name;
    }
}

TEST(ReplaceAllBytesTest, FailureLeavesTheDataUnchanged)
{
    ByteBuffer b = Buffer("ab ab ab");
    const std::uint8_t* block = b.data;
    std::int32_t last = -1;
    {
        AllocationFailureScope failing;
        EXPECT_FALSE(ReplaceAllBytes(b, 0, "ab", "xyz", true, false, &last));
    }
    EXPECT_EQ(b.data, block);
    EXPECT_EQ(Contents(b), "ab ab ab");
    EXPECT_EQ(last, -1);
}

TEST(ReplaceAllBytesTest, FailureWhileGrowingLeavesTheDataUnchanged)
{
    const std::string data(4000, 'a');
    ByteBuffer b = Buffer(data);
    std::int32_t last = -1;
    {
        AllocationFailureScope failing(1); // the first block, but not a larger one
        EXPECT_FALSE(ReplaceAllBytes(b, 0, "a", "aaaa", true, false, &last));
    }
    EXPECT_EQ(Contents(b), data);
}

// Replacing one match at a time in a plain vector, each search continuing
// after the text just inserted.
std::vector<std::uint8_t> ReplaceOneByOne(std::vector<std::uint8_t> v, std::int32_t m,
    const std::string& text, const std::string& with, bool matchCase, bool wholeWord,
    const LeadByteTable& leads, std::int32_t* last)
{
    const auto length = static_cast<std::int32_t>(text.size());
    while (m >= 0) {
        v.erase(v.begin() + m, v.begin() + m + length);
        v.insert(v.begin() + m, with.begin(), with.end());
        *last = m;
        std::int32_t q = m + static_cast<std::int32_t>(with.size());
        m = -1;
        for (; q + length <= static_cast<std::int32_t>(v.size()); q += leads.IsLeadByte(v[q]) ? 2 : 1)
            if (NaiveMatches(v, q, text, matchCase, wholeWord, leads)) {
                m = q;
                break;
            }
    }
    return v;
}

TEST(ReplaceAllBytesTest, AgreesWithReplacingMatchByMatch)
{
    static const LeadByteTable doubleByte{ { 0x81, 0x9F } };
    const std::uint8_t alphabet[] = { 'a', 'b', 'A', ' ', 0x81 };
    std::mt19937 random(7);
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    auto word = [&](std::size_t max, std::size_t min) {
        std::string s(min + pick(max - min + 1), ' ');
        for (auto& c : s)
            c = static_cast<char>(alphabet[pick(sizeof alphabet)]);
        return s;
    };
    for (int round = 0; round < 20000; ++round) {
        const LeadByteTable& leads = round % 4 == 0 ? doubleByte : AnsiLeadBytes();
        const std::string data = word(120, 0), text = word(3, 1), with = word(4, 0);
        const bool matchCase = pick(2), wholeWord = pick(2);
        const std::vector<std::uint8_t> original(data.begin(), data.end());
        const std::int32_t first = NaiveSearch(original, static_cast<std::int32_t>(pick(data.size() + 1)),
            text, true, matchCase, wholeWord, leads);
        if (first < 0)
            continue;
        std::int32_t expectedLast = -1, last = -1;
        const auto expected
            = ReplaceOneByOne(original, first, text, with, matchCase, wholeWord, leads, &expectedLast);
        ByteBuffer b = Buffer(data);
        ASSERT_TRUE(
            ReplaceAllBytes(b, first, text.c_str(), with.c_str(), matchCase, wholeWord, &last, leads));
        ASSERT_EQ(Contents(b), std::string(expected.begin(), expected.end())) << "round " << round;
        ASSERT_EQ(last, expectedLast) << "round " << round;
    }
}
} // namespace
