/*
 * Checks byte counting, and the entropy, extremes and CSV text derived from the counts, against
 * results known by other means. Counting is compared with a plain loop, once on raw memory through
 * Add and once through CountBytes on a store built in pieces. The derived figures are checked on
 * small inputs whose answers can be worked out by hand. Random bytes come from a fixed seed, so a
 * failure repeats.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "core/commands/ByteHistogram.h"
#include "core/doc/ByteStore.h"
#include "support/MemoryFile.h"

namespace tavix {
namespace {
std::array<std::uint64_t, 256> PlainCount(const std::vector<std::uint8_t>& bytes)
{
    std::array<std::uint64_t, 256> counts{};
    for (const std::uint8_t b : bytes)
        ++counts[b];
    return counts;
}

// A store of `bytes` in pieces of about `piece` bytes, in memory or, for
// the run on files, read on demand with an insert in the middle.
ByteStore StoreOf(const std::vector<std::uint8_t>& bytes, std::size_t piece)
{
    ByteStore store;
    if (TestOnFileSource() && bytes.size() > 2) {
        // The file gets everything but the byte at half, which is then inserted at its own offset,
        // so the store reads the same as bytes. With 5 bytes half is 2: the file holds bytes 0, 1,
        // 3 and 4, and byte 2 goes in between.
        const std::size_t half = bytes.size() / 2;
        std::vector<std::uint8_t> outer(bytes.begin(), bytes.begin() + half);
        outer.insert(outer.end(), bytes.begin() + half + 1, bytes.end());
        EXPECT_TRUE(StoreOnFile(outer.data(), outer.size(), store));
        EXPECT_TRUE(store.Insert(static_cast<std::int64_t>(half), &bytes[half], 1));
        return store;
    }
    for (std::size_t at = 0; at < bytes.size(); at += piece)
        EXPECT_TRUE(store.Insert(static_cast<std::int64_t>(at), bytes.data() + at,
            static_cast<std::int64_t>(std::min(piece, bytes.size() - at))));
    return store;
}

TEST(ByteHistogram, CountsMatchAPlainCount)
{
    std::mt19937 random(7);
    // Large enough to be counted in two halves side by side.
    std::vector<std::uint8_t> bytes((17 << 20) + 3);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        // Random stretches, runs of one value, and lengths that are no multiple of 8.
        bytes[i]
            = (i / 4099) % 3 == 0 ? static_cast<std::uint8_t>(i / 4099) : static_cast<std::uint8_t>(random());
    const auto expected = PlainCount(bytes);
    ByteHistogram added;
    added.Add(bytes.data(), 5);
    added.Add(bytes.data() + 5, bytes.size() - 5);
    EXPECT_EQ(added.counts, expected);
    EXPECT_EQ(added.Total(), bytes.size());

    const ByteStore store = StoreOf(bytes, 100003);
    const auto counted = CountBytes(store, 0, store.Size());
    ASSERT_TRUE(counted);
    EXPECT_EQ(counted->counts, expected);
    // A stretch inside, and one that reaches past the data.
    const std::vector<std::uint8_t> middle(bytes.begin() + 1000, bytes.begin() + 2000001);
    // The third argument is a length, not an end: offsets 1000 to 2000000 are 1999001 bytes, the
    // same stretch as middle.
    const auto part = CountBytes(store, 1000, 2000001 - 1000);
    ASSERT_TRUE(part);
    EXPECT_EQ(part->counts, PlainCount(middle));
    // From offset 1 the full size ends one byte past the data, which gives no result rather than a
    // shorter count.
    EXPECT_FALSE(CountBytes(store, 1, store.Size()));
}

TEST(ByteHistogram, EntropyAndExtremes)
{
    struct Case {
        std::vector<std::uint8_t> bytes;
        double bits;
        ByteExtremes extremes;
    };
    std::vector<std::uint8_t> everyValue(512);
    for (std::size_t i = 0; i < everyValue.size(); ++i)
        everyValue[i] = static_cast<std::uint8_t>(255 - i % 256);
    // Ties go to the lowest value: 9, 3, 7 and 5 twice each give 3 as the most frequent. Absent
    // values count as least frequent with 0, so 0, 0, 0, 1 gives 2. Its entropy is 0.75 *
    // log2(4/3) + 0.25 * 2, which is 2 - 0.75 * log2(3), about 0.811 bits.
    const std::vector<Case> cases = {
        { {}, 0.0, { 0, 0, 0, 0 } },
        { { 'a', 'a', 'a' }, 0.0, { 'a', 3, 0, 0 } },
        { { 1, 2 }, 1.0, { 1, 1, 0, 0 } },
        { { 9, 9, 3, 3, 7, 7, 5, 5 }, 2.0, { 3, 2, 0, 0 } },
        { { 0, 0, 0, 1 }, 2 - 0.75 * std::log2(3.0), { 0, 3, 2, 0 } },
        { everyValue, 8.0, { 0, 2, 0, 2 } },
    };
    for (const Case& c : cases) {
        ByteHistogram h;
        h.Add(c.bytes.data(), c.bytes.size());
        EXPECT_NEAR(EntropyBits(h), c.bits, 1e-12) << c.bytes.size();
        const ByteExtremes e = ExtremesOf(h);
        EXPECT_EQ(e.mostValue, c.extremes.mostValue) << c.bytes.size();
        EXPECT_EQ(e.mostCount, c.extremes.mostCount) << c.bytes.size();
        EXPECT_EQ(e.leastValue, c.extremes.leastValue) << c.bytes.size();
        EXPECT_EQ(e.leastCount, c.extremes.leastCount) << c.bytes.size();
    }
}

TEST(ByteHistogram, CsvHasAHeaderAndALinePerValue)
{
    const std::uint8_t bytes[] = { 0x41, 0x41, 0x41, 0xFF };
    ByteHistogram h;
    h.Add(bytes, sizeof bytes);
    const std::string csv = HistogramCsv(h);
    std::string expected = "value,hex,count,percent\n0,00,0,0.0000\n";
    for (int v = 1; v < 256; ++v) {
        const char* line = v == 0x41 ? "65,41,3,75.0000\n" : v == 0xFF ? "255,FF,1,25.0000\n" : nullptr;
        if (line) {
            expected += line;
            continue;
        }
        char plain[32];
        std::snprintf(plain, sizeof plain, "%d,%02X,0,0.0000\n", v, v);
        expected += plain;
    }
    EXPECT_EQ(csv, expected);
    // An empty histogram writes 0 percent although its total is zero. The 35 characters are the
    // header's 24 and the first 11 of the row for 0.
    EXPECT_EQ(HistogramCsv(ByteHistogram{}).substr(0, 35), "value,hex,count,percent\n0,00,0,0.00");
}
} // namespace
} // namespace tavix
