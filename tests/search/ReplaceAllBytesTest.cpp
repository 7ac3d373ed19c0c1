/*
 * Checks the replacing of matches in a ByteStore, from a first match the caller has already
 * located to the end of the data. Small tables fix the resulting bytes and the offsets reported.
 * Random rounds compare the store with a plain vector edited one match at a time, and large data
 * compares a store of many pieces with one loaded whole. Another test lets allocations fail one
 * step later per round until the replacement gets through. The random generators have fixed seeds,
 * so a failing round can be run again.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "NaiveSearch.h"
#include "core/base/Allocation.h"
#include "core/search/ReplaceAllStore.h"
#include "doc/StoreFixture.h"

namespace tavix {
namespace {
std::vector<std::uint8_t> Bytes(const std::string& s)
{
    return { s.begin(), s.end() };
}

// Rows are filled by position, so a field added or moved here shifts the meaning of the rows
// below. The two flags stand side by side, and swapping them would still compile.
struct Case {
    const char* name;
    std::string data;
    // A match must begin here, or the call returns false. Earlier matches stay: from 3, "ab ab ab"
    // keeps its first "ab".
    std::int32_t firstMatch;
    const char* text;
    const char* replacement;
    bool matchCase;
    bool wholeWord;
    std::string expected;
    // Counted in the result, not in the data: in the first row the last match is at 6, and two
    // replacements before it add one byte each, so 8.
    std::int32_t lastStart;
};

TEST(ReplaceAllBytesTest, Cases)
{
    // The search goes on after the inserted text, so a replacement that holds the text cannot
    // loop: "aaa" with "aa" for "a" is replaced at 0, 2 and 4, which gives six letters.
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
        // After "a-" is removed, "x" joins the word that follows.
        { "word test sees the byte before a removed match", "xa-a-", 1, "a-", "", true, true, "xa-", 1 },
    };
    for (const Case& c : cases) {
        int shape = 0;
        // Taken by value, since the replacement edits the store.
        for (ByteStore store : StoreShapes(Bytes(c.data))) {
            // No match can start at -1, so a call that reports nothing differs from the row that
            // expects 0.
            std::int64_t storeLast = -1;
            ASSERT_TRUE(ReplaceAllInStore(
                store, c.firstMatch, c.text, c.replacement, c.matchCase, c.wholeWord, &storeLast))
                << c.name << ", shape " << shape;
            EXPECT_EQ(Text(store), c.expected) << c.name << ", shape " << shape;
            EXPECT_EQ(storeLast, c.lastStart) << c.name << ", shape " << shape++;
        }
    }
}

// Where each replaced match began, in the bytes before: told only when asked.
TEST(ReplaceAllBytesTest, TellsWhereTheMatchesWere)
{
    const struct {
        std::string data;
        std::int32_t firstMatch;
        const char* text;
        const char* with;
        bool wholeWord;
        // Offsets before any replacement: the first row expects 0, 3 and 6, though the copies of
        // "xyz" begin at 0, 4 and 8.
        std::vector<std::int64_t> starts;
    } cases[] = {
        { "ab ab ab", 0, "ab", "xyz", false, { 0, 3, 6 } }, { "ab ab ab", 3, "ab", "", false, { 3, 6 } },
        { "aaaaa", 0, "aa", "a", false, { 0, 2 } },
        { "a-a-", 0, "a-", "x", true, { 0 } }, // "x" joins the next word
    };
    for (const auto& c : cases) {
        ByteStore store = LoadedStore(Bytes(c.data));
        // The 99 plays a leftover of earlier use; the comparison holds only if the call drops it
        // instead of appending.
        std::vector<std::int64_t> starts{ 99 };
        ReplaceAllResult result;
        result.starts = &starts;
        // This overload takes the replacement as a pointer and a length, so the length is measured
        // here.
        ASSERT_TRUE(ReplaceAllInStore(store, c.firstMatch, TextPattern(c.text, true, c.wholeWord),
            reinterpret_cast<const std::uint8_t*>(c.with), static_cast<std::int64_t>(std::strlen(c.with)),
            &result))
            << c.data;
        EXPECT_EQ(starts, c.starts) << c.data;
        EXPECT_EQ(result.count, static_cast<std::int64_t>(c.starts.size())) << c.data;
    }
}

TEST(ReplaceAllBytesTest, NoMatchAtTheFirstOffsetReplacesNothing)
{
    // The matches are at 1 and 4. Offset 0 is refused although a match follows, because the call
    // does not search for its own first match.
    ByteStore store = LoadedStore(Bytes("xab ab"));
    std::int64_t storeLast = -1;
    EXPECT_FALSE(ReplaceAllInStore(store, 0, "ab", "-", true, false, &storeLast));
    EXPECT_FALSE(ReplaceAllInStore(store, 5, "ab", "-", true, false, &storeLast)); // past size - length
    EXPECT_EQ(Text(store), "xab ab");
    // A refused call leaves the caller's variable alone.
    EXPECT_EQ(storeLast, -1);
}

// Matches far apart are replaced by edits of their own, close ones by one
// edit with the bytes between them (a long one hands its block to the
// store); every allocation that fails on the way leaves the store as it
// was, and the version passed in is never changed.
TEST(ReplaceAllBytesTest, FailureLeavesTheStoreAsItWas)
{
    std::string data(30000, '.');
    for (std::size_t at : { 0, 10, 20, 5000, 5010, 20000, 29990 })
        data.replace(at, 2, "ab");
    // 2500 matches, four bytes apart, from 8000 to 17996. Two bytes are swapped for two, so the
    // data keeps its 30000 bytes.
    for (std::size_t at = 8000; at < 18000; at += 4)
        data.replace(at, 2, "ab");
    std::string expected = data;
    // Resumes three bytes on, past the "xyz" just written.
    for (std::size_t at = expected.find("ab"); at != std::string::npos; at = expected.find("ab", at + 3))
        expected.replace(at, 2, "xyz");
    std::mt19937 random(5);
    const ByteStore original = RandomPieces(Bytes(data), random, 3000);
    // Raises the number of allocations let through by one per round, so the failure moves through
    // the call step by step. The first success ends the loop.
    for (long successes = 0;; ++successes) {
        ByteStore store = original;
        std::int64_t last = -1;
        bool ok;
        {
            // The scope closes before the checks, which need memory of their own.
            AllocationFailureScope failing(successes);
            ok = ReplaceAllInStore(store, 0, "ab", "xyz", true, false, &last);
        }
        if (ok) {
            EXPECT_EQ(Text(store), expected);
            EXPECT_EQ(last, static_cast<std::int64_t>(expected.rfind("xyz")));
            EXPECT_TRUE(store.Valid());
            // With fewer allocations than this, the loop would have tried hardly any failure.
            EXPECT_GT(successes, 3);
            break;
        }
        ASSERT_EQ(Text(store), data) << successes;
        // Equal bytes could still be cut up differently, so the piece count must match too.
        ASSERT_EQ(store.PieceCount(), original.PieceCount()) << successes;
        ASSERT_EQ(last, -1);
    }
    EXPECT_EQ(Text(original), data);
}

// Dense matches make few edits, so the tree stays small and the work linear.
TEST(ReplaceAllBytesTest, DenseMatchesMakeFewEdits)
{
    std::string data;
    for (int i = 0; i < 100000; ++i)
        data += "ab-";
    ByteStore store = LoadedStore(Bytes(data));
    std::int64_t last = -1;
    ASSERT_TRUE(ReplaceAllInStore(store, 0, "ab", "x", true, false, &last));
    // Each "ab-" shrinks from three bytes to two: 100000 * 2 = 200000, and the last "x" is at
    // 99999 * 2 = 199998.
    EXPECT_EQ(store.Size(), 200000);
    EXPECT_EQ(last, 199998);
    EXPECT_LT(store.PieceCount(), 10);
}

// Replacing one match at a time in a plain vector, each search continuing
// after the text just inserted.
std::vector<std::uint8_t> ReplaceOneByOne(std::vector<std::uint8_t> v, std::int32_t m,
    const std::string& text, const std::string& with, bool matchCase, bool wholeWord,
    const LeadByteTable& leads, std::int32_t* last)
{
    const auto length = static_cast<std::int32_t>(text.size());
    // On entry m must be the offset of a match, as it is replaced without a test. The loop ends
    // when the inner search leaves m at -1.
    while (m >= 0) {
        v.erase(v.begin() + m, v.begin() + m + length);
        v.insert(v.begin() + m, with.begin(), with.end());
        *last = m;
        std::int32_t q = m + static_cast<std::int32_t>(with.size());
        m = -1;
        // Steps over a double-byte character whole. The first step counts from the end of the
        // inserted text, so q begins a character there even if the replacement ends in a lead
        // byte.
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
        // One round in four runs with 0x81 as a lead byte; in the others the table comes from
        // AnsiLeadBytes().
        const LeadByteTable& leads = round % 4 == 0 ? doubleByte : AnsiLeadBytes();
        const std::string data = word(120, 0), text = word(3, 1), with = word(4, 0);
        const bool matchCase = pick(2), wholeWord = pick(2);
        const std::vector<std::uint8_t> original(data.begin(), data.end());
        // Supplies the real match that the replacement needs as its start; rounds without one are
        // skipped.
        const std::int32_t first = NaiveSearch(original, static_cast<std::int32_t>(pick(data.size() + 1)),
            text, true, matchCase, wholeWord, leads);
        if (first < 0)
            continue;
        std::int32_t expectedLast = -1;
        const auto expected
            = ReplaceOneByOne(original, first, text, with, matchCase, wholeWord, leads, &expectedLast);
        ByteStore store = RandomPieces(original, random, 1 + static_cast<int>(pick(20)));
        std::int64_t storeLast = -1;
        ASSERT_TRUE(ReplaceAllInStore(
            store, first, text.c_str(), with.c_str(), matchCase, wholeWord, &storeLast, leads));
        ASSERT_EQ(Contents(store), expected) << "round " << round;
        ASSERT_EQ(storeLast, expectedLast) << "round " << round;
    }
}

// Gaps around the size up to which they are copied into one edit, results
// beyond one edit's block, long replacements and removals, on a store of
// many pieces: the same result as over the bytes in one piece.
TEST(ReplaceAllBytesTest, PiecesAgreeWithOnePieceOnLargeData)
{
    std::mt19937 random(11);
    const std::size_t gaps[] = { 0, 1, 2, 100, 2047, 2048, 2049, 4096, 20000 };
    for (const char* with : { "", "x", "xyz", "0123456789012345678901234567890123456789" }) {
        std::vector<std::uint8_t> data;
        while (data.size() < 400000) {
            const std::size_t gap = gaps[random() % std::size(gaps)];
            for (std::size_t i = 0; i < gap; ++i)
                data.push_back(random() % 4 == 0 ? ' ' : 'c');
            data.push_back('a');
            data.push_back('b');
        }
        std::string text(data.begin(), data.end());
        const auto first = static_cast<std::int32_t>(text.find("ab"));
        ByteStore whole = LoadedStore(data);
        std::int64_t last = -1;
        ASSERT_TRUE(ReplaceAllInStore(whole, first, "ab", with, true, false, &last));
        // A mean of 7 cuts 400000 bytes into tens of thousands of pieces, so many matches and gaps
        // cross piece borders.
        for (int mean : { 5000, 7 }) {
            ByteStore store = RandomPieces(data, random, mean);
            std::int64_t storeLast = -1;
            ASSERT_TRUE(ReplaceAllInStore(store, first, "ab", with, true, false, &storeLast));
            ASSERT_EQ(Text(store), Text(whole)) << with << " " << mean;
            EXPECT_EQ(storeLast, last) << with << " " << mean;
            EXPECT_TRUE(store.Valid());
        }
    }
}
} // namespace
} // namespace tavix
