/*
 * Checks PasteCopies against results written by hand, against a simple byte-by-byte model and
 * under failing allocations. A test builds a ByteStore, describes the paste in a PasteRequest and
 * compares the outcome, and then usually the bytes, with what it expects. The table test fixes the
 * edge cases, and the random test compares many small pastes with CopyAfterCopy. The later tests
 * cover large counts, the memory used by long gaps, and the rule that a refused paste leaves the
 * store as it was.
 */
#include "core/edit/PasteCopies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "../doc/StoreFixture.h"
#include "core/base/Allocation.h"
#include "core/doc/DocumentSize.h"

namespace tavix {
namespace {
using Bytes = std::vector<std::uint8_t>;

// One paste and what must come of it. The result is compared for refused pastes too, so those rows
// repeat the document as their result.
struct Case {
    Bytes document;
    Bytes data;
    std::int32_t times;
    std::int32_t skip;
    std::int32_t position;
    PasteMode mode;
    PasteOutcome outcome;
    Bytes result;
};

// The request keeps a pointer into `data`, so the vector must outlive it and must not be resized
// meanwhile. Empty data becomes a null pointer with length 0.
PasteRequest Request(
    const Bytes& data, std::int32_t times, std::int32_t skip, std::int32_t position, PasteMode mode)
{
    return { data.empty() ? nullptr : data.data(), static_cast<std::int32_t>(data.size()), times, skip,
        position, mode };
}

TEST(PasteCopies, Cases)
{
    const Bytes ab = { 'A', 'B' };
    const auto insert = PasteMode::Insert;
    const auto overwrite = PasteMode::Overwrite;
    const auto pasted = PasteOutcome::Pasted;
    // Overwriting needs room for the gap after every copy, the last one included: two copies of 2
    // bytes with a skip of 1 need 2 * (2 + 1) = 6 bytes, so six bytes pass and five are refused.
    // The row with a million copies and a million skipped bytes spans about 10^12, more than 32
    // bits hold.
    const Case cases[] = {
        { { '1', '2' }, ab, 3, 0, 0, insert, pasted, { 'A', 'B', 'A', 'B', 'A', 'B', '1', '2' } },
        { { '1', '2', '3' }, ab, 2, 1, 0, insert, pasted, { 'A', 'B', '1', 'A', 'B', '2', '3' } },
        { { '1', '2' }, ab, 2, 0, 2, insert, pasted, { '1', '2', 'A', 'B', 'A', 'B' } },
        { {}, ab, 1, 0, 0, insert, pasted, ab },
        // Skipped bytes past the end of the data are zeros.
        { { '1', '2' }, ab, 3, 2, 2, insert, pasted, { '1', '2', 'A', 'B', 0, 0, 'A', 'B', 0, 0, 'A', 'B' } },
        { { '1', '2', '3' }, ab, 3, 2, 1, insert, pasted,
            { '1', 'A', 'B', '2', '3', 'A', 'B', 0, 0, 'A', 'B' } },
        { { '1', '2', '3' }, ab, 3, 3, 1, insert, pasted,
            { '1', 'A', 'B', '2', '3', 0, 'A', 'B', 0, 0, 0, 'A', 'B' } },
        // The gap after the last copy takes nothing and adds nothing.
        { { '1' }, ab, 1, 5, 1, insert, pasted, { '1', 'A', 'B' } },
        { { '1', '2', '3', '4', '5', '6' }, ab, 2, 1, 0, overwrite, pasted,
            { 'A', 'B', '3', 'A', 'B', '6' } },
        { { '1', '2', '3', '4', '5' }, ab, 2, 1, 0, overwrite, PasteOutcome::NotEnoughSpace,
            { '1', '2', '3', '4', '5' } },
        { { '1', '2', '3' }, ab, 1, 0, 1, overwrite, pasted, { '1', 'A', 'B' } },
        { { '1', '2', '3', '4', '5' }, ab, 2, 0, 1, overwrite, pasted, { '1', 'A', 'B', 'A', 'B' } },
        { { '1', '2', '3' }, ab, 1, 0, 2, overwrite, PasteOutcome::NotEnoughSpace, { '1', '2', '3' } },
        { {}, ab, 1, 0, 0, overwrite, PasteOutcome::NotEnoughSpace, {} },
        // The span is counted without overflow.
        { { '1', '2' }, ab, 1000000, 1000000, 0, overwrite, PasteOutcome::NotEnoughSpace, { '1', '2' } },
        { { '1', '2' }, ab, 1, 0, 3, insert, PasteOutcome::Nothing, { '1', '2' } },
        { { '1', '2' }, ab, 1, 0, -1, insert, PasteOutcome::Nothing, { '1', '2' } },
        { { '1', '2' }, ab, 0, 0, 0, insert, PasteOutcome::Nothing, { '1', '2' } },
        { { '1', '2' }, ab, 1, -1, 0, insert, PasteOutcome::Nothing, { '1', '2' } },
        { { '1', '2' }, {}, 1, 0, 0, insert, PasteOutcome::Nothing, { '1', '2' } },
    };
    for (const Case& c : cases) {
        ByteStore store = OneBytePieces(c.document);
        EXPECT_EQ(PasteCopies(store, Request(c.data, c.times, c.skip, c.position, c.mode)), c.outcome);
        EXPECT_EQ(Contents(store), c.result);
        // Equal bytes alone would not show a damaged piece structure, so the store's own
        // consistency check runs after refused pastes as well.
        EXPECT_TRUE(store.Valid());
    }
}

// The plain reading of a paste: copy after copy inserted, each `skip`
// bytes behind the end of the one before, zeros filling up to a position
// past the end; or copy after copy written over the bytes.
Bytes CopyAfterCopy(Bytes document, const Bytes& data, std::int32_t times, std::int32_t skip,
    std::int32_t position, PasteMode mode)
{
    std::size_t p = static_cast<std::size_t>(position);
    // The step is measured in the growing document, so inserted bytes count. With "123", "AB",
    // skip 2 and position 1 the copies go to 1, 5 and 9: the second lands exactly at the end, and
    // the third needs two zeros first.
    for (std::int32_t i = 0; i < times; ++i, p += data.size() + static_cast<std::size_t>(skip)) {
        if (mode == PasteMode::Overwrite) {
            // Nothing grows here, so the caller must pick a position from which every copy fits.
            std::copy(data.begin(), data.end(), document.begin() + static_cast<std::ptrdiff_t>(p));
            continue;
        }
        // Zeros are added only when another copy follows, which is why no gap trails the last
        // copy.
        if (document.size() < p)
            document.resize(p, 0);
        document.insert(document.begin() + static_cast<std::ptrdiff_t>(p), data.begin(), data.end());
    }
    return document;
}

// Random pastes on documents in pieces, with gaps short enough to be copied
// along and long enough to stay where they are.
TEST(PasteCopies, MatchesCopyAfterCopy)
{
    // The fixed seed gives the same documents and requests on each run, so a failing round number
    // can be reproduced.
    std::mt19937 random(3);
    for (int round = 0; round < 3000; ++round) {
        // The length runs from 0 to 299, so empty documents occur too.
        Bytes document(random() % 300);
        for (auto& b : document)
            b = static_cast<std::uint8_t>(random());
        Bytes data(1 + random() % 5, static_cast<std::uint8_t>(0xA0 + round % 16));
        // Every seventh round pastes zeros, the same value that fills gaps past the end.
        if (round % 7 == 0)
            std::fill(data.begin(), data.end(), 0);
        const auto times = static_cast<std::int32_t>(1 + random() % 6);
        const std::int32_t skips[] = { 0, 1, 2, 5, 64, 65, 90 };
        const std::int32_t skip = skips[random() % 7];
        const auto mode = round % 2 ? PasteMode::Overwrite : PasteMode::Insert;
        const auto span = static_cast<std::int64_t>(data.size() + static_cast<std::size_t>(skip)) * times;
        // This is the highest allowed position. Inserting may start anywhere up to the end, while
        // overwriting must leave the whole span: a document of 10 bytes and a span of 6 give 4. A
        // negative value means the span cannot fit, and the round is dropped.
        const auto room
            = static_cast<std::int64_t>(document.size()) - (mode == PasteMode::Overwrite ? span : 0);
        if (room < 0)
            continue;
        // Adding 1 makes the end itself a possible position and keeps the divisor from being zero
        // when there is no room to spare.
        const auto position = static_cast<std::int32_t>(random() % static_cast<std::uint64_t>(room + 1));

        ByteStore store = OneBytePieces(document);
        ASSERT_EQ(PasteCopies(store, Request(data, times, skip, position, mode)), PasteOutcome::Pasted);
        ASSERT_EQ(Contents(store), CopyAfterCopy(document, data, times, skip, position, mode)) << round;
        ASSERT_TRUE(store.Valid());
    }
}

// More copies than one block of copies with their gaps holds, and more than
// one fill pattern, inserted and overwritten.
TEST(PasteCopies, ManyCopies)
{
    const Bytes data = { 1, 2, 3, 4, 5, 6, 7 };
    Bytes document(300000);
    // The values step by 7 and repeat only after 256 bytes, so old bytes that end up slightly
    // misplaced show in the comparison.
    for (std::size_t i = 0; i < document.size(); ++i)
        document[i] = static_cast<std::uint8_t>(i * 7);
    for (std::int32_t skip : { 0, 1, 100 })
        for (PasteMode mode : { PasteMode::Insert, PasteMode::Overwrite }) {
            // With gaps, the count is the largest that still fits when overwriting from position
            // 2: 299998 / 8 = 37499 copies for skip 1, and 299998 / 107 = 2803 for skip 100. The
            // same counts serve for inserting, where the gaps then stay inside the document and
            // need no zeros.
            const std::int32_t times = skip == 0 ? 20000 : (300000 - 2) / (7 + skip);
            ByteStore store = LoadedStore(document);
            ASSERT_EQ(PasteCopies(store, Request(data, times, skip, 2, mode)), PasteOutcome::Pasted);
            // Built in one pass: each copy, then the old bytes of its gap.
            Bytes expected(document.begin(), document.begin() + 2);
            // Marks the next document byte not yet accounted for. Overwriting moves it past the 7
            // bytes each copy replaces, while inserting moves it only over the gaps.
            auto old = document.begin() + 2;
            for (std::int32_t i = 0; i < times; ++i) {
                expected.insert(expected.end(), data.begin(), data.end());
                if (mode == PasteMode::Overwrite)
                    old += 7;
                if (i + 1 < times || mode == PasteMode::Overwrite) {
                    expected.insert(expected.end(), old, old + skip);
                    old += skip;
                }
            }
            expected.insert(expected.end(), old, document.end());
            EXPECT_EQ(Contents(store), expected) << skip;
        }
}

// Long gaps, in the data or past its end, cost pieces, not copies of the
// bytes they keep.
TEST(PasteCopies, LongGapsCopyNoBytes)
{
    ByteStore store;
    const std::uint8_t one = 1;
    // Ten MiB of ones, so a kept byte can be told from a pasted letter and from a zero in a gap
    // past the end.
    ASSERT_TRUE(store.InsertRepeated(0, &one, 1, 10 << 20));
    const Bytes data = { 'A', 'B', 'C', 'D' };
    // Taken after the store is filled, so that the limit below measures the pastes alone.
    const std::int64_t before = store.MemoryUsed();
    // Both pastes start at 1 and advance by 10004, so the overwriting copies land exactly on the
    // inserted ones and the size grows only once, by 4000.
    for (PasteMode mode : { PasteMode::Insert, PasteMode::Overwrite })
        ASSERT_EQ(PasteCopies(store, Request(data, 1000, 10000, 1, mode)), PasteOutcome::Pasted);
    // Starting at the end puts all 999 gaps between the copies past the data, a million zeros
    // each.
    ASSERT_EQ(PasteCopies(store,
                  Request(data, 1000, 1000000, static_cast<std::int32_t>(store.Size()), PasteMode::Insert)),
        PasteOutcome::Pasted);
    EXPECT_EQ(store.Size(), (10 << 20) + 1000 * 4 + 1000 * 4 + 999 * 1000000);
    EXPECT_LT(store.MemoryUsed() - before, 1 << 20);
    // The last of the 1000 copies starts 999 steps after position 1. The byte right behind its
    // four letters must still be an old one.
    EXPECT_EQ(store.At(1 + 999 * 10004), 'A');
    EXPECT_EQ(store.At(1 + 999 * 10004 + 4), 1);
    // The final copy takes the last four bytes, so the fifth from the end is the last zero of the
    // gap before it.
    EXPECT_EQ(store.At(store.Size() - 5), 0);
}

TEST(PasteCopies, FailureLeavesTheStoreUnchanged)
{
    const Bytes document(3000, 7);
    const Bytes data(50, 1);
    const PasteRequest requests[] = {
        Request(data, 10, 0, 100, PasteMode::Insert),
        Request(data, 10, 3, 100, PasteMode::Insert),
        Request(data, 10, 100, 100, PasteMode::Insert),
        Request(data, 10, 3, 2990, PasteMode::Insert),
        Request(data, 10, 100, 2990, PasteMode::Insert),
        Request(data, 10, 0, 100, PasteMode::Overwrite),
        Request(data, 10, 3, 100, PasteMode::Overwrite),
        Request(data, 10, 100, 100, PasteMode::Overwrite),
    };
    for (const PasteRequest& r : requests) {
        // Each pass lets one more allocation succeed, until the paste gets through. That way every
        // allocation a request makes is the failing one once.
        for (long successes = 0;; ++successes) {
            ByteStore store = OneBytePieces(document);
            // Copied before the failures are switched on, to keep the piece count for comparison.
            const ByteStore before = store;
            PasteOutcome outcome;
            {
                // The inner block ends the failures before the checks run, so only the paste
                // itself meets them.
                AllocationFailureScope fail(successes);
                outcome = PasteCopies(store, r);
            }
            if (outcome == PasteOutcome::Pasted)
                break;
            ASSERT_EQ(outcome, PasteOutcome::NotEnoughMemory);
            ASSERT_EQ(Contents(store), document) << successes;
            // Equal contents could still hide pieces that were split before the failure, so the
            // count must match too.
            ASSERT_EQ(store.PieceCount(), before.PieceCount());
        }
    }
    // A result beyond the largest document is refused before anything is
    // done, also where copies and zero gaps would overflow the count.
    const Bytes one = { 1 };
    ByteStore full;
    const std::uint8_t zero = 0;
    // One byte below the limit, so exactly one more byte fits.
    ASSERT_TRUE(full.InsertRepeated(0, &zero, 1, kMaxDocumentSize - 1));
    const ByteStore before = full;
    // The count of copies times their step is about 4.6 * 10^18 here, far beyond 32 bits.
    EXPECT_EQ(PasteCopies(full, Request(data, INT32_MAX, INT32_MAX, 0, PasteMode::Insert)),
        PasteOutcome::NotEnoughMemory);
    EXPECT_EQ(full.PieceCount(), before.PieceCount());
    // The first byte fills the document to the limit and the same request is then refused, which
    // pins the limit to the exact byte.
    EXPECT_EQ(PasteCopies(full, Request(one, 1, 0, 0, PasteMode::Insert)), PasteOutcome::Pasted);
    EXPECT_EQ(PasteCopies(full, Request(one, 1, 0, 0, PasteMode::Insert)), PasteOutcome::NotEnoughMemory);
    EXPECT_EQ(full.Size(), kMaxDocumentSize);
}
} // namespace
} // namespace tavix
