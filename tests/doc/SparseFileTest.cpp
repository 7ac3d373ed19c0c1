/*
 * Checks that a file with holes reads, searches and saves correctly while its holes stay known as
 * holes. The fixture writes a mostly empty file to disk and keeps the same bytes in memory. The
 * tests open a store over that file and compare what it yields with the vector, or with offsets
 * worked out from the two data blocks. Where the file system reports no holes the tests are
 * skipped, since the expected hole lengths and disk use would not hold there.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/doc/ByteStore.h"
#include "core/doc/FileIO.h"
#include "core/platform/FileReader.h"
#include "core/search/SearchPattern.h"
#include "core/search/SearchStore.h"
#include "support/TempFolder.h"

namespace tavix {
namespace {
constexpr std::int64_t kMiB = std::int64_t{ 1 } << 20;
constexpr std::int64_t kSize = 8 * kMiB;
constexpr std::int64_t kBlock = 4096;

// An 8 MiB file that is all hole but a block of "DATA" at 2 MiB and one at
// its end; empty `bytes` when the folder's file system keeps no holes.
class SparseFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(folder.Path().empty());
        path = folder.Path() + "/sparse.img";
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        bytes.assign(static_cast<std::size_t>(kSize), 0);
        for (const std::int64_t at : { 2 * kMiB, kSize - kBlock }) {
            std::string block;
            // The four letters divide 4096 evenly, so 1024 repeats end exactly at the block size.
            // An overshoot would make the pwrite count below differ from kBlock.
            while (static_cast<std::int64_t>(block.size()) < kBlock)
                block += "DATA";
            ASSERT_EQ(::pwrite(fd, block.data(), block.size(), at), kBlock);
            std::copy(block.begin(), block.end(), bytes.begin() + at);
        }
        ASSERT_EQ(::ftruncate(fd, kSize), 0);
        // The file starts with a hole, so a file system that keeps holes answers 0. One that
        // doesn't treats the file as all data and answers with its end, 8 MiB.
        const bool holes = ::lseek(fd, 0, SEEK_HOLE) == 0;
        ::close(fd);
        // The skip returns from SetUp and keeps the test body from running, so the descriptor has
        // to be closed before it.
        if (!holes)
            GTEST_SKIP() << "the file system of /tmp keeps no holes";
    }

    // Counts the space allocated on disk, in units of 512 bytes, so holes add nothing to it,
    // unlike the file's length. Gives -1 when the file can't be examined.
    static std::int64_t DiskBytes(const std::string& file)
    {
        struct stat st { };
        return ::stat(file.c_str(), &st) == 0 ? static_cast<std::int64_t>(st.st_blocks) * 512 : -1;
    }
    ByteStore Open() const
    {
        ByteStore store;
        // An EXPECT because the ASSERT macros return without a value and can't be used in a
        // function that returns one.
        EXPECT_TRUE(ByteStore::FromFile(FileReader::Create(::open(path.c_str(), O_RDONLY), path), store));
        return store;
    }

    TempFolder folder{ "sparse" };
    std::string path;
    std::vector<std::uint8_t> bytes;
};

TEST_F(SparseFileTest, HolesAreKnownAndReadAsZerosWithoutAReadOfThem)
{
    const ByteStore store = Open();
    const FileReader& file = *store.File();
    EXPECT_TRUE(file.Sparse());
    // HoleAt gives the bytes left from the offset to the end of its hole, and 0 inside data.
    // DataAt is the same for data.
    EXPECT_EQ(file.HoleAt(0), 2 * kMiB);
    EXPECT_EQ(file.HoleAt(kMiB), kMiB);
    EXPECT_EQ(file.DataAt(kMiB), 0);
    EXPECT_EQ(file.HoleAt(2 * kMiB), 0);
    // Ten bytes into the block, 4086 of its 4096 bytes are left.
    EXPECT_EQ(file.DataAt(2 * kMiB + 10), kBlock - 10);
    // The hole between the two blocks: 8388608 - 4096 - (2097152 + 4096) = 6283264 bytes.
    EXPECT_EQ(file.HoleAt(2 * kMiB + kBlock), kSize - kBlock - (2 * kMiB + kBlock));
    EXPECT_EQ(file.DataAt(kSize - 1), 1);

    std::vector<std::uint8_t> read(bytes.size());
    ASSERT_TRUE(store.Read(0, kSize, read.data()));
    EXPECT_EQ(read, bytes);

    // Holes go to the zeros callback, data to the chunks, in order.
    std::int64_t data = 0, zeros = 0, at = 0;
    bool inOrder = true;
    // The range starts at offset 1, so it begins inside a hole and off a block boundary. `at`
    // counts from the start of the range, hence the 1 added when a chunk is compared.
    ASSERT_TRUE(store.ForEachChunkOrZeros(
        1, kSize - 1,
        [&](const std::uint8_t* chunk, std::size_t n) {
            inOrder = inOrder && std::equal(chunk, chunk + n, bytes.begin() + 1 + at);
            data += static_cast<std::int64_t>(n);
            at += static_cast<std::int64_t>(n);
            return true;
        },
        [&](std::int64_t n) {
            // Only a length arrives here, no bytes. `at` must still move on, or the next data
            // chunk would be compared at the wrong place.
            zeros += n;
            at += n;
            return true;
        }));
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(data, 2 * kBlock);
    // The first hole is one byte short because of the start at 1: 8388607 - 8192 = 8380415.
    EXPECT_EQ(zeros, kSize - 1 - 2 * kBlock);
}

// A save keeps the holes, of the file's own stretches and of zeros the
// document added, and the bytes are exactly the document's.
TEST_F(SparseFileTest, SavingKeepsHolesAsHoles)
{
    ByteStore store = Open();
    const std::uint8_t x = 'x', zero = 0;
    // The changed byte lies in the hole between the blocks. The insertion at 1 MiB then moves it
    // from 5 to 8 MiB, so `expected` has to be built in the same order.
    ASSERT_TRUE(store.Replace(5 * kMiB, 1, &x, 1));
    ASSERT_TRUE(store.InsertRepeated(kMiB, &zero, 1, 3 * kMiB));
    std::vector<std::uint8_t> expected = bytes;
    expected[5 * kMiB] = 'x';
    expected.insert(expected.begin() + kMiB, static_cast<std::size_t>(3 * kMiB), 0);

    const std::string saved = folder.Path() + "/saved.img";
    ASSERT_EQ(SaveWholeFile(saved.c_str(), store), 0);
    ByteStore back;
    int error = 0;
    ASSERT_EQ(LoadWholeFile(saved.c_str(), back, error), LoadResult::Ok);
    std::vector<std::uint8_t> read(expected.size());
    ASSERT_EQ(back.Size(), static_cast<std::int64_t>(expected.size()));
    ASSERT_TRUE(back.Read(0, back.Size(), read.data()));
    EXPECT_TRUE(read == expected);
    // The data blocks, the one changed byte's block and little more.
    EXPECT_LE(DiskBytes(saved), DiskBytes(path) + 2 * kBlock);
}

TEST_F(SparseFileTest, SearchesStepOverHolesAndFindWhatLiesAtTheirEdges)
{
    const ByteStore store = Open();
    SearchPattern pattern;
    // Two zeros from the end of a hole and the first two letters of a block, so a match starts two
    // bytes before the data.
    pattern.bytes = { 0, 0, 'D', 'A' };
    EXPECT_EQ(SearchStore(store, 0, pattern, true), 2 * kMiB - 2);
    // The start lies past the first match, so the next one is found before the last block.
    EXPECT_EQ(SearchStore(store, 2 * kMiB, pattern, true), kSize - kBlock - 2);
    // The opposite edge: the end of a block and one zero of the hole behind it.
    pattern.bytes = { 'T', 'A', 0 };
    std::int64_t count = 0;
    ASSERT_TRUE(CountMatches(store, pattern, &count));
    EXPECT_EQ(count, 1); // the last block ends the file
}
} // namespace
} // namespace tavix
