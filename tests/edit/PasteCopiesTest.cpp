#include "edit/PasteCopies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "doc/Allocation.h"
#include "doc/ByteBuffer.h"

namespace {
using Bytes = std::vector<std::uint8_t>;

ByteBuffer Buffer(const Bytes& bytes)
{
    ByteBuffer b(100);
    if (!bytes.empty()) {
        EXPECT_TRUE(b.InsertAt(0, bytes.data(), 0, static_cast<std::int32_t>(bytes.size())));
    }
    return b;
}

Bytes Contents(const ByteBuffer& b)
{
    return Bytes(b.data, b.data + b.Size());
}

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

TEST(PasteCopies, Cases)
{
    const Bytes ab = { 'A', 'B' };
    const auto insert = PasteMode::Insert;
    const auto overwrite = PasteMode::Overwrite;
    const auto pasted = PasteOutcome::Pasted;
    const Case cases[] = {
        { { '1', '2' }, ab, 3, 0, 0, insert, pasted, { 'A', 'B', 'A', 'B', 'A', 'B', '1', '2' } },
        { { '1', '2', '3' }, ab, 2, 1, 0, insert, pasted, { 'A', 'B', '1', 'A', 'B', '2', '3' } },
        { { '1', '2' }, ab, 2, 0, 2, insert, pasted, { '1', '2', 'A', 'B', 'A', 'B' } },
        { {}, ab, 1, 0, 0, insert, pasted, ab },
        // Skipped bytes past the end of the data are zeros.
        { { '1', '2' }, ab, 3, 2, 2, insert, pasted, { '1', '2', 'A', 'B', 0, 0, 'A', 'B', 0, 0, 'A', 'B' } },
        { { '1', '2', '3' }, ab, 3, 2, 1, insert, pasted,
            { '1', 'A', 'B', '2', '3', 'A', 'B', 0, 0, 'A', 'B' } },
        // The gap after the last copy takes nothing and adds nothing.
        { { '1' }, ab, 1, 5, 1, insert, pasted, { '1', 'A', 'B' } },
        { { '1', '2', '3', '4', '5', '6' }, ab, 2, 1, 0, overwrite, pasted,
            { 'A', 'B', '3', 'A', 'B', '6' } },
        { { '1', '2', '3', '4', '5' }, ab, 2, 1, 0, overwrite, PasteOutcome::NotEnoughSpace,
            { '1', '2', '3', '4', '5' } },
        { { '1', '2', '3' }, ab, 1, 0, 1, overwrite, pasted, { '1', 'A', 'B' } },
        { { '1', '2', '3' }, ab, 1, 0, 2, overwrite, PasteOutcome::NotEnoughSpace, { '1', '2', '3' } },
        { {}, ab, 1, 0, 0, overwrite, PasteOutcome::NotEnoughSpace, {} },
        // The span is counted without overflow.
        { { '1', '2' }, ab, 1000000, 1000000, 0, overwrite, PasteOutcome::NotEnoughSpace, { '1', '2' } },
        { { '1', '2' }, ab, 1, 0, 3, insert, PasteOutcome::Nothing, { '1', '2' } },
        { { '1', '2' }, ab, 0, 0, 0, insert, PasteOutcome::Nothing, { '1', '2' } },
        { { '1', '2' }, {}, 1, 0, 0, insert, PasteOutcome::Nothing, { '1', '2' } },
    };
    for (const Case& c : cases) {
        ByteBuffer b = Buffer(c.document);
        const PasteRequest r{ c.data.empty() ? nullptr : c.data.data(),
            static_cast<std::int32_t>(c.data.size()), c.times, c.skip, c.position, c.mode };
        EXPECT_EQ(PasteCopies(b, r), c.outcome);
        EXPECT_EQ(Contents(b), c.result);
    }
}

// The one-pass result equals inserting copy after copy, as InsertAt does.
TEST(PasteCopies, InsertMatchesCopyAfterCopy)
{
    std::mt19937 random(3);
    for (int round = 0; round < 2000; ++round) {
        Bytes document(random() % 20);
        for (auto& b : document)
            b = static_cast<std::uint8_t>(random());
        Bytes data(1 + random() % 5, static_cast<std::uint8_t>(0xA0 + round % 16));
        const auto times = static_cast<std::int32_t>(1 + random() % 6);
        const auto skip = static_cast<std::int32_t>(random() % 7);
        const auto position = static_cast<std::int32_t>(random() % (document.size() + 1));
        const auto n = static_cast<std::int32_t>(data.size());

        ByteBuffer expected = Buffer(document);
        for (std::int32_t i = 0, p = position; i < times; ++i, p += n + skip)
            ASSERT_TRUE(expected.InsertAt(p, data.data(), 0, n));
        ByteBuffer b = Buffer(document);
        ASSERT_EQ(PasteCopies(b, { data.data(), n, times, skip, position, PasteMode::Insert }),
            PasteOutcome::Pasted);
        ASSERT_EQ(Contents(b), Contents(expected)) << round;
    }
}

// More copies than fit in one fill pattern, inserted and overwritten.
TEST(PasteCopies, ManyAdjacentCopies)
{
    const Bytes data = { 1, 2, 3, 4, 5, 6, 7 };
    const std::int32_t times = 20000;
    Bytes expected = { 'a', 'b', 'c' };
    for (std::int32_t i = 0; i < times; ++i)
        expected.insert(expected.end() - 1, data.begin(), data.end());
    ByteBuffer b = Buffer({ 'a', 'b', 'c' });
    ASSERT_EQ(PasteCopies(b, { data.data(), 7, times, 0, 2, PasteMode::Insert }), PasteOutcome::Pasted);
    EXPECT_EQ(Contents(b), expected);

    const Bytes x = { 9, 9, 9, 9, 9, 9, 9 };
    ASSERT_EQ(PasteCopies(b, { x.data(), 7, times - 1, 0, 9, PasteMode::Overwrite }), PasteOutcome::Pasted);
    std::fill(expected.begin() + 9, expected.end() - 1, 9);
    EXPECT_EQ(Contents(b), expected);
}

TEST(PasteCopies, FailureLeavesTheBufferUnchanged)
{
    const Bytes document(300, 7);
    const Bytes data(50, 1);
    ByteBuffer b = Buffer(document);
    const std::int32_t capacity = b.capacity;
    {
        AllocationFailureScope noMemory;
        EXPECT_EQ(PasteCopies(b, { data.data(), 50, 10, 3, 100, PasteMode::Insert }),
            PasteOutcome::NotEnoughMemory);
    }
    EXPECT_EQ(Contents(b), document);
    EXPECT_EQ(b.capacity, capacity);
    // A result beyond the largest buffer is refused before anything moves.
    EXPECT_EQ(PasteCopies(b, { data.data(), 50, 1000000, 1000000, 0, PasteMode::Insert }),
        PasteOutcome::NotEnoughMemory);
    EXPECT_EQ(Contents(b), document);
}
} // namespace
