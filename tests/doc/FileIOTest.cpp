#include "doc/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "doc/Allocation.h"

namespace {
class FileIO : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/tavix-fileio-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { (void)std::system(("rm -rf '" + dir + "'").c_str()); }

    std::string Path(const char* name) const { return dir + "/" + name; }
    std::string Write(const char* name, const std::string& bytes) const
    {
        std::ofstream(Path(name), std::ios::binary) << bytes;
        return Path(name);
    }
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return { std::istreambuf_iterator<char>(in), {} };
    }
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        DIR* d = ::opendir(dir.c_str());
        while (dirent* e = ::readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                names.push_back(e->d_name);
        ::closedir(d);
        return names;
    }
    static mode_t Mode(const std::string& path)
    {
        struct stat st { };
        ::stat(path.c_str(), &st);
        return st.st_mode & 07777;
    }

    std::string dir;
};

TEST_F(FileIO, LoadsTheWholeFileIntoABlockOfItsSize)
{
    const std::string path = Write("a.bin", std::string("\0\1\2abc", 6));
    ByteBuffer data(100);
    int error = -1;
    ASSERT_EQ(LoadWholeFile(path.c_str(), data, error), LoadResult::Ok);
    EXPECT_EQ(data.Size(), 6);
    EXPECT_EQ(data.capacity, 6);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data.data), 6), std::string("\0\1\2abc", 6));
}

TEST_F(FileIO, EmptyFileGivesNoBlock)
{
    ByteBuffer data(100);
    ASSERT_TRUE(data.SetAtGrow(3, 1));
    int error = 0;
    ASSERT_EQ(LoadWholeFile(Write("e", "").c_str(), data, error), LoadResult::Ok);
    EXPECT_EQ(data.Size(), 0);
    EXPECT_EQ(data.data, nullptr);
}

TEST_F(FileIO, FailuresAndWhatTheyLeave)
{
    ByteBuffer data(100);
    ASSERT_TRUE(data.SetAtGrow(0, 7));
    int error = 0;
    EXPECT_EQ(LoadWholeFile(Path("missing").c_str(), data, error), LoadResult::CannotOpen);
    EXPECT_EQ(error, ENOENT);
    EXPECT_EQ(LoadWholeFile(dir.c_str(), data, error), LoadResult::CannotOpen);
    EXPECT_EQ(error, EISDIR);
    EXPECT_EQ(data.Size(), 1); // untouched by a failed open

    const std::string vanishing = Write("v", "abc");
    {
        BetweenOpensScope hook([&] { ::unlink(vanishing.c_str()); });
        EXPECT_EQ(LoadWholeFile(vanishing.c_str(), data, error), LoadResult::OpenFailed);
        EXPECT_EQ(error, ENOENT);
        EXPECT_EQ(data.Size(), 1);
    }

    const std::string big = Path("sparse");
    const int fd = ::open(big.c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_EQ(::ftruncate(fd, kMaxFileSize + 1), 0);
    ::close(fd);
    EXPECT_EQ(LoadWholeFile(big.c_str(), data, error), LoadResult::TooLarge);
    EXPECT_EQ(data.Size(), 1);

    const std::string small = Write("s", "abcdef");
    {
        AllocationFailureScope noMemory;
        EXPECT_EQ(LoadWholeFile(small.c_str(), data, error), LoadResult::NoMemory);
    }
    EXPECT_EQ(data.Size(), 1);
    {
        FileFailureScope readFails(FileStep::Read, EIO, 2);
        EXPECT_EQ(LoadWholeFile(small.c_str(), data, error), LoadResult::ReadFailed);
        EXPECT_EQ(error, EIO);
    }
    // Every failure leaves the bytes that were there.
    ASSERT_EQ(data.Size(), 1);
    EXPECT_EQ(data.data[0], 7);
}

// Every command reads through ReadWholeFile: nothing but a regular file is
// read, so a pipe or a device never makes it wait, and a folder is refused.
TEST_F(FileIO, ReaderTakesOnlyRegularFiles)
{
    const std::string pipe = Path("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const int writer = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK); // a pipe with bytes waiting
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::write(writer, "abc", 3), 3);
    const std::string emptyPipe = Path("empty-pipe");
    ASSERT_EQ(::mkfifo(emptyPipe.c_str(), 0644), 0);
    for (const std::string& path : { pipe, emptyPipe, std::string("/dev/zero") }) {
        ByteBuffer data(100);
        ASSERT_TRUE(data.SetAtGrow(0, 7));
        int error = 0;
        EXPECT_EQ(ReadWholeFile(path.c_str(), data, error), LoadResult::Ok) << path;
        EXPECT_EQ(data.Size(), 0) << path;
    }
    ::close(writer);

    ByteBuffer data(100);
    ASSERT_TRUE(data.SetAtGrow(0, 7));
    int error = 0;
    EXPECT_EQ(ReadWholeFile(dir.c_str(), data, error), LoadResult::OpenFailed);
    EXPECT_EQ(error, EISDIR);
    EXPECT_EQ(ReadWholeFile(Path("missing").c_str(), data, error), LoadResult::OpenFailed);
    EXPECT_EQ(error, ENOENT);
    {
        FileFailureScope noSize(FileStep::Stat, EIO);
        EXPECT_EQ(ReadWholeFile(Write("s", "abc").c_str(), data, error), LoadResult::SizeFailed);
        EXPECT_EQ(error, EIO);
    }
    EXPECT_EQ(data.Size(), 1);
}

TEST_F(FileIO, SaveReplacesTheFileAndKeepsItsPermissions)
{
    const std::string path = Write("f", "old contents");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    const std::string bytes = "new";
    ASSERT_EQ(
        SaveWholeFile(path.c_str(), reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
    EXPECT_EQ(Read(path), "new");
    EXPECT_EQ(Mode(path), 0640u);
    EXPECT_EQ(Entries(), std::vector<std::string>{ "f" }); // no temporary file left

    // A new file gets the permissions the umask allows.
    const mode_t mask = ::umask(022);
    ASSERT_EQ(SaveWholeFile(Path("n").c_str(), nullptr, 0), 0);
    ::umask(mask);
    EXPECT_EQ(Mode(Path("n")), 0644u);
    EXPECT_EQ(Read(Path("n")), "");
}

TEST_F(FileIO, LongNamesAndPipes)
{
    const std::string name(250, 'n');
    ASSERT_EQ(SaveWholeFile(Path(name.c_str()).c_str(), reinterpret_cast<const std::uint8_t*>("ab"), 2), 0);
    EXPECT_EQ(Read(Path(name.c_str())), "ab");
    // A named pipe without a writer loads as empty at once.
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0644), 0);
    ByteBuffer data(100);
    int error = 0;
    EXPECT_EQ(LoadWholeFile(Path("pipe").c_str(), data, error), LoadResult::Ok);
    EXPECT_EQ(data.Size(), 0);
}

TEST_F(FileIO, SaveThroughALinkReplacesTheFileItNames)
{
    const std::string target = Write("target", "old");
    ASSERT_EQ(::symlink(target.c_str(), Path("link").c_str()), 0);
    ASSERT_EQ(SaveWholeFile(Path("link").c_str(), reinterpret_cast<const std::uint8_t*>("xy"), 2), 0);
    EXPECT_EQ(Read(target), "xy");
    struct stat st { };
    ASSERT_EQ(::lstat(Path("link").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST_F(FileIO, FailedSaveLeavesTheOldFile)
{
    const std::string path = Write("f", "old contents");
    const std::string bytes(100000, 'n');
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    struct Case {
        FileStep step;
        int error;
    };
    for (Case c :
        { Case{ FileStep::Write, ENOSPC }, Case{ FileStep::Sync, EIO }, Case{ FileStep::Rename, EXDEV } }) {
        FileFailureScope failing(c.step, c.error, 4096);
        EXPECT_EQ(SaveWholeFile(path.c_str(), data, bytes.size()), c.error);
        EXPECT_EQ(Read(path), "old contents");
        EXPECT_EQ(Entries(), std::vector<std::string>{ "f" });
    }
    EXPECT_EQ(SaveWholeFile(Path("no/such/folder").c_str(), data, 1), ENOENT);
}

TEST_F(FileIO, ReadOnlyFileOrFolderIsNotReplaced)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write anywhere";
    const std::string path = Write("f", "old");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    EXPECT_EQ(SaveWholeFile(path.c_str(), reinterpret_cast<const std::uint8_t*>("x"), 1), EACCES);
    EXPECT_EQ(Read(path), "old");
    ASSERT_EQ(::chmod(dir.c_str(), 0555), 0);
    EXPECT_EQ(SaveWholeFile(Path("g").c_str(), reinterpret_cast<const std::uint8_t*>("x"), 1), EACCES);
    ::chmod(dir.c_str(), 0755);
}
} // namespace
