/*
 * Runs random edits on the store and on a plain vector side by side and compares the two, so the
 * vector says what the bytes should be. Copying the pair keeps a version, and later edits to one
 * copy must not show in another. Helpers build a heavily split document, on which further tests
 * watch the piece count while typing, the tree's depth after a large removal and the state after
 * an edit that ran out of memory. The seeds are fixed, so a failing step can be repeated.
 */
#include "core/doc/ByteStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include "StoreFixture.h"
#include "core/base/Allocation.h"

namespace tavix {
// The store against a plain vector under random edits, kept versions,
// typing, and edits for which memory runs out.
namespace {
using Bytes = std::vector<std::uint8_t>;

struct Document {
    ByteStore store;
    Bytes model;
};

Bytes RandomBytes(std::mt19937_64& rng, std::size_t count)
{
    Bytes bytes(count);
    for (std::uint8_t& b : bytes)
        b = static_cast<std::uint8_t>(rng());
    return bytes;
}

// Gives 0 to n - 1, and 0 when n is zero or negative, which avoids a division by zero.
std::int64_t Below(std::mt19937_64& rng, std::int64_t n)
{
    return n <= 0 ? 0 : static_cast<std::int64_t>(rng() % static_cast<std::uint64_t>(n));
}

// One random edit on both. Most are a few bytes; with `longRemovals` some
// remove long ranges, which merges nodes across many leaves.
void RandomEdit(std::mt19937_64& rng, Document& d, bool longRemovals = true)
{
    const auto size = static_cast<std::int64_t>(d.model.size());
    // The extra one lets an edit fall at the very end, after the last byte.
    const std::int64_t pos = Below(rng, size + 1);
    const std::int64_t longest = longRemovals && rng() % 50 == 0 ? size / 3 + 1 : 6;
    // The count is cut to the bytes left after pos and can be 0; the store is expected to accept
    // such an empty removal.
    const std::int64_t count = std::min(Below(rng, longest + 1), size - pos);
    Bytes bytes = RandomBytes(rng, static_cast<std::size_t>(1 + Below(rng, rng() % 10 == 0 ? 400 : 4)));
    // Inserting or erasing invalidates this iterator, so a branch uses it for a single change: the
    // replace goes on from the iterator that erase returns, and the repeated insert computes a new
    // one per copy.
    const auto at = d.model.begin() + pos;
    bool ok = false;
    switch (rng() % 5) {
    case 0:
    case 1:
        ok = d.store.Insert(pos, bytes.data(), static_cast<std::int64_t>(bytes.size()));
        d.model.insert(at, bytes.begin(), bytes.end());
        break;
    case 2:
        ok = d.store.Remove(pos, count);
        d.model.erase(at, at + count);
        break;
    case 3:
        ok = d.store.Replace(pos, count, bytes.data(), static_cast<std::int64_t>(bytes.size()));
        d.model.insert(d.model.erase(at, at + count), bytes.begin(), bytes.end());
        break;
    default: {
        bytes.resize(static_cast<std::size_t>(1 + Below(rng, 3)));
        if (rng() % 2)
            std::fill(bytes.begin(), bytes.end(), 0);
        // Gives 0 to 4 copies; zero copies must succeed and change nothing.
        const std::int64_t copies = Below(rng, 5);
        ok = d.store.InsertRepeated(pos, bytes.data(), static_cast<std::int64_t>(bytes.size()), copies);
        for (std::int64_t i = 0; i < copies; ++i)
            d.model.insert(d.model.begin() + pos, bytes.begin(), bytes.end());
        break;
    }
    }
    // ASSERT leaves just this helper, so a caller that must stop wraps the call in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(ok);
}

// Reads a random range back in all three ways.
void CheckRandomRange(std::mt19937_64& rng, const Document& d)
{
    const auto size = static_cast<std::int64_t>(d.model.size());
    const std::int64_t pos = Below(rng, size + 1);
    const std::int64_t count = Below(rng, std::min<std::int64_t>(size - pos, 3000) + 1);
    const Bytes expected(d.model.begin() + pos, d.model.begin() + pos + count);
    Bytes read(static_cast<std::size_t>(count));
    ASSERT_TRUE(d.store.Read(pos, count, read.data()));
    EXPECT_EQ(read, expected);
    Bytes forward, backward;
    EXPECT_TRUE(d.store.ForEachChunk(pos, count, [&](const std::uint8_t* bytes, std::size_t length) {
        EXPECT_GT(length, 0u);
        forward.insert(forward.end(), bytes, bytes + length);
        return true;
    }));
    // Chunks arrive last first, but the bytes inside a chunk keep their order, so putting whole
    // chunks in front rebuilds the range.
    EXPECT_TRUE(d.store.ForEachChunkBackward(pos, count, [&](const std::uint8_t* bytes, std::size_t length) {
        backward.insert(backward.begin(), bytes, bytes + length);
        return true;
    }));
    EXPECT_EQ(forward, expected);
    EXPECT_EQ(backward, expected);
    if (size > 0) {
        const std::int64_t one = Below(rng, size);
        EXPECT_EQ(d.store.At(one), d.model[static_cast<std::size_t>(one)]);
    }
}

// A document of many pieces, in a tree of at least three levels.
Document Fragmented(std::uint64_t seed, int edits)
{
    std::mt19937_64 rng(seed);
    Document d;
    d.model = RandomBytes(rng, 20000);
    d.store = LoadedStore(d.model);
    // Long removals are switched off, since they merge nodes and could cost the depth demanded
    // below.
    for (int i = 0; i < edits; ++i)
        RandomEdit(rng, d, false);
    EXPECT_GE(d.store.Depth(), 3);
    return d;
}

// The positions where one piece ends and the next begins.
std::vector<std::int64_t> PieceBoundaries(const ByteStore& store)
{
    std::vector<std::int64_t> ends;
    std::int64_t at = 0;
    EXPECT_TRUE(store.ForEachChunk(0, store.Size(), [&](const std::uint8_t*, std::size_t length) {
        at += static_cast<std::int64_t>(length);
        ends.push_back(at);
        return true;
    }));
    // The last end is the end of the document, not a boundary between two pieces. The store must
    // not be empty, or there would be nothing to pop.
    ends.pop_back();
    return ends;
}

TEST(ByteStoreModel, RandomEditsMatchAVector)
{
    for (std::uint64_t seed : { 1u, 2u, 3u }) {
        std::mt19937_64 rng(seed);
        Document d;
        d.model = RandomBytes(rng, 5000);
        d.store = LoadedStore(d.model);
        int deepest = 0;
        for (int step = 0; step < 6000; ++step) {
            ASSERT_NO_FATAL_FAILURE(RandomEdit(rng, d)) << "seed " << seed << " step " << step;
            ASSERT_EQ(d.store.Size(), static_cast<std::int64_t>(d.model.size()));
            CheckRandomRange(rng, d);
            // The depth is tracked over the whole run, because long removals may have shrunk the
            // tree again by the end.
            deepest = std::max(deepest, d.store.Depth());
            // The full comparison runs at every 500th step, starting with step 0; the steps
            // between rely on the size and one random range.
            if (step % 500 == 0) {
                ASSERT_TRUE(d.store.Valid()) << "seed " << seed << " step " << step;
                ASSERT_EQ(Contents(d.store), d.model) << "seed " << seed << " step " << step;
            }
        }
        EXPECT_TRUE(d.store.Valid());
        EXPECT_EQ(Contents(d.store), d.model);
        EXPECT_GE(deepest, 3) << "the run should reach a tree with branches of branches";
    }
}

TEST(ByteStoreModel, KeptVersionsReadBackUnchanged)
{
    std::mt19937_64 rng(7);
    Document d;
    d.model = RandomBytes(rng, 3000);
    d.store = LoadedStore(d.model);
    std::vector<Document> kept;
    for (int step = 0; step < 4000; ++step) {
        ASSERT_NO_FATAL_FAILURE(RandomEdit(rng, d));
        // Steps 0, 250 and so on up to 3750 give 16 versions, and the one branched below was taken
        // at step 2000.
        if (step % 250 == 0)
            kept.push_back(d);
    }
    // Editing a kept version branches off it and touches no other version.
    Document branch = kept[kept.size() / 2];
    for (int step = 0; step < 1000; ++step)
        ASSERT_NO_FATAL_FAILURE(RandomEdit(rng, branch));
    EXPECT_EQ(Contents(branch.store), branch.model);
    // These include the version the branch started from, which the branch's thousand edits must
    // have left alone.
    for (const Document& version : kept) {
        EXPECT_TRUE(version.store.Valid());
        EXPECT_EQ(Contents(version.store), version.model);
    }
    EXPECT_EQ(Contents(d.store), d.model);
}

// Consecutive typing extends the piece it types into instead of adding
// pieces, at piece boundaries wherever they fall in the tree. All runs share
// the base's add buffer; together they stay within one of its chunks, since
// a new chunk rightly starts a new piece.
TEST(ByteStoreModel, TypingKeepsThePieceCountFlat)
{
    const Document base = Fragmented(11, 1500);
    const std::vector<std::int64_t> boundaries = PieceBoundaries(base.store);
    for (bool overwrite : { false, true }) {
        for (std::size_t i = 0; i < boundaries.size(); i += 11) {
            Document d = base;
            std::int64_t pos = boundaries[i];
            std::int64_t afterFirst = 0;
            for (int typed = 0; typed < 24; ++typed, ++pos) {
                const auto b = static_cast<std::uint8_t>('a' + typed % 26);
                // At the end of the document there is nothing to overwrite, so typing goes on as
                // inserting.
                const bool replace = overwrite && pos < d.store.Size();
                ASSERT_TRUE(replace ? d.store.Replace(pos, 1, &b, 1) : d.store.Insert(pos, &b, 1));
                if (replace)
                    d.model[static_cast<std::size_t>(pos)] = b;
                else
                    d.model.insert(d.model.begin() + pos, b);
                // The first byte may split a piece and add its own, so the count is taken after
                // it. From then on the count may stay or fall, as overwriting can use up the
                // pieces that follow, but not rise.
                if (typed == 0)
                    afterFirst = d.store.PieceCount();
                ASSERT_LE(d.store.PieceCount(), afterFirst)
                    << "overwrite " << overwrite << " at " << boundaries[i];
            }
            EXPECT_EQ(Contents(d.store), d.model);
        }
    }
}

TEST(ByteStoreModel, RemovingMostBytesShrinksTheTree)
{
    Document d = Fragmented(5, 3000);
    const std::int64_t size = d.store.Size();
    // Leaves the first and the last byte, which must end up in a tree of a single level.
    ASSERT_TRUE(d.store.Remove(1, size - 2));
    d.model.erase(d.model.begin() + 1, d.model.end() - 1);
    EXPECT_EQ(Contents(d.store), d.model);
    EXPECT_EQ(d.store.Depth(), 1);
    EXPECT_TRUE(d.store.Valid());
}

// An edit copies only the path it changes: it needs a few allocations per
// level, and when any of them fails the version stays exactly as it was,
// the add buffer included.
TEST(ByteStoreModel, EditsThatRunOutOfMemoryChangeNothing)
{
    const Document base = Fragmented(3, 3000);
    const auto size = static_cast<std::int64_t>(base.model.size());
    const Bytes large(100000, 0x5A);
    const std::uint8_t small[3] = { 1, 2, 3 };
    const std::vector<std::function<bool(ByteStore&)>> edits = {
        [&](ByteStore& s) { return s.Insert(size / 2, small, 3); },
        [&](ByteStore& s) {
            return s.Insert(size / 3, large.data(), static_cast<std::int64_t>(large.size()));
        },
        [&](ByteStore& s) { return s.Replace(size / 4, size / 2, small, 3); },
        [&](ByteStore& s) { return s.Remove(10, size - 20); },
        [&](ByteStore& s) { return s.InsertRepeated(7, small, 3, 1000); },
        [&](ByteStore& s) { return s.Remove(0, size); },
    };
    for (std::size_t e = 0; e < edits.size(); ++e) {
        // One more allocation is allowed per round until the edit succeeds, so the failure visits
        // the edit's allocations one after another. The loop has no limit of its own and ends at
        // the break.
        for (long successes = 0;; ++successes) {
            ByteStore store = base.store;
            const std::int64_t memory = store.MemoryUsed();
            bool ok = false;
            {
                // The scope closes right after the edit, so the checks below run with memory
                // available again.
                AllocationFailureScope fail(successes);
                ok = edits[e](store);
            }
            if (ok) {
                // For a tree of three levels this allows 4 * 3 + 4 = 16 allocations, whether the
                // edit inserts 3 bytes or 100000.
                EXPECT_LE(successes, 4 * base.store.Depth() + 4) << "edit " << e;
                EXPECT_TRUE(store.Valid()) << "edit " << e;
                break;
            }
            ASSERT_EQ(store.Size(), size) << "edit " << e << " after " << successes;
            EXPECT_TRUE(store.Valid());
            // Bytes already appended for the failed edit must be given back, or this figure would
            // have grown.
            EXPECT_EQ(store.MemoryUsed(), memory) << "edit " << e << " after " << successes;
            EXPECT_EQ(Contents(store), base.model) << "edit " << e << " after " << successes;
        }
    }
    EXPECT_EQ(Contents(base.store), base.model);
}
} // namespace
} // namespace tavix
