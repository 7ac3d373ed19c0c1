/*
 * Checks how a document is cut into slices, summarised, scanned and searched, each step against
 * values worked out by hand. The layout comes first: it turns a document size into a slice size
 * and a count, and the strip mapping, the scan and the hit search all take their bounds from it.
 * Summaries are tested on counted bytes alone, then through scans of a store, which report slices
 * to a callback until they finish or a shared flag cancels them. Slice bounds given to a scan or a
 * hit search leave out the end, while the slices of a strip row include it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <map>
#include <random>
#include <vector>

#include "core/doc/ByteStore.h"
#include "core/overview/HitSlices.h"
#include "core/overview/SliceLayout.h"
#include "core/overview/SliceScan.h"
#include "core/overview/SliceSummary.h"
#include "core/overview/StripMapping.h"
#include "support/MemoryFile.h"

namespace tavix {
namespace {
TEST(SliceLayout, SlicesGrowWithTheDocument)
{
    struct Case {
        std::int64_t size, sliceSize, count;
    };
    constexpr std::int64_t kTiB = std::int64_t{ 1 } << 40;
    // The slice size doubles as soon as the data reaches 4096 slices of the current size. One byte
    // short of 512 * 4096 still gives 4096 slices of 512 bytes; at 512 * 4096 the slices become
    // 1024 bytes and the count falls to 2048. The last case needs 2^51 bytes a slice, since 2^63 -
    // 1 bytes divided by that round up to 4096.
    const Case cases[] = {
        { 0, 512, 0 },
        { 1, 512, 1 },
        { 512, 512, 1 },
        { 513, 512, 2 },
        { 512 * 4096 - 1, 512, 4096 },
        { 512 * 4096, 1024, 2048 },
        { 512 * 4096 + 1, 1024, 2049 },
        { kTiB, std::int64_t{ 1 } << 29, 2048 },
        { kTiB + 1, std::int64_t{ 1 } << 29, 2049 },
        { INT64_MAX, std::int64_t{ 1 } << 51, 4096 },
    };
    for (const Case& c : cases) {
        const SliceLayout layout = SliceLayoutFor(c.size);
        EXPECT_EQ(layout.sliceSize, c.sliceSize) << c.size;
        EXPECT_EQ(layout.count, c.count) << c.size;
        EXPECT_LE(layout.count, kMaxSlices);
        // With a count of 0 there is no last slice, and the checks below would ask for slice -1.
        if (c.count > 0) {
            // The slices cover the data exactly.
            EXPECT_EQ(layout.Start(c.count - 1) + layout.Length(c.count - 1), c.size) << c.size;
            // The offset just behind the last byte belongs to the last slice too, so an
            // end-of-data position needs no special case.
            EXPECT_EQ(layout.SliceOf(c.size), c.count - 1) << c.size;
            EXPECT_EQ(layout.SliceOf(c.size - 1), c.count - 1) << c.size;
        }
    }
}

TEST(StripMapping, RowsAndOffsetsMeet)
{
    struct Case {
        std::int64_t size;
        std::int32_t height;
    };
    // Some strips have more rows than the data has bytes, such as 1 byte in 10 rows, so several
    // rows share a start offset and hold nothing.
    const Case cases[] = { { 1, 10 }, { 7, 3 }, { 10, 10 }, { 1000, 7 }, { 4097, 600 }, { 100, 999 } };
    for (const Case& c : cases) {
        // Every offset lies in the row RowOfOffset names, and the rows cover the data.
        for (std::int64_t o = 0; o < c.size; ++o) {
            const std::int32_t row = RowOfOffset(o, c.height, c.size);
            EXPECT_LE(OffsetAtRow(row, c.height, c.size), o) << c.size << " " << o;
            // The strict upper bound rules out the empty rows: of the rows that start at the same
            // offset, only the one whose successor starts later can hold the byte.
            EXPECT_LT(o, OffsetAtRow(row + 1, c.height, c.size)) << c.size << " " << o;
        }
        EXPECT_EQ(OffsetAtRow(0, c.height, c.size), 0);
        // The row index may equal the height. It stands for the lower edge of the strip and maps
        // to the size, which makes row + 1 valid for the last row above.
        EXPECT_EQ(OffsetAtRow(c.height, c.height, c.size), c.size);
        EXPECT_EQ(RowOfOffset(c.size, c.height, c.size), RowOfOffset(c.size - 1, c.height, c.size));
    }
    // The largest document: the last byte in the last row, no overflow.
    EXPECT_EQ(RowOfOffset(INT64_MAX - 1, 800, INT64_MAX), 799);
    // INT64_MAX is odd, so the middle row's offset is rounded down. Multiplying 400 by the size in
    // 64 bits would overflow.
    EXPECT_EQ(OffsetAtRow(400, 800, INT64_MAX), INT64_MAX / 2);
    const SliceLayout huge = SliceLayoutFor(INT64_MAX);
    const RowSlices lastRow = SlicesOfRow(huge, 799, 800);
    EXPECT_EQ(lastRow.last, 4095);
    // A row covers 4096 / 800 = 5.12 slices. Row 799 starts at 799 * 5.12 = 4090.88, inside slice
    // 4090, and ends with slice 4095.
    EXPECT_EQ(lastRow.first, 4095 - 4096 / 800);
    // An empty document has no slices in any row.
    const RowSlices none = SlicesOfRow(SliceLayoutFor(0), 0, 800);
    // Both ends of a row's range are included, so an empty range can only be told by first being
    // greater than last.
    EXPECT_GT(none.first, none.last);
}

ByteHistogram Counted(const std::vector<std::uint8_t>& bytes)
{
    ByteHistogram h;
    // An empty vector may give a null pointer here, together with a count of 0.
    h.Add(bytes.data(), bytes.size());
    return h;
}

std::vector<std::uint8_t> Random(std::size_t n, unsigned seed)
{
    // The standard fixes the sequence of this generator for a given seed, so the entropy bounds
    // below meet the same bytes in every run.
    std::mt19937 random(seed);
    std::vector<std::uint8_t> v(n);
    for (std::uint8_t& b : v)
        b = static_cast<std::uint8_t>(random());
    return v;
}

TEST(SliceSummary, KindsByContent)
{
    const std::string text = "The quick brown fox jumps over the lazy dog.\r\n\tAnd again, 12345 times!\n";
    std::vector<std::uint8_t> prose;
    while (prose.size() < 4096)
        prose.insert(prose.end(), text.begin(), text.end());
    // One odd byte in 1000 gives about 0.011 bits a byte and still counts as zeros. The 20 odd
    // bytes in the next vector give about 0.14 bits, which is enough to leave that kind.
    std::vector<std::uint8_t> nearlyZero(1000, 0);
    nearlyZero[500] = 7;
    std::vector<std::uint8_t> mostlyZero(1000, 0);
    for (int i = 0; i < 20; ++i)
        mostlyZero[static_cast<std::size_t>(i) * 50] = 0xE5;
    std::vector<std::uint8_t> counting(4096);
    // The values 0 to 63 appear 64 times each, which is exactly log2(64) = 6 bits. That must still
    // read as low entropy, and not as text, although many of the values are printable.
    for (std::size_t i = 0; i < counting.size(); ++i)
        counting[i] = static_cast<std::uint8_t>(i / 64);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        SliceKind kind;
        float minBits, maxBits;
    };
    // The entropy bounds are inclusive. Random bytes stay a little under 8 bits because a limited
    // number of them never fills all 256 values evenly; the shorter the data, the larger the gap,
    // hence 7.8 for a sample and 7.99 for 65536 bytes.
    const std::vector<Case> cases = {
        { "empty", {}, SliceKind::Zeros, 0, 0 },
        { "zeros", std::vector<std::uint8_t>(4096, 0), SliceKind::Zeros, 0, 0 },
        { "one byte in a thousand", nearlyZero, SliceKind::Zeros, 0, 0.1f },
        { "two in a hundred", mostlyZero, SliceKind::LowEntropy, 0.1f, 0.3f },
        { "text", prose, SliceKind::Text, 3.5f, 5 },
        { "a table of values", counting, SliceKind::LowEntropy, 6, 6.1f },
        { "random", Random(1 << 16, 1), SliceKind::HighEntropy, 7.99f, 8 },
        // A sample of random bytes reads as high entropy too.
        { "random sample", Random(kSampleBytes, 2), SliceKind::HighEntropy, 7.8f, 8 },
    };
    for (const Case& c : cases) {
        const SliceSummary s = Summarize(Counted(c.bytes), true);
        EXPECT_EQ(s.kind, c.kind) << c.name;
        EXPECT_GE(s.entropy, c.minBits) << c.name;
        EXPECT_LE(s.entropy, c.maxBits) << c.name;
        EXPECT_TRUE(s.exact);
    }
}

// Slices of a document in stretches of zeros, text and random bytes.
std::vector<std::uint8_t> Landscape()
{
    std::vector<std::uint8_t> bytes(8192, 0);
    const std::string line = "plain text, line by line\n";
    while (bytes.size() < 16384)
        bytes.insert(bytes.end(), line.begin(), line.end());
    // The last line of text runs past 16384, so it is cut to let the random bytes start on a slice
    // boundary.
    bytes.resize(16384);
    // The 300 bytes over a multiple of 2048 give the data a short last slice. The total is 16384 +
    // 8492 = 24876 bytes.
    const auto noise = Random(8192 + 300, 3);
    bytes.insert(bytes.end(), noise.begin(), noise.end());
    return bytes;
}

// Scans the slices from `first` up to but not including `last`, or to the end of the layout when
// `last` is negative, and returns the summaries by slice number. The scan has to run to
// completion.
std::map<std::int64_t, SliceSummary> Scan(const ByteStore& store, const SliceLayout& layout, bool exact,
    std::int64_t first = 0, std::int64_t last = -1)
{
    std::map<std::int64_t, SliceSummary> seen;
    const std::atomic<bool> cancel{ false };
    // emplace reports false for a key it already has, so a slice delivered twice fails the test.
    EXPECT_TRUE(ScanSlices(store, layout, first, last < 0 ? layout.count : last, exact, cancel,
        [&](std::int64_t slice, const SliceSummary& s) { EXPECT_TRUE(seen.emplace(slice, s).second); }));
    return seen;
}

TEST(SliceScan, SampledAndExactPassesAgreeOnTheKinds)
{
    const std::vector<std::uint8_t> bytes = Landscape();
    ByteStore store;
    if (TestOnFileSource())
        ASSERT_TRUE(StoreOnFile(bytes.data(), bytes.size(), store));
    else
        ASSERT_TRUE(store.Insert(0, bytes.data(), static_cast<std::int64_t>(bytes.size())));
    // Slices of 2 KiB, so that a sample is half a slice.
    SliceLayout layout = SliceLayoutFor(store.Size());
    // For 24876 bytes the layout would choose 512-byte slices. Size and count have to be changed
    // together, or the slices would no longer cover the data: (24876 + 2047) / 2048 = 13.
    layout.sliceSize = 2048;
    layout.count = (store.Size() + 2047) / 2048;
    ASSERT_EQ(layout.count, 13);
    const auto sampled = Scan(store, layout, false);
    const auto exact = Scan(store, layout, true);
    ASSERT_EQ(sampled.size(), 13u);
    ASSERT_EQ(exact.size(), 13u);
    for (std::int64_t i = 0; i < 13; ++i) {
        // Each stretch of 8192 bytes fills four slices: 0 to 3 are zeros, 4 to 7 text, and the
        // random bytes start at 8.
        const SliceKind expected = i < 4 ? SliceKind::Zeros
            : i < 8                      ? SliceKind::Text
                                         : SliceKind::HighEntropy;
        EXPECT_EQ(exact.at(i).kind, expected) << i;
        EXPECT_TRUE(exact.at(i).exact);
        EXPECT_FALSE(sampled.at(i).exact);
        // The sampled kind of the short last slice is left open; only the exact pass has to get it
        // right.
        if (i < 12) {
            EXPECT_EQ(sampled.at(i).kind, expected) << i;
        }
    }
    // The exact entropy is the whole slice's: the last holds 300 bytes.
    ByteHistogram last;
    last.Add(bytes.data() + 12 * 2048, 300);
    EXPECT_EQ(exact.at(12), Summarize(last, true));
    // A part of the slices.
    const auto part = Scan(store, layout, true, 5, 7);
    // Slices 5 and 6 are delivered under their numbers in the whole layout, not counted from the
    // start of the part.
    ASSERT_EQ(part.size(), 2u);
    EXPECT_EQ(part.at(5), exact.at(5));
    EXPECT_EQ(part.at(6), exact.at(6));
}

TEST(SliceScan, UnreadableSlicesAreMarkedAndTheRestIsRead)
{
    // A file cut while open reads no more; the bytes inserted before it stay.
    const std::vector<std::uint8_t> bytes(8192, 'x');
    ByteStore store;
    ASSERT_TRUE(StoreOnFile(bytes.data(), bytes.size(), store, 100));
    const std::vector<std::uint8_t> zeros(1024, 0);
    ASSERT_TRUE(store.Insert(0, zeros.data(), 1024));
    const SliceLayout layout = SliceLayoutFor(store.Size());
    // 1024 inserted bytes and 8192 from the file make 9216, or 18 slices of 512. The first two lie
    // in the inserted zeros, the other 16 in the file.
    ASSERT_EQ(layout.count, 18);
    for (const bool exact : { false, true }) {
        // Scan expects success, so a slice that cannot be read is a result like the others and
        // does not end the pass.
        const auto seen = Scan(store, layout, exact);
        ASSERT_EQ(seen.size(), 18u);
        EXPECT_EQ(seen.at(0).kind, SliceKind::Zeros);
        EXPECT_EQ(seen.at(1).kind, SliceKind::Zeros);
        for (std::int64_t i = 2; i < 18; ++i)
            EXPECT_EQ(seen.at(i).kind, SliceKind::Unreadable) << i;
    }
}

TEST(SliceScan, StopsWhenCancelled)
{
    const std::vector<std::uint8_t> bytes = Landscape();
    ByteStore store;
    ASSERT_TRUE(store.Insert(0, bytes.data(), static_cast<std::int64_t>(bytes.size())));
    const SliceLayout layout = SliceLayoutFor(store.Size());
    std::atomic<bool> cancel{ false };
    int delivered = 0;
    EXPECT_FALSE(
        ScanSlices(store, layout, 0, layout.count, true, cancel, [&](std::int64_t, const SliceSummary&) {
            // The flag is set from inside the callback for the third of 49 slices. The scan has to
            // look at it before it delivers another one, and then returns false although three
            // results are already out.
            if (++delivered == 3)
                cancel = true;
        }));
    EXPECT_EQ(delivered, 3);
}
TEST(HitSlices, MarksTheSlicesWhereMatchesStart)
{
    // Slices of 512 bytes; "needle" at the starts given, one across a boundary.
    std::vector<std::uint8_t> bytes(512 * 10, '.');
    // Slice by slice: 0 and 509 start in slice 0, 1600 and 1700 in slice 3 (1536 to 2047), and
    // 4600 in slice 8. The match at 509 ends at 514, in slice 1, which must stay unmarked.
    const std::int64_t starts[] = { 0, 1600, 1700, 509, 4600 };
    for (const std::int64_t at : starts)
        std::memcpy(bytes.data() + at, "needle", 6);
    ByteStore store;
    if (TestOnFileSource())
        ASSERT_TRUE(StoreOnFile(bytes.data(), bytes.size(), store));
    else
        ASSERT_TRUE(store.Insert(0, bytes.data(), static_cast<std::int64_t>(bytes.size())));
    const SliceLayout layout = SliceLayoutFor(store.Size());
    const std::atomic<bool> go{ false };
    std::vector<std::uint8_t> hits;
    // `hits` starts empty and comes back with one entry for each slice. Two matches in one slice
    // still give 1, because an entry is a mark and not a count.
    ASSERT_TRUE(FindHitSlices(store, layout, 0, layout.count, TextPattern("needle", true, false), go, hits));
    EXPECT_EQ(hits, (std::vector<std::uint8_t>{ 1, 0, 0, 1, 0, 0, 0, 0, 1, 0 }));
    // Case and whole words as the search has them.
    ASSERT_TRUE(FindHitSlices(store, layout, 0, layout.count, TextPattern("NEEDLE", false, true), go, hits));
    // The dots around the matches and the start of the data count as word boundaries, so the same
    // slices are marked.
    EXPECT_EQ(hits, (std::vector<std::uint8_t>{ 1, 0, 0, 1, 0, 0, 0, 0, 1, 0 }));
    ASSERT_TRUE(FindHitSlices(store, layout, 0, layout.count, TextPattern("NEEDLE", true, false), go, hits));
    EXPECT_EQ(hits, std::vector<std::uint8_t>(10, 0));
    // A pattern longer than the data has no hits; a cancelled pass fails.
    ASSERT_TRUE(FindHitSlices(
        store, layout, 0, layout.count, TextPattern(std::string(6000, '.'), true, false), go, hits));
    EXPECT_EQ(hits, std::vector<std::uint8_t>(10, 0));
    // A part of the slices: the others keep what they had.
    hits = { 7, 7, 7, 7, 7, 7, 7, 7, 7, 7 };
    ASSERT_TRUE(FindHitSlices(store, layout, 2, 9, TextPattern("needle", true, false), go, hits));
    EXPECT_EQ(hits, (std::vector<std::uint8_t>{ 7, 7, 0, 1, 0, 0, 0, 0, 1, 7 }));
    // A match that starts in the last slice of the part but ends after it counts.
    ASSERT_TRUE(FindHitSlices(store, layout, 0, 1, TextPattern("needle", true, false), go, hits));
    EXPECT_EQ(hits[0], 1);
    // The flag is set before the call, so the pass has to report failure even though matches
    // exist.
    const std::atomic<bool> stop{ true };
    EXPECT_FALSE(
        FindHitSlices(store, layout, 0, layout.count, TextPattern("needle", true, false), stop, hits));
}
} // namespace
} // namespace tavix
