/*
 * Checks searching and counting in a ByteStore against fixed tables and against simple reference
 * searches over a plain vector. The same bytes are searched in one piece and cut into several,
 * since the way a store is divided must not change an answer. Searches leave out the start offset
 * itself: forward ones report a match after it, backward ones a match before it. Further tests
 * cover case folding, double-byte characters, runs of zeros and the cut inside a long chunk. The
 * last ones check that lack of memory and unreadable bytes give results of their own, distinct
 * from "not found".
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "NaiveSearch.h"
#include "core/base/Allocation.h"
#include "core/platform/CodePage.h"
#include "core/search/ReplaceAllStore.h"
#include "core/search/SearchPattern.h"
#include "core/search/SearchStore.h"
#include "core/search/StoreScan.h"
#include "doc/StoreFixture.h"

namespace tavix {
namespace {
std::vector<std::uint8_t> Bytes(const std::string& s)
{
    return { s.begin(), s.end() };
}

// The search over the bytes in one piece; every other shape of store must agree.
std::int32_t Search(const std::string& data, std::int32_t lo, const char* text, bool down,
    bool matchCase = true, bool wholeWord = false, const LeadByteTable& leads = AnsiLeadBytes())
{
    const auto bytes = Bytes(data);
    // The one-piece result is the yardstick for the other shapes, and the caller compares it with
    // the expected offset.
    const auto found = static_cast<std::int32_t>(
        SearchStore(LoadedStore(bytes), lo, text, down, matchCase, wholeWord, leads));
    int shape = 0;
    for (const ByteStore& store : StoreShapes(bytes))
        EXPECT_EQ(SearchStore(store, lo, text, down, matchCase, wholeWord, leads), found)
            << "shape " << shape++;
    return found;
}

// Filled by position, with three flags in a row whose order the compiler cannot check.
struct Case {
    const char* name;
    std::string data;
    // Where the search starts; a match at this very offset does not count.
    std::int32_t lo;
    const char* text;
    bool down;
    bool matchCase;
    bool wholeWord;
    std::int32_t expected;
};

TEST(SearchBytesTest, Cases)
{
    using namespace std::string_literals;
    // In "cat concat cat" from 0, the match at 0 is left out as the start, the one at 7 has 'n'
    // before it, and so 11 is found. Data with a zero byte needs the s suffix, as a plain literal
    // would end at the zero when turned into a string.
    const Case cases[] = {
        { "forward skips a match at lo", "abcabc", 0, "abc", true, true, false, 3 },
        { "backward from 4 finds 3", "abcabc", 4, "abc", false, true, false, 3 },
        { "backward from 3 skips a match at lo", "abcabc", 3, "abc", false, true, false, 0 },
        { "backward from the end restarts at size - L", "xxabc", 5, "abc", false, true, false, 2 },
        { "backward from 0 finds nothing", "abcabc", 0, "abc", false, true, false, -1 },
        { "forward start beyond size - L", "abcabc", 4, "abc", true, true, false, -1 },
        { "match ending at the last byte", "xabc", 0, "abc", true, true, false, 1 },
        { "case ignored", "xxabc", 0, "ABC", true, false, false, 2 },
        { "case matters", "xxabc", 0, "ABC", true, true, false, -1 },
        { "case ignored for Windows-1252 letters", "x\xe0\xff", 0, "\xc0\x9f", true, false, false, 1 },
        { "non-letters do not fold", "x[", 0, "{", true, false, false, -1 },
        { "zero byte inside every window", "a\0b"s, 0, "ab", true, false, false, -1 },
        { "zero byte inside every window, backward", "a\0b"s, 3, "ab", false, false, false, -1 },
        { "text longer than the data, forward", "abc", 0, "abcd", true, true, false, -1 },
        { "text longer than the data, backward", "abc", 3, "abcd", false, true, false, -1 },
        { "empty text", "abc", 0, "", true, true, false, -1 },
        { "lo past the data is the end position", "xxabc", 99, "abc", false, true, false, 2 },
        { "whole word rejects a match inside a word", "cat concat cat", 0, "cat", true, true, true, 11 },
        { "whole word accepts ends of data and punctuation", "cat,cat", 0, "cat", true, true, true, 4 },
        { "whole word backward", "cat concat cat", 14, "cat", false, true, true, 11 },
        { "whole word backward skips a word part", "cat concat x", 12, "cat", false, true, true, 0 },
        { "whole word with a text that starts at a space", "a cat", 0, " cat", true, true, true, 1 },
        { "whole word: Windows-1252 letters are word bytes", "x \xe9t\xe9 \xe9t\xe9s", 0, "\xe9t\xe9", true,
            true, true, 2 },
        { "whole word: digits and underscore join words", "_id id2 id", 0, "id", true, true, true, 8 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Search(c.data, c.lo, c.text, c.down, c.matchCase, c.wholeWord), c.expected) << c.name;
}

// Matches far from the start cross the block scan's boundaries.
TEST(SearchBytesTest, FindsMatchesAtEveryDistance)
{
    for (int at = 0; at < 200; ++at) {
        for (int length : { 1, 2, 7, 16, 40 }) {
            // The run of 'y' put into this filler is exactly as long as the text, so there is a
            // single match, at its start.
            std::string data(260, 'x');
            const std::string text(length, 'y');
            if (at + length > static_cast<int>(data.size()))
                continue;
            data.replace(at, length, text);
            const int size = static_cast<int>(data.size());
            // Forward from 0 leaves out a match at 0, hence -1 there; the backward search from the
            // end does find it.
            EXPECT_EQ(Search(data, 0, text.c_str(), true), at == 0 ? -1 : at) << at << " " << length;
            EXPECT_EQ(Search(data, size, text.c_str(), false), at) << at << " " << length;
            EXPECT_EQ(Search(data, 0, std::string(length, 'Y').c_str(), true, false), at == 0 ? -1 : at);
        }
    }
}

// Random data, also cut into random pieces of 1 to 40 bytes on average.
void CompareWithNaive(const LeadByteTable& leads, const std::vector<std::uint8_t>& alphabet, unsigned seed)
{
    std::mt19937 random(seed);
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    for (int round = 0; round < 20000; ++round) {
        // 0 to 299 bytes, so empty data and data shorter than the text come up too.
        std::vector<std::uint8_t> data(pick(300));
        for (auto& b : data)
            b = alphabet[pick(alphabet.size())];
        std::string text(1 + pick(5), ' ');
        // The text is passed as a C string and would end early at a zero, so zeros are drawn
        // again. The alphabet must hold some other byte, or this would not end.
        for (auto& c : text) {
            do
                c = static_cast<char>(alphabet[pick(alphabet.size())]);
            while (c == 0);
        }
        // Up to and including the size, the position after the last byte.
        const auto lo = static_cast<std::int32_t>(pick(data.size() + 1));
        const bool down = pick(2), matchCase = pick(2), wholeWord = pick(2);
        const std::int32_t expected = NaiveSearch(data, lo, text, down, matchCase, wholeWord, leads);
        // Checks the loaded store first; the same question then goes to a store in random pieces,
        // so a failure there alone points to the handling of piece borders.
        ASSERT_EQ(
            SearchStore(LoadedStore(data), lo, text.c_str(), down, matchCase, wholeWord, leads), expected)
            << "round " << round << " lo " << lo << " down " << down << " case " << matchCase << " word "
            << wholeWord;
        const ByteStore store = RandomPieces(data, random, 1 + static_cast<int>(pick(40)));
        ASSERT_EQ(SearchStore(store, lo, text.c_str(), down, matchCase, wholeWord, leads), expected)
            << "round " << round << " in " << store.PieceCount() << " pieces";
    }
}

TEST(SearchBytesTest, AgreesWithNaiveSearchOnRandomData)
{
    // 0xE0 and 0xC0 are the two cases of one Windows-1252 letter, and the space gives the
    // whole-word test borders to find.
    CompareWithNaive(AnsiLeadBytes(), { 'a', 'b', 'A', 'B', ' ', 0, 0xE0, 0xC0, '_' }, 1);
    // Two forms of one letter give dense, overlapping matches: with case ignored, any window fits.
    // Without other bytes, whole words can border only on the ends of the data.
    CompareWithNaive(AnsiLeadBytes(), { 'a', 'A' }, 2);
}

// Byte patterns with zero bytes and wildcards anywhere (also at both ends,
// also only wildcards), searched both ways and counted, in one piece and in
// random pieces.
TEST(SearchBytesTest, PatternsAgreeWithNaiveSearchOnRandomData)
{
    std::mt19937 random(4);
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    const std::uint8_t alphabet[] = { 0, 1, 0xFF, 'a' };
    for (int round = 0; round < 20000; ++round) {
        std::vector<std::uint8_t> data(pick(300));
        for (auto& b : data)
            b = alphabet[pick(4)];
        // A pattern has a length of its own, so unlike the C strings above it may hold zeros. An
        // empty mask means that no byte is a wildcard.
        SearchPattern pattern;
        const std::size_t length = 1 + pick(6);
        const bool wildcards = pick(2);
        for (std::size_t i = 0; i < length; ++i) {
            pattern.bytes.push_back(alphabet[pick(4)]);
            // A mask byte of 0 makes its position a wildcard, 0xFF compares it. The pattern byte
            // below a wildcard is still random, so a scan that looked at it would give different
            // answers.
            if (wildcards)
                pattern.mask.push_back(pick(3) == 0 ? 0 : 0xFF);
        }
        const auto lo = static_cast<std::int32_t>(pick(data.size() + 1));
        const bool down = pick(2);
        const std::int32_t expected = NaivePatternSearch(data, lo, pattern.bytes, pattern.mask, down);
        // Counting takes no start offset and covers the whole data.
        const std::int64_t count = NaivePatternCount(data, pattern.bytes, pattern.mask);
        const ByteStore stores[]
            = { LoadedStore(data), RandomPieces(data, random, 1 + static_cast<int>(pick(40))) };
        for (const ByteStore& store : stores) {
            ASSERT_EQ(SearchStore(store, lo, pattern, down), expected)
                << "round " << round << " lo " << lo << " down " << down << " pieces " << store.PieceCount();
            // No count can be -1, so a call that leaves it unset fails the comparison.
            std::int64_t counted = -1;
            ASSERT_TRUE(CountMatches(store, pattern, &counted));
            ASSERT_EQ(counted, count) << "round " << round;
        }
    }
}

// Long runs of zeros stored nowhere (zero pieces, the holes of files) are
// stepped over where no match can lie in zeros; the matches that reach into
// them from either side are found all the same.
TEST(SearchBytesTest, RunsOfZerosAreSteppedOverButTheirEdgesSearched)
{
    std::mt19937 random(7);
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    const std::uint8_t alphabet[] = { 0, 1, 'a' };
    for (int round = 0; round < 3000; ++round) {
        std::vector<std::uint8_t> data;
        ByteStore store;
        // Zero to five parts, so the store may stay empty. The vector gets the same bytes after
        // each insert and must stay in step with the store.
        for (std::size_t part = pick(6); part-- > 0;) {
            const std::uint8_t zero = 0;
            if (pick(2)) {
                const auto n = static_cast<std::int64_t>(1 + pick(3000));
                // Makes the run from one repeated zero byte instead of handing over n bytes.
                ASSERT_TRUE(store.InsertRepeated(store.Size(), &zero, 1, n));
                data.insert(data.end(), static_cast<std::size_t>(n), 0);
            } else {
                // Stored bytes may be zeros as well, so a run can continue into a stored part and
                // a match can begin or end on either side of that border.
                std::vector<std::uint8_t> bytes(1 + pick(8));
                for (auto& b : bytes)
                    b = alphabet[pick(3)];
                ASSERT_TRUE(
                    store.Insert(store.Size(), bytes.data(), static_cast<std::int64_t>(bytes.size())));
                data.insert(data.end(), bytes.begin(), bytes.end());
            }
        }
        // Patterns made up of zeros and wildcards alone also occur; they do match inside a run, so
        // there the run must not be stepped over.
        SearchPattern pattern;
        const std::size_t length = 1 + pick(5);
        const bool wildcards = pick(2);
        for (std::size_t i = 0; i < length; ++i) {
            pattern.bytes.push_back(alphabet[pick(3)]);
            if (wildcards)
                pattern.mask.push_back(pick(3) == 0 ? 0 : 0xFF);
        }
        const auto lo = static_cast<std::int32_t>(pick(data.size() + 1));
        ASSERT_EQ(SearchStore(store, lo, pattern, true),
            NaivePatternSearch(data, lo, pattern.bytes, pattern.mask, true))
            << "round " << round;
        std::int64_t counted = -1;
        ASSERT_TRUE(CountMatches(store, pattern, &counted));
        ASSERT_EQ(counted, NaivePatternCount(data, pattern.bytes, pattern.mask)) << "round " << round;
    }
}

// The block scan looks for both cases of the first and the last byte at
// once; so does the window at a chunk's first byte.
TEST(SearchBytesTest, IgnoringCaseFindsEveryFormOfEveryByte)
{
    // Starts at 1, because a zero could not be told from the filler, nor be passed as a C string.
    for (int b = 1; b < 256; ++b) {
        std::vector<std::uint8_t> data(64, 0);
        data[40] = static_cast<std::uint8_t>(b);
        // The second store is cut at 40, which makes the byte looked for the first of its chunk.
        const ByteStore stores[] = { LoadedStore(data), StoreInPieces(data, { 40 }) };
        for (int t = 1; t < 256; ++t) {
            const char text[] = { static_cast<char>(t), 0 };
            // The two bytes match exactly when they fold to the same value; otherwise the 63 zeros
            // around offer nothing to find.
            const std::int32_t expected
                = FoldCase(static_cast<std::uint8_t>(b)) == FoldCase(static_cast<std::uint8_t>(t)) ? 40 : -1;
            for (const ByteStore& store : stores) {
                ASSERT_EQ(SearchStore(store, 0, text, true, false, false), expected) << t << " " << b;
                ASSERT_EQ(SearchStore(store, 64, text, false, false, false), expected) << t << " " << b;
            }
        }
    }
}

// A double-byte code page with lead bytes 81-9F and E0-FC.
const LeadByteTable& DoubleByte()
{
    // Static, so the reference handed out stays valid after the call.
    static const LeadByteTable table{ { 0x81, 0x9F }, { 0xE0, 0xFC } };
    return table;
}

TEST(SearchBytesTest, AgreesWithNaiveSearchUnderADoubleByteCodePage)
{
    // 0x81, 0x82 and 0xE0 are lead bytes here, and any byte of the alphabet, zero included, can
    // follow one as its trail byte. Whether an 'a' counts as a letter thus depends on the bytes
    // before it.
    CompareWithNaive(DoubleByte(), { 'a', 'A', 0x81, 0x82, 0xE0, 'b', 0 }, 3);
}

TEST(SearchBytesTest, DoubleByteCharactersAreSteppedWhole)
{
    // The literals below are split after \x81 because 'a' and 'b' are hex digits and would be read
    // as part of the escape.
    const LeadByteTable& t = DoubleByte();
    // 81 61 is one character: its trail byte 'a' is no candidate.
    EXPECT_EQ(Search("x\x81"
                     "aa",
                  0, "a", true, true, false, t),
        3);
    // Backward: the character before offset 3 starts at 1.
    EXPECT_EQ(Search("a\x81"
                     "ab",
                  3,
                  "\x81"
                  "a",
                  false, true, false, t),
        1);
    // Both letters, at 1 and 3, are trail bytes, so nothing is found.
    EXPECT_EQ(Search("\x81"
                     "a\x81"
                     "a",
                  4, "a", false, true, false, t),
        -1);
    // A forward search from a lead byte starts after its whole character.
    EXPECT_EQ(Search("\x81"
                     "aa",
                  0, "a", true, true, false, t),
        2);
    // Trail bytes do not fold with the case.
    EXPECT_EQ(Search("x\x81"
                     "a",
                  0,
                  "\x81"
                  "A",
                  true, false, false, t),
        -1);
    // The same character with its trail byte unchanged is found even with case ignored.
    EXPECT_EQ(Search("x\x81"
                     "a",
                  0,
                  "\x81"
                  "a",
                  true, false, false, t),
        1);
    // An odd run of lead values before lo - 1 makes lo - 1 a trail byte.
    EXPECT_EQ(Search("\x81\x81\x81"
                     "ab",
                  4,
                  "\x81"
                  "a",
                  false, true, false, t),
        2);
}
// A chunk longer than the scan's slice is scanned as several: a forward
// scan from 0 cuts it at kScanSlice, a backward scan from the end at
// kScanSlice from the end. Matches and word ends at and across the cut count
// like any others.
TEST(SearchStoreTest, FindsMatchesAtTheCutOfALongChunk)
{
    struct Case {
        const char* name;
        // Added to the cut: -3 puts "needle" at -3 to 2, three bytes on either side.
        std::int64_t at; // from the cut
        // A word byte placed right before or after the match, which must then fail as a whole
        // word. 99 can mean none because the real values lie within a few bytes of the cut.
        std::int64_t wordByte; // from the cut, or 99 for none
        bool found;
    } cases[] = {
        { "ends at the cut", -6, 99, true },
        { "starts at the cut", 0, 99, true },
        { "across the cut", -3, 99, true },
        { "across the cut, in a word", -3, 3, false },
        { "ends at the cut, a word goes on", -6, 0, false },
        { "starts at the cut, in a word", 0, -1, false },
    };
    // One slice and 100 bytes more, so the chunk is cut once, with room for the match on both
    // sides.
    constexpr std::int64_t kSize = kScanSlice + 100;
    for (const Case& c : cases) {
        for (bool down : { true, false }) {
            // Backward, the first slice covers the last kScanSlice bytes, which leaves the cut at
            // 100. A match at -6 then starts at 94.
            const std::int64_t cut = down ? kScanSlice : kSize - kScanSlice;
            // Dots are no word bytes, so a match is a whole word unless wordByte adds a neighbour.
            std::vector<std::uint8_t> data(static_cast<std::size_t>(kSize), '.');
            std::memcpy(data.data() + cut + c.at, "needle", 6);
            if (c.wordByte != 99)
                data[static_cast<std::size_t>(cut + c.wordByte)] = 'x';
            const ByteStore store = LoadedStore(data);
            EXPECT_EQ(
                SearchStore(store, down ? 0 : kSize, "needle", down, true, true), c.found ? cut + c.at : -1)
                << c.name << (down ? ", forward" : ", backward");
        }
    }
}

TEST(SearchStoreTest, FailsWithoutMemoryForItsWindow)
{
    // Cut into "ab" and "cabc", so the first match lies across two pieces. The store is built
    // before allocations begin to fail.
    const ByteStore store = StoreInPieces(Bytes("abcabc"), { 2 });
    AllocationFailureScope failing;
    // There is a match at 3 for both directions, yet the answer must be the failure value and not
    // -1, which would claim that the text is missing.
    EXPECT_EQ(SearchStore(store, 0, "abc", true, true, false), kSearchFailed);
    EXPECT_EQ(SearchStore(store, 6, "abc", false, true, false), kSearchFailed);
}

TEST(SearchStoreTest, BytesThatCannotBeReadEndTheScanAsUnreadable)
{
    // A file of 300000 bytes holding "needle" at 1000 and 250000, cut to
    // 100000 bytes while a store reads it.
    std::vector<std::uint8_t> bytes(300000, 'x');
    // One match lies before the cut at 100000 and one after it.
    for (const std::size_t at : { std::size_t{ 1000 }, std::size_t{ 250000 } })
        std::memcpy(bytes.data() + at, "needle", 6);
    ByteStore store;
    ASSERT_TRUE(StoreOnFile(bytes.data(), bytes.size(), store, 100000));
    // Nothing is claimed found or missing, in either direction: not even
    // what lies before the cut reads any more.
    EXPECT_EQ(SearchStore(store, 0, "needle", true, true, false), kSearchUnreadable);
    EXPECT_TRUE(StoreUnreadable(store));
    // Starts beyond the cut and goes backward, so it meets unreadable bytes at once.
    EXPECT_EQ(SearchStore(store, 299990, "needle", false, true, false), kSearchUnreadable);
    // The text occurs nowhere, but with bytes unread the answer may not be -1.
    EXPECT_EQ(SearchStore(store, 1000, "absent", true, true, false), kSearchUnreadable);
    std::int64_t count = 0;
    EXPECT_FALSE(CountMatches(store, TextPattern("needle", true, false), &count));
    // Works on a copy, since replacing edits its store. A match did lie at 1000 in the file, so
    // the refusal comes from the reading and not from a wrong offset.
    ByteStore replaced = store;
    ReplaceAllResult result;
    EXPECT_FALSE(ReplaceAllInStore(replaced, 1000, TextPattern("needle", true, false),
        reinterpret_cast<const std::uint8_t*>("pin"), 3, &result));
    // A store of the whole file searches as ever.
    ByteStore whole;
    ASSERT_TRUE(StoreOnFile(bytes.data(), bytes.size(), whole));
    // The match at 1000 is the start and does not count, so the search must read on past 100000 to
    // find the second.
    EXPECT_EQ(SearchStore(whole, 1000, "needle", true, true, false), 250000);
    // The unreadable state belongs to the store on the cut file and does not carry over to this
    // one.
    EXPECT_FALSE(StoreUnreadable(whole));
}
} // namespace
} // namespace tavix
