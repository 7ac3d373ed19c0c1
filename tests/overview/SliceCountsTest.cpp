/*
 * Checks that slice counts can be rebuilt after edits from counts taken earlier. An EditMap
 * records which stretches of the present bytes were copied from the old ones and which are new,
 * and CountSlices uses it with the kept counts. The first test follows the map's segments edit by
 * edit; the second compares counts from the basis with counts made anew, over many random edits.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <vector>

#include "core/doc/ByteStore.h"
#include "core/overview/EditMap.h"
#include "core/overview/SliceCounts.h"
#include "support/MemoryFile.h"

namespace tavix {
namespace {
// A segment is a length and the old offset it was copied from, or -1 for new bytes. Removing 4
// bytes at 5 and inserting 1 cuts two bytes off the copy { 7, 3 } and two off the five new ones;
// the remaining three join the inserted byte as { 4, -1 }.
TEST(EditMap, SegmentsFollowTheEdits)
{
    using S = EditMap::Segment;
    struct Case {
        DocChange change;
        std::vector<S> segments;
    };
    // Each change applies to the map the one before left.
    const std::vector<Case> cases = {
        { { 10, 0, 5 }, { { 10, 0 }, { 5, -1 }, { 90, 10 } } }, // insert
        { { 0, 3, 0 }, { { 7, 3 }, { 5, -1 }, { 90, 10 } } }, // remove at the start
        { { 5, 4, 1 }, { { 5, 3 }, { 4, -1 }, { 90, 10 } } }, // across a copy and new bytes
        { { 99, 0, 2 }, { { 5, 3 }, { 4, -1 }, { 90, 10 }, { 2, -1 } } }, // append
        { { 5, 4, 4 }, { { 5, 3 }, { 4, -1 }, { 90, 10 }, { 2, -1 } } }, // overwrite new bytes
        { { 50, 1, 0 }, { { 5, 3 }, { 4, -1 }, { 41, 10 }, { 48, 52 }, { 2, -1 } } }, // one byte out
        { { 0, 100, 0 }, {} }, // everything
    };
    EditMap map(100);
    for (const Case& c : cases) {
        map.Apply(c.change);
        EXPECT_EQ(map.Segments(), c.segments) << c.change.pos << " " << c.change.removed;
    }
    EXPECT_EQ(map.Size(), 0);
    // Too many segments: the map is lost.
    EditMap many(1 << 20);
    // Single bytes put 100 apart leave copied stretches between them, so the new bytes cannot
    // merge and the segments pile up past the limit.
    for (std::size_t i = 0; i <= EditMap::kMaxSegments; ++i)
        many.Apply({ static_cast<std::int64_t>(i) * 100, 0, 1 });
    EXPECT_TRUE(many.Lost());
}

SliceLayout Layout(std::int64_t size, std::int64_t sliceSize)
{
    // Rounds up, so a shorter last slice counts too: 2500 bytes in slices of 1024 make 3, and no
    // bytes make none.
    return { size, sliceSize, size / sliceSize + (size % sliceSize != 0) };
}

// The counts and summaries of every slice, from the basis or anew.
struct Counted {
    std::vector<SliceHistogram> counts;
    std::vector<SliceSummary> summaries;
};
// With kept and map both null the bytes are counted anew.
Counted Count(const ByteStore& bytes, const SliceLayout& layout, const SliceCounts* kept, const EditMap* map)
{
    // Sized beforehand, because the callback writes each summary at its slice's index.
    Counted c{ std::vector<SliceHistogram>(static_cast<std::size_t>(layout.count)),
        std::vector<SliceSummary>(static_cast<std::size_t>(layout.count)) };
    const std::atomic<bool> cancel{ false };
    // Starts as true so that the check below proves CountSlices cleared it.
    bool unreadable = true;
    EXPECT_TRUE(CountSlices(
        bytes, layout, 0, layout.count, kept, map, cancel,
        [&](std::int64_t i, const SliceSummary& s) { c.summaries[static_cast<std::size_t>(i)] = s; },
        &c.counts, unreadable));
    EXPECT_FALSE(unreadable);
    return c;
}

TEST(SliceCounts, CountsFromTheBasisMatchCountsAnew)
{
    std::mt19937 random(11);
    std::vector<std::uint8_t> bytes(40000);
    // Stretches of 3000 bytes alternate between repeated letters and random values, and their
    // borders fall inside slices of 1024.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i]
            = (i / 3000) % 2 ? static_cast<std::uint8_t>(random()) : static_cast<std::uint8_t>('a' + i % 7);
    ByteStore store;
    if (TestOnFileSource())
        ASSERT_TRUE(StoreOnFile(bytes.data(), bytes.size(), store));
    else
        ASSERT_TRUE(store.Insert(0, bytes.data(), static_cast<std::int64_t>(bytes.size())));
    SliceCounts kept{ store, Layout(store.Size(), 1024), {} };
    // Counted once, before the first edit, and not renewed: the map gathers the changes of all
    // rounds since then.
    kept.counts = Count(store, kept.layout, nullptr, nullptr).counts;
    EditMap map(store.Size());
    // Rounds of random inserts, removals and overwrites, each counted from
    // the basis with slices of several sizes.
    for (int round = 0; round < 30; ++round) {
        const std::int64_t pos = static_cast<std::int64_t>(random() % static_cast<unsigned>(store.Size()));
        // Capped at the bytes left after pos. Every third round inserts as many as it removes,
        // which makes it an overwrite.
        const std::int64_t removed
            = std::min<std::int64_t>(store.Size() - pos, static_cast<std::int64_t>(random() % 2500));
        const std::int64_t inserted = round % 3 == 0 ? removed : static_cast<std::int64_t>(random() % 2500);
        std::vector<std::uint8_t> added(static_cast<std::size_t>(inserted));
        for (std::uint8_t& b : added)
            b = static_cast<std::uint8_t>(random() % 5);
        ASSERT_TRUE(store.Replace(pos, removed, added.data(), inserted));
        // The map must get the same change as the store, in the same order, or its old offsets
        // would point at the wrong bytes.
        map.Apply({ pos, removed, inserted });
        // 1024 is the basis's own slice size, 700 does not line up with it, and 4096 spans four of
        // its slices.
        for (const std::int64_t sliceSize : { 1024, 700, 4096 }) {
            const SliceLayout layout = Layout(store.Size(), sliceSize);
            const Counted reused = Count(store, layout, &kept, &map);
            const Counted anew = Count(store, layout, nullptr, nullptr);
            ASSERT_EQ(reused.counts, anew.counts) << round << " " << sliceSize;
            ASSERT_EQ(reused.summaries, anew.summaries) << round << " " << sliceSize;
        }
    }
}
} // namespace
} // namespace tavix
