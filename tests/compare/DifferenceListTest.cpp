/*
 * Checks DifferenceList on three differences, one of each kind: a change, an insertion and a
 * removal. The lookups take an offset on either side, so the sample's B offsets drift from A's, by
 * 5 after the insertion and by -5 after the removal.
 */
#include "core/compare/DifferenceList.h"

#include <gtest/gtest.h>

namespace tavix {
namespace {
DifferenceList Sample()
{
    // Changed 10..11, an insertion at A 20 (B 20..24), a removal of A 40..49 (at B 45).
    const Difference items[] = { { 10, 2, 10, 2 }, { 20, 0, 20, 5 }, { 40, 10, 45, 0 } };
    DifferenceList list;
    list.Append(items, 3);
    return list;
}

TEST(DifferenceList, StepsToTheNextAndThePreviousOnEitherSide)
{
    const DifferenceList list = Sample();
    struct Case {
        std::int64_t offset;
        bool sideB;
        bool forward;
        std::optional<std::int64_t> index;
    };
    // The search is strict in both directions: from A 10 the next is the insertion at 20, and from
    // B 45 the previous is not the removal that starts there.
    const Case cases[] = { { 0, false, true, 0 }, { 10, false, true, 1 }, { 39, false, true, 2 },
        { 40, false, true, std::nullopt }, { 10, false, false, std::nullopt }, { 11, false, false, 0 },
        { 45, true, false, 1 }, { 46, true, false, 2 }, { 21, true, true, 2 } };
    for (const Case& c : cases)
        EXPECT_EQ(list.Next(c.offset, c.sideB, c.forward), c.index)
            << c.offset << " " << c.sideB << c.forward;
}

TEST(DifferenceList, FindsWhatMeetsAnOffsetAndDropsTheRest)
{
    DifferenceList list = Sample();
    EXPECT_EQ(list.FirstEndingAfter(11, false), 0);
    EXPECT_EQ(list.FirstEndingAfter(12, false), 1);
    EXPECT_EQ(list.FirstEndingAfter(20, false), 1); // the insertion at A 20
    EXPECT_EQ(list.FirstEndingAfter(24, true), 1);
    // Nothing ends after A 50, so the answer is the count, 3.
    EXPECT_EQ(list.FirstEndingAfter(50, false), 3);
    EXPECT_EQ(list.OtherSide(5, false), 5);
    EXPECT_EQ(list.OtherSide(11, false), 11);
    EXPECT_EQ(list.OtherSide(30, false), 35); // past the insertion of 5
    EXPECT_EQ(list.OtherSide(22, true), 20); // inside it: where it stands in A
    EXPECT_EQ(list.OtherSide(45, false), 45); // inside the removal
    // Five bytes inserted and ten removed before it: 60 + 5 - 10 = 55.
    EXPECT_EQ(list.OtherSide(60, false), 55);
    EXPECT_EQ(list.OtherSide(55, true), 60);
    list.Truncate(1);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(DifferenceLine(list.At(0), true), "A 2 A 2\n");
    // Without alignment the line leaves out B's offset and length.
    EXPECT_EQ(DifferenceLine({ 0x10, 0, 0x10, 0x1F }, false), "10 1F\n");
}
} // namespace
} // namespace tavix
