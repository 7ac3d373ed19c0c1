#include "core/compare/CompareBytes.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <random>

#include "compare/CompareFixture.h"
#include "core/platform/FileReader.h"
#include "doc/StoreFixture.h"
#include "support/TempFolder.h"

namespace tavix {
namespace {
// The differences as a plain loop over both byte sequences finds them.
std::vector<Difference> Expected(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    std::vector<Difference> out;
    const std::int64_t common = static_cast<std::int64_t>(std::min(a.size(), b.size()));
    for (std::int64_t i = 0; i < common; ++i) {
        if (a[i] == b[i])
            continue;
        if (!out.empty() && out.back().offsetA + out.back().lengthA == i) {
            ++out.back().lengthA;
            ++out.back().lengthB;
        } else {
            out.push_back({ i, 1, i, 1 });
        }
    }
    if (a.size() != b.size())
        out.push_back({ common, static_cast<std::int64_t>(a.size()) - common, common,
            static_cast<std::int64_t>(b.size()) - common });
    return out;
}

struct PairCase {
    const char* name;
    std::size_t sizeA;
    std::size_t sizeB;
    std::vector<std::int64_t> changed; // offsets whose byte B changes
};

void PrintTo(const PairCase& c, std::ostream* os)
{
    *os << c.name;
}

class CompareBytesPairs : public ::testing::TestWithParam<PairCase> { };

// Runs that meet the ends of the reads and the slices the workers take are
// joined across them; a store of many pieces compares as its bytes do.
TEST_P(CompareBytesPairs, FindsWhatAPlainLoopFinds)
{
    const PairCase& c = GetParam();
    std::mt19937 random(7);
    std::vector<std::uint8_t> a(c.sizeA);
    for (std::uint8_t& byte : a)
        byte = static_cast<std::uint8_t>(random() % 4 == 0 ? random() : 0);
    std::vector<std::uint8_t> b(
        a.begin(), a.begin() + static_cast<std::ptrdiff_t>(std::min(c.sizeA, c.sizeB)));
    b.resize(c.sizeB, 0x55);
    for (std::int64_t at : c.changed)
        b[static_cast<std::size_t>(at)] ^= 0xFF;
    for (const bool fragmented : { false, true }) {
        const ByteStore sa = fragmented ? FragmentedStore(a, 300) : LoadedStore(a);
        KeptDifferences kept;
        EXPECT_EQ(CompareBytes(sa, LoadedStore(b), 0, kept).end, CompareEnd::Done);
        EXPECT_EQ(kept.all, Expected(a, b)) << (fragmented ? "fragmented" : "loaded");
        EXPECT_TRUE(kept.inOrder);
        EXPECT_EQ(kept.lastDoneA, static_cast<std::int64_t>(c.sizeA));
    }
}

constexpr std::int64_t kMiB = 1 << 20;
INSTANTIATE_TEST_SUITE_P(Cases, CompareBytesPairs,
    ::testing::Values(PairCase{ "BothEmpty", 0, 0, {} }, PairCase{ "OneEmpty", 0, 5, {} },
        PairCase{ "Identical", 1000, 1000, {} }, PairCase{ "LongerByOne", 1000, 1001, { 999 } },
        PairCase{ "ShorterByOne", 1001, 1000, { 0 } },
        PairCase{ "AcrossReadAndSliceEnds", 9 * kMiB, 9 * kMiB,
            { 0, 1, 5, (256 << 10) - 1, 256 << 10, 4 * kMiB - 2, 4 * kMiB - 1, 4 * kMiB, 8 * kMiB - 1,
                8 * kMiB, 9 * kMiB - 1 } }),
    [](const auto& info) { return std::string(info.param.name); });

// Pieces both versions share are passed over without reading: here the
// file cannot be read at all, and only the bytes edits added differ.
TEST(CompareBytes, PassesOverSharedPiecesUnread)
{
    const std::vector<std::uint8_t> bytes(3 * kMiB, 7);
    ByteStore a;
    ASSERT_TRUE(StoreOnFile(bytes.data(), bytes.size(), a, 0));
    ByteStore b = a;
    const std::uint8_t one = 1, two = 2;
    ASSERT_TRUE(a.Replace(kMiB, 1, &one, 1));
    ASSERT_TRUE(b.Replace(kMiB, 1, &two, 1));
    KeptDifferences kept;
    EXPECT_EQ(CompareBytes(a, b, 0, kept).end, CompareEnd::Done);
    EXPECT_EQ(kept.all, (std::vector<Difference>{ { kMiB, 1, kMiB, 1 } }));

    KeptDifferences self;
    EXPECT_EQ(CompareBytes(a, a, 0, self).end, CompareEnd::Done);
    EXPECT_TRUE(self.all.empty());
}

// A range that cannot be read (here a file cut after it was opened, behind
// bytes an edit inserted) ends the compare there; what was found before it
// stays.
TEST(CompareBytes, EndsAtARangeThatCannotBeRead)
{
    std::vector<std::uint8_t> bytes(13 * kMiB, 1);
    ByteStore cut;
    ASSERT_TRUE(StoreOnFile(bytes.data(), 8 * kMiB, cut, 0));
    ASSERT_TRUE(cut.Insert(0, bytes.data(), 5 * kMiB));
    bytes[10] = 2;
    KeptDifferences kept;
    const CompareOutcome outcome = CompareBytes(LoadedStore(bytes), cut, 0, kept);
    EXPECT_EQ(outcome.end, CompareEnd::ReadFailed);
    EXPECT_TRUE(outcome.failedInB);
    EXPECT_EQ(outcome.failedAt, 5 * kMiB);
    EXPECT_EQ(kept.all, (std::vector<Difference>{ { 10, 1, 10, 1 } }));
}

TEST(CompareBytes, StopsWhenTheSinkOrTheFlagSays)
{
    std::vector<std::uint8_t> a(20 * kMiB, 0), b(20 * kMiB, 1);
    KeptDifferences kept;
    kept.stopAfter = 0;
    EXPECT_EQ(CompareBytes(LoadedStore(a), LoadedStore(b), 0, kept).end, CompareEnd::Stopped);
    EXPECT_EQ(kept.batches, 1);
    const std::atomic<bool> cancel{ true };
    KeptDifferences none;
    EXPECT_EQ(CompareBytes(LoadedStore(a), LoadedStore(b), 0, none, &cancel).end, CompareEnd::Stopped);
}

// Offsets past 4 GiB, in a sparse file two readers read: the pieces of the
// one file are shared between them, and the edited byte and the tail are
// read where they are.
TEST(CompareBytes, ComparesBeyondFourGiB)
{
    TempFolder dir("compare");
    const std::string path = dir.Path() + "/sparse";
    const std::int64_t size = (std::int64_t{ 5 } << 30) + 3;
    const int fd = ::open(path.c_str(), O_CREAT | O_RDWR, 0644);
    ASSERT_GE(fd, 0);
    if (::ftruncate(fd, size) != 0) {
        ::close(fd);
        GTEST_SKIP() << "no sparse file here";
    }
    ::close(fd);
    ByteStore a, b;
    ASSERT_TRUE(ByteStore::FromFile(FileReader::Create(::open(path.c_str(), O_RDONLY), path), a));
    ASSERT_TRUE(ByteStore::FromFile(FileReader::Create(::open(path.c_str(), O_RDONLY), path), b));
    const std::int64_t at = (std::int64_t{ 4 } << 30) + 17;
    const std::uint8_t x = 'x';
    ASSERT_TRUE(b.Replace(at, 1, &x, 1));
    ASSERT_TRUE(b.Insert(size, &x, 1));
    KeptDifferences kept;
    EXPECT_EQ(CompareBytes(a, b, 0, kept).end, CompareEnd::Done);
    EXPECT_EQ(kept.all, (std::vector<Difference>{ { at, 1, at, 1 }, { size, 0, size, 1 } }));
}

// The holes of two different sparse files are zeros against zeros, equal
// unread: two files of a tebibyte, one byte of data each in the middle,
// compare at once (the bytes of their holes would take minutes).
TEST(CompareBytes, PassesOverTheHolesOfTwoSparseFiles)
{
    TempFolder dir("compare");
    const std::int64_t size = std::int64_t{ 1 } << 40;
    const std::int64_t at = size / 2 + 5;
    ByteStore stores[2];
    for (int i = 0; i < 2; ++i) {
        const std::string path = dir.Path() + "/sparse" + std::to_string(i);
        const int fd = ::open(path.c_str(), O_CREAT | O_RDWR, 0644);
        ASSERT_GE(fd, 0);
        const char byte = static_cast<char>('a' + i);
        if (::ftruncate(fd, size) != 0 || ::pwrite(fd, &byte, 1, at) != 1) {
            ::close(fd);
            GTEST_SKIP() << "no sparse file of this size here";
        }
        ::close(fd);
        FileReader* file = FileReader::Create(::open(path.c_str(), O_RDONLY), path);
        ASSERT_TRUE(file);
        const bool sparse = file->Sparse();
        ASSERT_TRUE(ByteStore::FromFile(file, stores[i]));
        if (!sparse)
            GTEST_SKIP() << "holes are not told here";
    }
    KeptDifferences kept;
    EXPECT_EQ(CompareBytes(stores[0], stores[1], 0, kept).end, CompareEnd::Done);
    EXPECT_EQ(kept.all, (std::vector<Difference>{ { at, 1, at, 1 } }));
}
} // namespace
} // namespace tavix
