/*
 * Checks a growable byte buffer: how its capacity rises in steps, what inserting, removing and
 * replacing do to the contents, and what survives a failed allocation. The tables start from a
 * buffer filled with 0, 1, 2 and so on, so that a byte moved to the wrong place shows, and compare
 * the result with a vector. Size and capacity are checked apart, since an operation may change one
 * and leave the other.
 */
#include "core/base/ByteBuffer.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "core/base/Allocation.h"

namespace tavix {
namespace {
// Also works for a buffer without a block, since null to null is an empty range.
std::vector<std::uint8_t> Bytes(const ByteBuffer& b)
{
    return { b.Data(), b.Data() + b.Size() };
}

// A buffer holding 0, 1, ..., size-1 with exactly `capacity` bytes of room.
ByteBuffer Filled(std::int32_t growBy, std::int32_t size, std::int32_t capacity)
{
    ByteBuffer b(growBy);
    // Capacity comes first because SetSize does not grow the block and fails when the size exceeds
    // it.
    EXPECT_TRUE(b.SetCapacity(capacity));
    b.SetSize(size);
    std::iota(b.Data(), b.Data() + size, std::uint8_t{ 0 });
    return b;
}

std::vector<std::uint8_t> Sequence(int from, int count)
{
    std::vector<std::uint8_t> v(count);
    std::iota(v.begin(), v.end(), static_cast<std::uint8_t>(from));
    return v;
}
} // namespace

TEST(ByteBuffer, NewBufferIsEmpty)
{
    ByteBuffer b(100);
    EXPECT_EQ(b.Size(), 0);
    EXPECT_EQ(b.UpperBound(), -1);
    EXPECT_EQ(b.Capacity(), 0);
    EXPECT_EQ(b.Data(), nullptr);
    // Text yields an empty string even while Data is null.
    EXPECT_STREQ(b.Text(), "");
}

struct InsertCase {
    const char* name;
    std::int32_t growBy, size, capacity, pos, count;
    bool ok;
    std::int32_t capacityAfter, sizeAfter;
};

class ByteBufferInsert : public testing::TestWithParam<InsertCase> { };

TEST_P(ByteBufferInsert, CapacityAndContents)
{
    const InsertCase& c = GetParam();
    ByteBuffer b = Filled(c.growBy, c.size, c.capacity);
    // At least one byte is made, so that src.data() points at a real byte in the row with a count
    // of zero.
    const std::vector<std::uint8_t> src(std::max(c.count, 1), 0xEE);
    std::vector<std::uint8_t> expected = Bytes(b);
    if (c.ok) {
        // Inserting beyond the end fills the gap with zeros: size 5, position 8 and 2 new bytes
        // give zeros at 5 to 7 and a size of 10.
        if (c.pos > c.size)
            expected.resize(c.pos, 0);
        expected.insert(expected.begin() + c.pos, src.begin(), src.begin() + c.count);
    }
    EXPECT_EQ(b.InsertAt(c.pos, src.data(), 0, c.count), c.ok);
    EXPECT_EQ(b.Capacity(), c.capacityAfter);
    EXPECT_EQ(b.Size(), c.sizeAfter);
    EXPECT_EQ(Bytes(b), expected);
}

// Growth is added to the present capacity in whole steps, and not at all while there is room. A
// full buffer of 50 that takes 250 more needs three steps of 100 and ends at 350, not 300.
INSTANTIATE_TEST_SUITE_P(Cases, ByteBufferInsert,
    testing::Values(InsertCase{ "AtEndOfFullBufferGrowsOneStep", 100, 50, 50, 50, 1, true, 150, 51 },
        InsertCase{ "InsideFullBufferGrowsWholeSteps", 100, 50, 50, 10, 250, true, 350, 300 },
        InsertCase{ "InsideWithRoomKeepsCapacity", 100, 50, 60, 0, 10, true, 60, 60 },
        InsertCase{ "AppendCrossingStepsGrowsToCover", 100, 50, 50, 50, 250, true, 350, 300 },
        InsertCase{ "BeyondEndFillsGapWithZeros", 10, 5, 5, 8, 2, true, 15, 10 },
        InsertCase{ "ZeroCountFails", 100, 50, 50, 10, 0, false, 50, 50 },
        InsertCase{ "NegativePositionFails", 100, 50, 50, -1, 5, false, 50, 50 },
        InsertCase{ "IntoEmptyBuffer", 100, 0, 0, 0, 3, true, 100, 3 }),
    [](const auto& info) { return info.param.name; });

TEST(ByteBuffer, FailedInsertLeavesBufferAsItWas)
{
    for (std::int32_t pos : { 10, 50 }) {
        ByteBuffer b = Filled(100, 50, 50);
        const std::uint8_t* block = b.Data();
        const std::vector<std::uint8_t> before = Bytes(b);
        const std::uint8_t src[200] = {};
        // Filled needs its own allocation to succeed, so the failure starts after it.
        AllocationFailureScope fail;
        EXPECT_FALSE(b.InsertAt(pos, src, 0, 200));
        // The same address shows that the old block was neither replaced nor moved.
        EXPECT_EQ(b.Data(), block);
        EXPECT_EQ(b.Capacity(), 50);
        EXPECT_EQ(Bytes(b), before);
    }
}

struct RemoveCase {
    const char* name;
    std::int32_t pos, count;
    bool ok;
    std::vector<std::uint8_t> after;
};

class ByteBufferRemove : public testing::TestWithParam<RemoveCase> { };

TEST_P(ByteBufferRemove, Contents)
{
    const RemoveCase& c = GetParam();
    ByteBuffer b = Filled(100, 6, 10);
    EXPECT_EQ(b.RemoveAt(c.pos, c.count), c.ok);
    EXPECT_EQ(Bytes(b), c.after);
    // The room is kept after a removal, even when all bytes go.
    EXPECT_EQ(b.Capacity(), 10);
}

// A count running past the end is cut to what is there, but a position at the end fails, as does a
// count of zero.
INSTANTIATE_TEST_SUITE_P(Cases, ByteBufferRemove,
    testing::Values(RemoveCase{ "Middle", 1, 2, true, { 0, 3, 4, 5 } },
        RemoveCase{ "ExactTail", 4, 2, true, { 0, 1, 2, 3 } },
        RemoveCase{ "CountPastEndCutsAtPos", 2, 100, true, { 0, 1 } }, RemoveCase{ "All", 0, 6, true, {} },
        RemoveCase{ "AtEndPositionFails", 6, 1, false, { 0, 1, 2, 3, 4, 5 } },
        RemoveCase{ "NegativeFails", -1, 1, false, { 0, 1, 2, 3, 4, 5 } },
        RemoveCase{ "ZeroCountFails", 0, 0, false, { 0, 1, 2, 3, 4, 5 } }),
    [](const auto& info) { return info.param.name; });

struct ReplaceCase {
    const char* name;
    std::int32_t pos, oldCount, newCount;
    std::vector<std::uint8_t> after; // new bytes are 0xA0, 0xA1, ...
};

class ByteBufferReplace : public testing::TestWithParam<ReplaceCase> { };

TEST_P(ByteBufferReplace, Contents)
{
    const ReplaceCase& c = GetParam();
    ByteBuffer b = Filled(4, 6, 6);
    const std::vector<std::uint8_t> src = Sequence(0xA0, 8);
    EXPECT_TRUE(b.Replace(c.pos, c.oldCount, src.data(), c.newCount));
    EXPECT_EQ(Bytes(b), c.after);
    EXPECT_LE(b.Size(), b.Capacity());
}

// Either count may be zero here, unlike in InsertAt and RemoveAt: no old bytes makes it an insert,
// no new ones a removal.
INSTANTIATE_TEST_SUITE_P(Cases, ByteBufferReplace,
    testing::Values(ReplaceCase{ "SameLength", 1, 2, 2, { 0, 0xA0, 0xA1, 3, 4, 5 } },
        ReplaceCase{ "Longer", 1, 1, 3, { 0, 0xA0, 0xA1, 0xA2, 2, 3, 4, 5 } },
        ReplaceCase{ "Shorter", 1, 3, 1, { 0, 0xA0, 4, 5 } },
        ReplaceCase{ "ToNothing", 0, 2, 0, { 2, 3, 4, 5 } },
        ReplaceCase{ "AtEnd", 6, 0, 2, { 0, 1, 2, 3, 4, 5, 0xA0, 0xA1 } },
        // Old ranges that run past the data replace only what is there.
        ReplaceCase{ "OldRangePastEnd", 4, 5, 3, { 0, 1, 2, 3, 0xA0, 0xA1, 0xA2 } },
        ReplaceCase{ "OldRangePastEndShorter", 4, 5, 1, { 0, 1, 2, 3, 0xA0 } },
        ReplaceCase{ "AtEndWithOldCount", 6, 2, 3, { 0, 1, 2, 3, 4, 5, 0xA0, 0xA1, 0xA2 } }),
    [](const auto& info) { return info.param.name; });

TEST(ByteBuffer, ReplaceGrowsLikeInsert)
{
    ByteBuffer b = Filled(100, 50, 50);
    const std::vector<std::uint8_t> src(260, 1);
    EXPECT_TRUE(b.Replace(10, 10, src.data(), 260));
    EXPECT_EQ(b.Capacity(), 350); // room for 250 more, in whole steps
    EXPECT_EQ(b.Size(), 300);
}

TEST(ByteBuffer, SetCapacityAndSize)
{
    ByteBuffer b = Filled(100, 10, 10);
    EXPECT_FALSE(b.SetCapacity(-1));
    // Shrinking below the size cuts the contents, here from ten bytes to four.
    EXPECT_TRUE(b.SetCapacity(4));
    EXPECT_EQ(b.UpperBound(), 3);
    EXPECT_EQ(Bytes(b), (std::vector<std::uint8_t>{ 0, 1, 2, 3 }));
    EXPECT_FALSE(b.SetSize(5));
    EXPECT_EQ(b.Size(), 4);
    EXPECT_TRUE(b.SetSize(2));
    EXPECT_EQ(b.Size(), 2);
    EXPECT_TRUE(b.SetCapacity(0));
    EXPECT_EQ(b.Data(), nullptr);
    EXPECT_EQ(b.UpperBound(), -1);
}

TEST(ByteBuffer, ReserveMoreRoundsUpToSteps)
{
    ByteBuffer b(64);
    EXPECT_TRUE(b.ReserveMore(1));
    EXPECT_EQ(b.Capacity(), 64);
    // The amount comes on top of the present capacity, not of the size: 65 rounds up to two steps
    // of 64, though the 64 bytes already there are unused.
    EXPECT_TRUE(b.ReserveMore(65));
    EXPECT_EQ(b.Capacity(), 64 + 128);
    EXPECT_FALSE(b.ReserveMore(0));
}

TEST(ByteBuffer, SetAtGrow)
{
    ByteBuffer text(64);
    ASSERT_TRUE(text.AssignText(""));
    // The empty text has a capacity of 64, so index 64 is the first one outside the block and
    // takes another step.
    EXPECT_TRUE(text.SetAtGrow(text.Capacity(), 'x'));
    EXPECT_EQ(text.Capacity(), 128);
    EXPECT_EQ(text.UpperBound(), 64);
    EXPECT_EQ(text.Data()[63], 0); // bytes brought in without being written are zero

    ByteBuffer b(10);
    EXPECT_FALSE(b.SetAtGrow(-1, 1));
    // Index 25 needs 26 bytes, which takes three steps of 10.
    EXPECT_TRUE(b.SetAtGrow(25, 7));
    EXPECT_EQ(b.Capacity(), 30);
    EXPECT_EQ(b.Size(), 26);
    {
        AllocationFailureScope fail;
        // Index 30 is one past the block, so this call has to allocate; its failure leaves size
        // and capacity alone.
        EXPECT_FALSE(b.SetAtGrow(30, 1));
    }
    EXPECT_EQ(b.Size(), 26);
    EXPECT_EQ(b.Capacity(), 30);
}

TEST(ByteBuffer, AssignText)
{
    ByteBuffer b(64);
    ASSERT_TRUE(b.AssignText(""));
    EXPECT_EQ(b.UpperBound(), 0);
    EXPECT_EQ(b.Capacity(), 64);
    EXPECT_STREQ(b.Text(), "");

    const std::string hundred(100, 'a');
    ASSERT_TRUE(b.AssignText(hundred.c_str()));
    // The text takes 101 bytes with its terminator. The expected 192 is the old 64 plus 101
    // rounded up to 128.
    EXPECT_EQ(b.Capacity(), 192);
    EXPECT_EQ(b.UpperBound(), 100);
    EXPECT_EQ(b.Text(), hundred);

    AllocationFailureScope fail;
    // The former text is gone after this failure, unlike after a failed insert, but the terminator
    // is still in place.
    EXPECT_FALSE(b.AssignText("abc"));
    EXPECT_STREQ(b.Text(), ""); // still a valid, empty text
}

TEST(ByteBuffer, ResultsFitSignedThirtyTwoBits)
{
    ByteBuffer b = Filled(100, 1, 1);
    const std::uint8_t one = 1;
    // The end would be 0x7FFFFFFF + 1, which a signed 32-bit size cannot hold, so the request is
    // refused.
    EXPECT_FALSE(b.InsertAt(0x7FFFFFFF, &one, 0, 1));
    EXPECT_FALSE(b.SetAtGrow(0x7FFFFFFF, 1));
    // A size of INT32_MAX would leave no offset for the end-of-file position.
    EXPECT_FALSE(b.SetAtGrow(0x7FFFFFFE, 1));
    EXPECT_EQ(b.Size(), 1);
}
} // namespace tavix
