#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/doc/ByteStore.h"
#include "core/doc/FileCalls.h"
#include "core/doc/FileIO.h"
#include "core/doc/InPlaceSave.h"
#include "core/doc/Piece.h"
#include "core/platform/FileReader.h"
#include "support/TempFolder.h"

namespace tavix {
namespace {
// Files read on demand: what opening reads, reads of a file cut meanwhile,
// and saves that copy the unchanged stretches.
class OnDemand : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(temp.Path().empty());
        dir = temp.Path();
        path = dir + "/f";
        std::mt19937 random(3);
        for (auto& b : bytes)
            b = static_cast<char>(random());
        Write(path, bytes);
        FileReader::SetFaultHandler([this](const std::string& p, int error) {
            faults.push_back(p);
            faultError = error;
        });
    }
    void TearDown() override { FileReader::SetFaultHandler(nullptr); }
    static void Write(const std::string& to, const std::string& content)
    {
        std::ofstream(to, std::ios::binary) << content;
    }
    static std::string Read(const std::string& from)
    {
        std::ifstream in(from, std::ios::binary);
        return { std::istreambuf_iterator<char>(in), {} };
    }
    static std::string Text(const ByteStore& store)
    {
        std::string text(static_cast<std::size_t>(store.Size()), '\0');
        EXPECT_TRUE(store.Read(0, store.Size(), reinterpret_cast<std::uint8_t*>(text.data())));
        return text;
    }
    ByteStore Open(const std::string& from) const
    {
        const OnDemandThresholdScope onDemand(0);
        ByteStore store;
        int error = 0;
        EXPECT_EQ(LoadWholeFile(from.c_str(), store, error), LoadResult::Ok);
        EXPECT_NE(store.File(), nullptr);
        return store;
    }
    std::size_t FolderEntries() const
    {
        std::size_t n = 0;
        for (const std::string& name : { std::string("/f"), std::string("/g") })
            n += ::access((dir + name).c_str(), F_OK) == 0;
        return n;
    }

    TempFolder temp{ "ondemand" };
    std::string dir, path;
    // More blocks than the cache holds, and a part block at the end.
    std::string bytes = std::string(BlockCache::kBlockSize * (BlockCache::kBlockCount + 6) + 1234, '\0');
    std::vector<std::string> faults;
    int faultError = 0;
};

TEST_F(OnDemand, FilesAboveTheThresholdAreReadOnDemand)
{
    struct Case {
        std::int64_t size;
        bool onDemand;
    };
    // Sizes around 2^32 show up a size cut to 32 bits, where 4 GiB + 1 would turn into 1.
    constexpr std::int64_t k4GiB = std::int64_t{ 1 } << 32;
    // The threshold itself still loads whole; one byte more switches to reading on demand.
    for (const Case c : { Case{ 0, false }, Case{ kOnDemandThreshold, false },
             Case{ kOnDemandThreshold + 1, true }, Case{ kMaxWholeRead + 1, true }, Case{ k4GiB - 1, true },
             Case{ k4GiB, true }, Case{ k4GiB + 1, true } }) {
        const std::string sparse = dir + "/sparse";
        Write(sparse, "");
        // Growing the emptied file this way leaves a hole that reads as zeros, so even the 4 GiB
        // cases write no data.
        ASSERT_EQ(::truncate(sparse.c_str(), c.size), 0);
        ByteStore store;
        int error = 0;
        ASSERT_EQ(LoadWholeFile(sparse.c_str(), store, error), LoadResult::Ok) << c.size;
        EXPECT_EQ(store.Size(), c.size);
        EXPECT_EQ(store.File() != nullptr, c.onDemand) << c.size;
        EXPECT_EQ(store.PieceCount(), c.size > 0 ? 1 : 0);
        // For the empty file this asks for offset -1, which must give no value; otherwise it reads
        // the last byte of the hole.
        EXPECT_EQ(store.At(c.size - 1), c.size > 0 ? std::optional<std::uint8_t>(0) : std::nullopt);
    }
}

TEST_F(OnDemand, ReachesOffsetsPastTheLoadedBlocksLimit)
{
    // A sparse file of 3 TiB with bytes written past 2 TiB, where the
    // offset of a loaded piece would no longer fit.
    const std::string sparse = dir + "/sparse";
    const int fd = ::open(sparse.c_str(), O_CREAT | O_RDWR, 0644);
    ASSERT_GE(fd, 0);
    const std::int64_t size = (std::int64_t{ 3 } << 40) + 5;
    const std::int64_t at = (std::int64_t{ 2 } << 40) + 1;
    // Makes sure the offset really lies past the limit, or the test would prove nothing should the
    // limit be raised.
    ASSERT_GT(at, Piece::kMaxSourceSize);
    if (::ftruncate(fd, size) != 0) {
        ::close(fd);
        GTEST_SKIP() << "no file of 3 TiB here";
    }
    ASSERT_EQ(::pwrite(fd, "tavix", 5, at), 5);
    ByteStore store;
    ASSERT_TRUE(ByteStore::FromFile(FileReader::Create(fd, sparse), store));
    EXPECT_EQ(store.Size(), size);
    // Moves every later byte down by one, so the t written at file offset `at` is now at `at` - 1.
    ASSERT_TRUE(store.Remove(0, 1));
    // After the removal the v is at `at` + 1 and the i at `at` + 2, so the dash lands between
    // them.
    ASSERT_TRUE(store.Insert(at + 2, reinterpret_cast<const std::uint8_t*>("-"), 1));
    std::string around(8, '?');
    ASSERT_TRUE(store.Read(at - 2, 8, reinterpret_cast<std::uint8_t*>(around.data())));
    // The length is given because the text begins with a zero byte, which would otherwise end it
    // at once.
    EXPECT_EQ(around, std::string("\0tav-ix\0", 8));
    EXPECT_EQ(store.At(store.Size() - 1), 0);
    EXPECT_TRUE(store.Valid());
    // Removing the first byte only trims the file piece; the insertion then splits it in two
    // around the added dash.
    EXPECT_EQ(store.PieceCount(), 3);
}

// A walk that reads far reads runs past the block cache, then blocks for
// what is left of the file; the bytes are the file's either way.
TEST_F(OnDemand, AFarWalkReadsLargeRuns)
{
    const ByteStore store = Open(path);
    std::vector<std::size_t> lengths;
    std::string walked;
    ASSERT_TRUE(store.ForEachChunk(0, store.Size(), [&](const std::uint8_t* b, std::size_t n) {
        lengths.push_back(n);
        walked.append(reinterpret_cast<const char*>(b), n);
        return true;
    }));
    EXPECT_TRUE(walked == bytes);
    const auto runs = static_cast<std::size_t>(store.Size() / FileReader::kRunSize);
    ASSERT_GT(lengths.size(), runs);
    for (std::size_t i = 0; i < runs; ++i)
        EXPECT_EQ(lengths[i], static_cast<std::size_t>(FileReader::kRunSize));
    EXPECT_LE(lengths[runs], static_cast<std::size_t>(BlockCache::kBlockSize));
}

TEST_F(OnDemand, ReadsEveryByteOnAnyThread)
{
    const ByteStore store = Open(path);
    EXPECT_EQ(Text(store), bytes);
    std::atomic<int> wrong{ 0 };
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < 6; ++t) {
        threads.emplace_back([&, t] {
            std::mt19937 random(t);
            for (int i = 0; i < 400; ++i) {
                const auto pos = static_cast<std::int64_t>(random() % bytes.size());
                const std::int64_t count = std::min<std::int64_t>(random() % 200000, store.Size() - pos);
                std::string got;
                const auto collect = [&got](const std::uint8_t* b, std::size_t n) {
                    got.append(reinterpret_cast<const char*>(b), n);
                    return true;
                };
                const bool ok = t % 2
                    ? store.ForEachChunk(pos, count, collect)
                    : store.ForEachChunkBackward(pos, count, [&](const std::uint8_t* b, std::size_t n) {
                          got.insert(0, reinterpret_cast<const char*>(b), n);
                          return true;
                      });
                if (!ok
                    || got != bytes.substr(static_cast<std::size_t>(pos), static_cast<std::size_t>(count)))
                    ++wrong;
            }
        });
    }
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(faults.empty());
}
TEST_F(OnDemand, AFileCutWhileOpenFailsItsReadsAndIsReportedOnce)
{
    const ByteStore store = Open(path);
    std::uint8_t first[16];
    ASSERT_TRUE(store.Read(0, 16, first));
    ASSERT_EQ(::truncate(path.c_str(), BlockCache::kBlockSize), 0);
    const std::int64_t tail = store.Size() - 10;
    std::uint8_t out[10];
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(store.Read(tail, 10, out));
        EXPECT_EQ(store.At(tail), std::nullopt);
        EXPECT_FALSE(store.ForEachChunkBackward(
            0, store.Size(), [](const std::uint8_t*, std::size_t) { return true; }));
    }
    EXPECT_EQ(faults, std::vector<std::string>{ path });
    EXPECT_EQ(faultError, EIO);
    // What the file still holds may have been written anew meanwhile: it
    // is not read beside the bytes read before either.
    EXPECT_FALSE(store.Read(BlockCache::kBlockSize - 16, 16, first));

    // A save of it fails and leaves the target and the folder as they were.
    const std::string other = dir + "/g";
    Write(other, "kept");
    EXPECT_EQ(SaveWholeFile(other.c_str(), store), ESTALE);
    EXPECT_EQ(Read(other), "kept");
    EXPECT_EQ(FolderEntries(), 2u);
}

TEST_F(OnDemand, SavingCopiesTheFileAndOntoItselfWorks)
{
    ByteStore store = Open(path);
    // Taken before the edit, this copy keeps the original contents while both read the same file.
    const ByteStore opened = store;
    ASSERT_TRUE(store.Replace(300000, 1, reinterpret_cast<const std::uint8_t*>("!"), 1));
    std::string expected = bytes;
    expected[300000] = '!';
    const std::string other = dir + "/g";
    for (const bool kernel : { true, false }) {
        // Where the kernel cannot copy between the files, reads and writes do.
        std::optional<FileFailureScope> noKernelCopy;
        // The scope sits in an optional so that it can be skipped in the first round and still
        // last to the end of the second.
        if (!kernel)
            noKernelCopy.emplace(FileStep::KernelCopy, EXDEV);
        ASSERT_EQ(SaveWholeFile(other.c_str(), store), 0);
        EXPECT_TRUE(Read(other) == expected);
        // Saves only a range, given as start and length. The edited byte at 300000 comes out at
        // index 10.
        ASSERT_EQ(SaveWholeFile(other.c_str(), store, 299990, 700000), 0);
        EXPECT_TRUE(Read(other) == expected.substr(299990, 700000));
    }
    // Onto the file it reads: the old file stays readable until the rename.
    ASSERT_EQ(SaveWholeFile(path.c_str(), store), 0);
    EXPECT_TRUE(Read(path) == expected);
    // The rename gave the name to a new file; the unedited copy still reads the old one through
    // its open descriptor.
    EXPECT_TRUE(Text(opened) == bytes);
    EXPECT_TRUE(Text(Open(path)) == expected);
    EXPECT_TRUE(faults.empty());
}

TEST_F(OnDemand, AFileWrittenIntoWhileOpenIsNotSavedFrom)
{
    ByteStore store = Open(path);
    ASSERT_TRUE(store.Replace(70000, 1, reinterpret_cast<const std::uint8_t*>("!"), 1));
    const std::string other = dir + "/copy";
    // Saving works before the file is touched, so the refusals below come from the change alone.
    ASSERT_EQ(SaveWholeFile(other.c_str(), store), 0);
    const std::string saved = Read(other);
    // Another program writes into the file itself (not a new file renamed
    // over it): what was read before and what would be read now may differ.
    const int fd = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, "new", 3, 500000), 3);
    ::close(fd);
    struct stat st { };
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // Sets the modification time a second ahead, since a write soon after opening might otherwise
    // leave a time too close to tell apart.
    const struct timespec later[2] = { st.st_atim, { st.st_mtim.tv_sec + 1, st.st_mtim.tv_nsec } };
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), later, 0), 0);
    EXPECT_TRUE(SourceChangedInPlace(store));
    EXPECT_EQ(SaveWholeFile(other.c_str(), store), ESTALE);
    // Even a range that the foreign write did not touch is refused: the check covers the whole
    // file.
    EXPECT_EQ(SaveWholeFile(other.c_str(), store, 0, 10), ESTALE);
    const SaveResult result = SaveWholeFileOrInPlace(path.c_str(), store, "");
    EXPECT_EQ(result.error, ESTALE);
    EXPECT_TRUE(result.sourceChanged);
    EXPECT_EQ(Read(path).substr(500000, 3), "new");
    EXPECT_TRUE(Read(other) == saved);
}

// Another program writes the file anew in place: cut and written shorter
// (cp), or written at its size with its time set back (rsync -t). Nothing
// more is read, not even what was read before, and nothing is saved from it.
// (The document's watch asks at once, before a cached block is shown again.)
TEST_F(OnDemand, AFileRewrittenInPlaceReadsNothingMoreAndIsNotSaved)
{
    const struct {
        bool shorter;
        int fault;
    } cases[] = { { true, EIO }, { false, ESTALE } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shorter);
        Write(path, bytes);
        faults.clear();
        const ByteStore store = Open(path);
        std::uint8_t first[16];
        ASSERT_TRUE(store.Read(0, 16, first)); // the first block is cached
        struct stat before { };
        ASSERT_EQ(::stat(path.c_str(), &before), 0);
        if (c.shorter) {
            Write(path, bytes.substr(1000, 200000));
        } else {
            const int fd = ::open(path.c_str(), O_WRONLY);
            ASSERT_GE(fd, 0);
            ASSERT_EQ(::pwrite(fd, "new", 3, 5), 3);
            ::close(fd);
            const struct timespec back[2] = { before.st_atim, before.st_mtim };
            ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), back, 0), 0);
        }
        // A block read now sees the change: its new bytes are not handed
        // out, and from then on neither are the cached old ones.
        EXPECT_FALSE(store.Read(100000, 16, first));
        EXPECT_FALSE(store.Read(0, 16, first));
        EXPECT_TRUE(SourceChangedInPlace(store));
        EXPECT_EQ(faults, std::vector<std::string>{ path });
        EXPECT_EQ(faultError, c.fault);
        const std::string other = dir + "/g";
        EXPECT_EQ(SaveWholeFile(other.c_str(), store), ESTALE);
        EXPECT_EQ(::access(other.c_str(), F_OK), -1);
        EXPECT_TRUE(SaveWholeFileOrInPlace(path.c_str(), store, "").sourceChanged);
    }
}

TEST_F(OnDemand, AFullDiskLeavesTheFileAsItWas)
{
    ByteStore store = Open(path);
    ASSERT_TRUE(store.Replace(70000, 1, reinterpret_cast<const std::uint8_t*>("!"), 1));
    // Moves the failure from the very start of the writing to points further into it, when part of
    // the output already exists.
    for (const std::int64_t after : { std::int64_t{ 0 }, std::int64_t{ 4096 }, std::int64_t{ 100000 } }) {
        FileFailureScope full(FileStep::Write, ENOSPC, after);
        EXPECT_EQ(SaveWholeFile(path.c_str(), store), ENOSPC) << after;
        EXPECT_TRUE(Read(path) == bytes);
        EXPECT_EQ(FolderEntries(), 1u);
    }
}

TEST_F(OnDemand, AFileReadOnDemandIsNeverWrittenInPlace)
{
    const std::string copies = dir + "/copies";
    ByteStore store = Open(path);
    ASSERT_TRUE(store.Remove(0, 10));
    // Without a temporary file the save has to turn to writing in place, which is the path under
    // test.
    FileFailureScope noTemporary(FileStep::CreateTemp, EACCES);
    const SaveResult result = SaveWholeFileOrInPlace(path.c_str(), store, copies.c_str());
    // Writing in place would destroy bytes the store has yet to read: after the removal, file byte
    // 10 belongs at offset 0.
    EXPECT_EQ(result.error, ETXTBSY);
    EXPECT_TRUE(result.readOnDemand);
    EXPECT_TRUE(Read(path) == bytes);
    EXPECT_NE(::access(copies.c_str(), F_OK), 0); // not even a copy was made
    // Once nothing reads it, it is.
    store = ByteStore();
    ByteStore other;
    ASSERT_TRUE(other.Insert(0, reinterpret_cast<const std::uint8_t*>("new"), 3));
    // The temporary file is still refused here, so success means the file was written in place.
    // This store holds its bytes in memory and needs nothing from the file.
    EXPECT_EQ(SaveWholeFileOrInPlace(path.c_str(), other, copies.c_str()).error, 0);
    EXPECT_EQ(Read(path), "new");
}
} // namespace
} // namespace tavix
