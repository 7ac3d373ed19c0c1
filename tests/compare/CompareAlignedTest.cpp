/*
 * Checks the compare that lines two versions up again after insertions and removals, and the gap
 * diff that finds a shortest script for short ranges. Most tests derive B from random bytes A
 * through a list of edits, which also yields the differences to expect. Results are judged in two
 * ways: the reported ranges must turn A into B, and their number, lengths or places must match the
 * edits. Fixed seeds make each run use the same bytes.
 */
#include "core/compare/CompareAligned.h"

#include <gtest/gtest.h>

#include <random>

#include "compare/CompareFixture.h"
#include "core/compare/GapDiff.h"
#include "doc/StoreFixture.h"

namespace tavix {
namespace {
std::vector<std::uint8_t> RandomBytes(std::size_t n, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<std::uint8_t> bytes(n);
    for (std::uint8_t& b : bytes)
        b = static_cast<std::uint8_t>(random());
    return bytes;
}

// Whether `diffs` turn `a` into `b`: between them both sides agree.
bool Rebuilds(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
    const std::vector<Difference>& diffs)
{
    // Both mark the end of the last difference in their version; what lies from there to the next
    // difference must be equal.
    std::int64_t pa = 0, pb = 0;
    const auto agree = [&](std::int64_t toA, std::int64_t toB) {
        // Equal bytes cover the same distance in both versions, so unequal distances mean that a
        // change was left out of the list.
        if (toA - pa != toB - pb || toA > static_cast<std::int64_t>(a.size()))
            return false;
        return std::equal(a.begin() + pa, a.begin() + toA, b.begin() + pb);
    };
    for (const Difference& d : diffs) {
        if (!agree(d.offsetA, d.offsetB))
            return false;
        pa = d.offsetA + d.lengthA;
        pb = d.offsetB + d.lengthB;
    }
    // The tail behind the last difference is checked as well; with no differences at all this
    // compares the two versions whole.
    return agree(static_cast<std::int64_t>(a.size()), static_cast<std::int64_t>(b.size()));
}

// One edit of B against A: `removed` bytes of A at `at` give way to
// `inserted` new bytes.
struct Edit {
    std::int64_t at;
    std::int64_t removed;
    std::int64_t inserted;
};

struct EditCase {
    const char* name;
    std::size_t size;
    std::vector<Edit> edits; // in order, far apart
};

void PrintTo(const EditCase& c, std::ostream* os)
{
    *os << c.name;
}

// B from A with the edits, and the differences that name them exactly.
std::vector<std::uint8_t> Apply(
    const std::vector<std::uint8_t>& a, const std::vector<Edit>& edits, std::vector<Difference>& expected)
{
    std::mt19937 random(99);
    std::vector<std::uint8_t> b;
    std::int64_t pa = 0;
    for (const Edit& e : edits) {
        b.insert(b.end(), a.begin() + pa, a.begin() + e.at);
        // The offset in B is the length built so far, which already includes the shifts of earlier
        // edits. One byte inserted at 1000 as the first edit gives { 1000, 0, 1000, 1 }.
        expected.push_back({ e.at, e.removed, static_cast<std::int64_t>(b.size()), e.inserted });
        for (std::int64_t i = 0; i < e.inserted; ++i)
            b.push_back(static_cast<std::uint8_t>(random()));
        pa = e.at + e.removed;
    }
    b.insert(b.end(), a.begin() + pa, a.end());
    return b;
}

class CompareAlignedEdits : public ::testing::TestWithParam<EditCase> { };

TEST_P(CompareAlignedEdits, FindsEveryEditExactly)
{
    const EditCase& c = GetParam();
    const std::vector<std::uint8_t> a = RandomBytes(c.size, 3);
    std::vector<Difference> expected;
    const std::vector<std::uint8_t> b = Apply(a, c.edits, expected);
    KeptDifferences kept;
    EXPECT_EQ(CompareAligned(LoadedStore(a), FragmentedStore(b, 50), 0, 0, kept).end, CompareEnd::Done);
    // This holds whichever of several equally good positions was reported, so it stays exact where
    // the offsets below are given some slack.
    EXPECT_TRUE(Rebuilds(a, b, kept.all));
    ASSERT_EQ(kept.all.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // An edit may show shifted where the bytes beside it repeat it.
        EXPECT_EQ(kept.all[i].lengthA, expected[i].lengthA) << i;
        EXPECT_EQ(kept.all[i].lengthB, expected[i].lengthB) << i;
        EXPECT_NEAR(kept.all[i].offsetA, expected[i].offsetA, 4) << i;
    }
    EXPECT_TRUE(kept.inOrder);
}

constexpr std::int64_t kKiB = 1024;
// The cases include edits at offset 0 and at the very end, where there are no equal bytes on one
// side to line up with. In the last case 5000 bytes go at 200 KiB and 20 come in 5100 bytes after
// that point, so just 100 equal bytes keep the two differences apart.
INSTANTIATE_TEST_SUITE_P(Cases, CompareAlignedEdits,
    ::testing::Values(EditCase{ "OneByteInserted", 300 * kKiB, { { 1000, 0, 1 } } },
        EditCase{ "OneByteChanged", 300 * kKiB, { { 5000, 1, 1 } } },
        EditCase{ "AtTheStartAndTheEnd", 300 * kKiB, { { 0, 10, 0 }, { 300 * kKiB - 7, 7, 0 } } },
        EditCase{ "AppendedBlock", 300 * kKiB, { { 300 * kKiB, 0, 40000 } } },
        EditCase{ "BlocksLargerThanTheWindows", 3000 * kKiB,
            { { 100 * kKiB, 0, 1200 * kKiB }, { 1500 * kKiB, 700 * kKiB, 0 }, { 2900 * kKiB, 3, 0 } } },
        EditCase{ "RemovedAndInsertedSideBySide", 600 * kKiB,
            { { 200 * kKiB, 5000, 0 }, { 200 * kKiB + 5100, 0, 20 } } }),
    [](const auto& info) { return std::string(info.param.name); });

// Many edits of every size: each is found, and the rest lines up again.
TEST(CompareAligned, ResynchronisesAfterEveryEdit)
{
    std::mt19937 random(5);
    const std::int64_t size = 8 << 20;
    std::vector<Edit> edits;
    // An edit is at most 2^14 = 16384 bytes long and the next starts at least 40000 later, so at
    // least 23616 untouched bytes lie between two edits. They never overlap, as Apply requires.
    for (std::int64_t at = 20000; at < size - 200000; at += 40000 + random() % 40000) {
        const std::int64_t length = std::int64_t{ 1 } << (random() % 15);
        edits.push_back(random() % 2 ? Edit{ at, length, 0 } : Edit{ at, 0, length });
    }
    const std::vector<std::uint8_t> a = RandomBytes(static_cast<std::size_t>(size), 4);
    std::vector<Difference> expected;
    const std::vector<std::uint8_t> b = Apply(a, edits, expected);
    KeptDifferences kept;
    EXPECT_EQ(CompareAligned(LoadedStore(a), LoadedStore(b), 0, 0, kept).end, CompareEnd::Done);
    EXPECT_TRUE(Rebuilds(a, b, kept.all));
    EXPECT_EQ(kept.all.size(), expected.size());
}

// A gap too unlike to diff is one replaced range; so are two files with
// nothing in common. Equal and empty versions need no range at all.
TEST(CompareAligned, ReportsUnlikeGapsAsReplaced)
{
    const std::vector<std::uint8_t> a = RandomBytes(500 * kKiB, 6);
    std::vector<std::uint8_t> b = a;
    const std::vector<std::uint8_t> other = RandomBytes(100 * kKiB, 7);
    // The block is written over, not inserted: both versions keep their 500 KiB and differ from
    // 200 to 300 KiB.
    std::copy(other.begin(), other.end(), b.begin() + 200 * kKiB);
    KeptDifferences kept;
    EXPECT_EQ(CompareAligned(LoadedStore(a), LoadedStore(b), 0, 0, kept).end, CompareEnd::Done);
    ASSERT_EQ(kept.all.size(), 1u);
    EXPECT_TRUE(Rebuilds(a, b, kept.all));
    // Random bytes at the edges of the block may happen to agree, which makes the range a few
    // bytes shorter.
    EXPECT_NEAR(kept.all[0].lengthA, 100 * kKiB, 4);

    KeptDifferences unlike;
    EXPECT_EQ(CompareAligned(LoadedStore(a), LoadedStore(other), 0, 0, unlike).end, CompareEnd::Done);
    EXPECT_EQ(unlike.all, (std::vector<Difference>{ { 0, 500 * kKiB, 0, 100 * kKiB } }));

    // A version compared with itself gives no difference; an empty one against a full one gives a
    // single insertion.
    for (const auto& [x, y, count] :
        { std::tuple{ a, a, 0u }, std::tuple{ std::vector<std::uint8_t>{}, a, 1u } }) {
        KeptDifferences few;
        EXPECT_EQ(CompareAligned(LoadedStore(x), LoadedStore(y), 0, 0, few).end, CompareEnd::Done);
        EXPECT_EQ(few.all.size(), count);
    }
}

// A range that cannot be read ends the compare; what was found stays.
TEST(CompareAligned, EndsAtARangeThatCannotBeRead)
{
    std::vector<std::uint8_t> bytes = RandomBytes(3 << 20, 8);
    ByteStore cut;
    ASSERT_TRUE(StoreOnFile(bytes.data(), 1 << 20, cut, 0));
    // The loaded 2 MiB go in front of the part that rests on the file, so B can be read up to
    // offset 2 MiB and fails there.
    ASSERT_TRUE(cut.Insert(0, bytes.data(), 2 << 20));
    // Changed only after B was built, so that A alone has the new value and one difference lies
    // well before the failure.
    bytes[10] ^= 1;
    KeptDifferences kept;
    const CompareOutcome outcome = CompareAligned(LoadedStore(bytes), cut, 0, 0, kept);
    EXPECT_EQ(outcome.end, CompareEnd::ReadFailed);
    EXPECT_TRUE(outcome.failedInB);
    EXPECT_EQ(outcome.failedAt, 2 << 20);
    EXPECT_EQ(kept.all, (std::vector<Difference>{ { 10, 1, 10, 1 } }));
}

struct GapCase {
    const char* x;
    const char* y;
    std::vector<Difference> diffs; // nothing: more edits than the bound
};

TEST(DiffGap, FindsTheShortestScript)
{
    // Turning q into this takes one insertion for each z and the removal of q, which is more than
    // kMaxGapEdits allows.
    const std::string far(kMaxGapEdits + 1, 'z');
    // In the third case a goes at offset 0, bcd agrees, and e at 4 in x gives way to X at 3 in y,
    // one lower because of the removed a.
    const std::vector<GapCase> cases = {
        { "abcd", "abXcd", { { 2, 0, 2, 1 } } },
        { "abcd", "abXd", { { 2, 1, 2, 1 } } },
        { "abcdef", "bcdXf", { { 0, 1, 0, 0 }, { 4, 1, 3, 1 } } },
        { "", "xy", { { 0, 0, 0, 2 } } },
        { "q", far.c_str(), {} },
    };
    for (const GapCase& c : cases) {
        const std::string x(c.x), y(c.y);
        std::vector<Difference> out;
        // 100 and 200 are where the gap starts in A and in B; the differences come back with them
        // added, while the table counts from the start of the gap.
        const bool found = DiffGap(reinterpret_cast<const std::uint8_t*>(x.data()),
            static_cast<std::int64_t>(x.size()), reinterpret_cast<const std::uint8_t*>(y.data()),
            static_cast<std::int64_t>(y.size()), 100, 200, out);
        EXPECT_EQ(found, !c.diffs.empty()) << c.x;
        std::vector<Difference> expected = c.diffs;
        for (Difference& d : expected) {
            d.offsetA += 100;
            d.offsetB += 200;
        }
        EXPECT_EQ(out, expected) << c.x << " / " << c.y;
    }
}
} // namespace
} // namespace tavix
