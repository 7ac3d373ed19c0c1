/*
 * Reads real files into a ByteBuffer or a ByteStore and saves them back, by replacing the file or
 * by writing it in place, and checks both success and failure. Each test works in a temporary
 * folder; scope objects make a chosen file step, or memory, fail for as long as they live. The
 * fixtures build on one another: FileIO gives the folder and the helpers, InPlace adds a file with
 * known old contents and a folder for copies, and StoreSave adds the same bytes as a whole and a
 * fragmented store. After a failure the tests compare contents, folder listings and often the
 * inode with what was there before.
 */
#include "core/doc/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <list>
#include <random>
#include <string>
#include <vector>

#include "StoreFixture.h"
#include "core/base/Allocation.h"
#include "core/doc/ByteStore.h"
#include "support/TempFolder.h"

namespace tavix {
namespace {
// A store of one block holding `size` bytes from `bytes`.
ByteStore StoreOf(const void* bytes, std::size_t size)
{
    // A null pointer with size 0 is allowed, since null plus zero is defined and the range is then
    // empty. The tests save an empty file this way.
    const auto* b = static_cast<const std::uint8_t*>(bytes);
    return LoadedStore(std::vector<std::uint8_t>(b, b + size));
}
// Googletest makes a new fixture object for each test, so no files are shared between tests.
// Derived fixtures must run this SetUp before they call Path, which needs dir to be set.
class FileIO : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so no test builds paths on an
        // empty folder name, which would point at the root.
        ASSERT_FALSE(temp.Path().empty());
        dir = temp.Path();
    }

    // Only joins the names and creates nothing, so it also serves for files that must not exist
    // and for nested paths such as "cache/copies".
    std::string Path(const char* name) const { return dir + "/" + name; }
    std::string Write(const char* name, const std::string& bytes) const
    {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the path is handed to code that reads it.
        std::ofstream(Path(name), std::ios::binary) << bytes;
        return Path(name);
    }
    static std::string Read(const std::string& path)
    {
        // A file that cannot be opened also reads as "", so an empty result alone does not prove
        // that the file exists.
        std::ifstream in(path, std::ios::binary);
        return { std::istreambuf_iterator<char>(in), {} };
    }
    std::vector<std::string> Entries() const { return Entries(dir); }
    // Lists names without "." and "..", so a leftover temporary file shows up as an extra entry
    // and fails the comparison.
    static std::vector<std::string> Entries(const std::string& folder)
    {
        std::vector<std::string> names;
        DIR* d = ::opendir(folder.c_str());
        if (!d)
            return names; // a folder never made holds nothing
        while (dirent* e = ::readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                names.push_back(e->d_name);
        ::closedir(d);
        // readdir gives names in no set order; sorting lets the tests compare with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }
    static mode_t Mode(const std::string& path)
    {
        // Zeroed first, so a failed stat gives mode 0, which matches none of the expected
        // permissions, instead of stray stack bytes.
        struct stat st { };
        ::stat(path.c_str(), &st);
        // Drops the file type bits and keeps the permissions with the set-id and sticky bits: a
        // regular file's 0100640 becomes 0640.
        return st.st_mode & 07777;
    }
    // Tells the two ways of saving apart: writing in place keeps the inode, while renaming a new
    // file over the old one changes it.
    static ino_t Inode(const std::string& path)
    {
        struct stat st { };
        ::stat(path.c_str(), &st);
        return st.st_ino;
    }

    TempFolder temp{ "fileio" };
    std::string dir;
};

TEST_F(FileIO, ReadsTheWholeFileIntoABlockOfItsSize)
{
    // The length is given because the bytes start with a NUL, where a plain C string would end.
    const std::string path = Write("a.bin", std::string("\0\1\2abc", 6));
    ByteBuffer data(100);
    int error = -1;
    ASSERT_EQ(ReadWholeFile(path.c_str(), data, error), LoadResult::Ok);
    EXPECT_EQ(data.Size(), 6);
    EXPECT_EQ(data.Capacity(), 6);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data.Data()), 6), std::string("\0\1\2abc", 6));

    // An empty file gives no block.
    ASSERT_EQ(ReadWholeFile(Write("e", "").c_str(), data, error), LoadResult::Ok);
    EXPECT_EQ(data.Size(), 0);
    EXPECT_EQ(data.Data(), nullptr);
}

// The buffer starts with the single byte 7, and each failed read must leave that byte and the size
// of 1 alone. The checks at the end cover all three failures together.
TEST_F(FileIO, ReadFailuresLeaveTheBytes)
{
    ByteBuffer data(100);
    ASSERT_TRUE(data.SetAtGrow(0, 7));
    int error = 0;
    const std::string big = Path("sparse");
    const int fd = ::open(big.c_str(), O_CREAT | O_WRONLY, 0644);
    // Extends the new file to one byte past the limit without writing data, so the size check is
    // met without filling the disk where the file system supports holes.
    ASSERT_EQ(::ftruncate(fd, kMaxWholeRead + 1), 0);
    ::close(fd);
    EXPECT_EQ(ReadWholeFile(big.c_str(), data, error), LoadResult::TooLarge);

    const std::string small = Write("s", "abcdef");
    {
        AllocationFailureScope noMemory;
        EXPECT_EQ(ReadWholeFile(small.c_str(), data, error), LoadResult::NoMemory);
    }
    {
        // Offset 2 lies within the six bytes of the file, so the read fails partway and not at its
        // start.
        FileFailureScope readFails(FileStep::Read, EIO, 2);
        EXPECT_EQ(ReadWholeFile(small.c_str(), data, error), LoadResult::ReadFailed);
        EXPECT_EQ(error, EIO);
    }
    ASSERT_EQ(data.Size(), 1);
    EXPECT_EQ(data.Data()[0], 7);
}

TEST_F(FileIO, OpeningADocumentProvesTheFileOpensFirst)
{
    ByteStore store = LoadedStore(BytesOf("kept"));
    int error = 0;
    // A path that cannot be opened at the probe gives CannotOpen, while a failure at the later
    // read gives OpenFailed; the two results must stay distinct.
    EXPECT_EQ(LoadWholeFile(Path("missing").c_str(), store, error), LoadResult::CannotOpen);
    EXPECT_EQ(error, ENOENT);
    EXPECT_EQ(LoadWholeFile(dir.c_str(), store, error), LoadResult::CannotOpen);
    EXPECT_EQ(error, EISDIR);

    // A file gone between the probe and the read fails as an open.
    const std::string vanishing = Write("v", "abc");
    {
        // The hook runs after the probe has succeeded and removes the file, so the second open
        // finds nothing and reports ENOENT.
        BetweenOpensScope hook([&] { ::unlink(vanishing.c_str()); });
        EXPECT_EQ(LoadWholeFile(vanishing.c_str(), store, error), LoadResult::OpenFailed);
        EXPECT_EQ(error, ENOENT);
    }
    EXPECT_EQ(Text(store), "kept");
}

TEST_F(FileIO, LoadsAFileIntoAStoreOfOnePiece)
{
    const std::string path = Write("a.bin", std::string("\0\1\2abc", 6));
    ByteStore store;
    int error = -1;
    ASSERT_EQ(LoadWholeFile(path.c_str(), store, error), LoadResult::Ok);
    EXPECT_EQ(Text(store), std::string("\0\1\2abc", 6));
    EXPECT_EQ(store.PieceCount(), 1);
    ASSERT_EQ(LoadWholeFile(Write("e", "").c_str(), store, error), LoadResult::Ok);
    EXPECT_EQ(store.Size(), 0);

    // Every failure, the store's own included, leaves the bytes that were there.
    store = LoadedStore(BytesOf("kept"));
    EXPECT_EQ(LoadWholeFile(Path("missing").c_str(), store, error), LoadResult::CannotOpen);
    // Each value lets that many allocations succeed before the next one fails: with 1, the block
    // is obtained and the store's node is not. Whichever one fails, "kept" must survive.
    for (const long successes : { 0, 1, 2 }) {
        AllocationFailureScope noMemory(successes); // the block, the store's node, its sources
        EXPECT_EQ(LoadWholeFile(path.c_str(), store, error), LoadResult::NoMemory) << successes;
    }
    {
        FileFailureScope readFails(FileStep::Read, EIO, 2);
        EXPECT_EQ(LoadWholeFile(path.c_str(), store, error), LoadResult::ReadFailed);
    }
    EXPECT_EQ(Text(store), "kept");
    EXPECT_TRUE(store.Valid());
}

// Every command reads through ReadWholeFile: nothing but a regular file is
// read, so a pipe or a device never makes it wait, and a folder is refused.
TEST_F(FileIO, ReaderTakesOnlyRegularFiles)
{
    const std::string pipe = Path("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    // On Linux, opening a pipe for reading and writing does not wait for another end, and it keeps
    // a reader present. A non-blocking open for writing alone would fail with ENXIO here.
    const int writer = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK); // a pipe with bytes waiting
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::write(writer, "abc", 3), 3);
    const std::string emptyPipe = Path("empty-pipe");
    ASSERT_EQ(::mkfifo(emptyPipe.c_str(), 0644), 0);
    // Each path would trap a plain reader differently: the first has bytes waiting, opening the
    // second normally waits for a writer, and /dev/zero never ends.
    for (const std::string& path : { pipe, emptyPipe, std::string("/dev/zero") }) {
        ByteBuffer data(100);
        ASSERT_TRUE(data.SetAtGrow(0, 7));
        int error = 0;
        EXPECT_EQ(ReadWholeFile(path.c_str(), data, error), LoadResult::Ok) << path;
        // Success replaces the earlier byte 7 with an empty result, unlike the failures further
        // down, which keep it.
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
        // The file itself is readable; only asking for its size fails, which has its own result,
        // separate from a failed open or read.
        FileFailureScope noSize(FileStep::Stat, EIO);
        EXPECT_EQ(ReadWholeFile(Write("s", "abc").c_str(), data, error), LoadResult::SizeFailed);
        EXPECT_EQ(error, EIO);
    }
    EXPECT_EQ(data.Size(), 1);
}

TEST_F(FileIO, SaveReplacesTheFileAndKeepsItsPermissions)
{
    const std::string path = Write("f", "old contents");
    // 0640 differs from the 0644 a new file would get under the common umask, so keeping it shows
    // that the mode was carried over from the replaced file.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    const std::string bytes = "new";
    ASSERT_EQ(SaveWholeFile(path.c_str(), StoreOf(bytes.data(), bytes.size())), 0);
    EXPECT_EQ(Read(path), "new");
    EXPECT_EQ(Mode(path), 0640u);
    EXPECT_EQ(Entries(), std::vector<std::string>{ "f" }); // no temporary file left

    // A new file gets the permissions the umask allows.
    const mode_t mask = ::umask(022);
    // A request for 0666 under mask 022 leaves 0644. The mask belongs to the whole process, so the
    // earlier value is put back after the save.
    ASSERT_EQ(SaveWholeFile(Path("n").c_str(), StoreOf(nullptr, 0)), 0);
    ::umask(mask);
    EXPECT_EQ(Mode(Path("n")), 0644u);
    EXPECT_EQ(Read(Path("n")), "");
}

TEST_F(FileIO, LongNamesAndPipes)
{
    // File names are commonly limited to 255 bytes, so a temporary name made of this one plus more
    // than five characters would be refused.
    const std::string name(250, 'n');
    ASSERT_EQ(SaveWholeFile(Path(name.c_str()).c_str(), StoreOf("ab", 2)), 0);
    EXPECT_EQ(Read(Path(name.c_str())), "ab");
    // A named pipe is no document: refused at once, the store untouched;
    // the reader of inserted files reads one as empty without waiting.
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0644), 0);
    EXPECT_EQ(SpecialFileAt(Path("pipe").c_str()), SpecialFile::Pipe);
    ByteStore store = LoadedStore(BytesOf("old"));
    int error = 0;
    EXPECT_EQ(LoadWholeFile(Path("pipe").c_str(), store, error), LoadResult::NotAFile);
    EXPECT_EQ(store.Size(), 3);
    ByteBuffer data(1);
    EXPECT_EQ(ReadWholeFile(Path("pipe").c_str(), data, error), LoadResult::Ok);
    EXPECT_EQ(data.Size(), 0);
}

TEST_F(FileIO, SaveThroughALinkReplacesTheFileItNames)
{
    const std::string target = Write("target", "old");
    ASSERT_EQ(::symlink(target.c_str(), Path("link").c_str()), 0);
    ASSERT_EQ(SaveWholeFile(Path("link").c_str(), StoreOf("xy", 2)), 0);
    EXPECT_EQ(Read(target), "xy");
    struct stat st { };
    // lstat looks at the link itself where stat would follow it. A rename onto the link's own path
    // would have left a regular file here.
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
        // Offset 4096 lies well inside the 100000 bytes, so the write fails with part of the new
        // contents already written. The scope ends with each pass, leaving the last check below
        // free of injected failures.
        FileFailureScope failing(c.step, c.error, 4096);
        EXPECT_EQ(SaveWholeFile(path.c_str(), StoreOf(data, bytes.size())), c.error);
        EXPECT_EQ(Read(path), "old contents");
        EXPECT_EQ(Entries(), std::vector<std::string>{ "f" });
    }
    EXPECT_EQ(SaveWholeFile(Path("no/such/folder").c_str(), StoreOf(data, 1)), ENOENT);
}

// Content made piece by piece holds what was made, whatever size was
// announced for it; a producer that fails leaves the old file.
TEST_F(FileIO, StreamedSaveHoldsWhatWasMade)
{
    const std::string path = Write("f", "old");
    // The producer passes on the sink's answer, and && stops it at the first piece that is
    // refused.
    const Producer pieces = [](const ContentSink& sink) { return sink("abc", 3) && sink("de", 2); };
    // The announced size is unknown (-1), exact (5) or far too large (100000). The file must hold
    // five bytes each time, so the announcement may not decide its final length.
    for (const std::int64_t size : { std::int64_t{ -1 }, std::int64_t{ 5 }, std::int64_t{ 100000 } }) {
        for (const bool flush : { false, true }) {
            ASSERT_EQ(SaveStreamedFile(path.c_str(), pieces, size, flush), 0);
            EXPECT_EQ(Read(path), "abcde") << size;
        }
    }
    // The sink takes all three announced bytes before the producer reports failure, so the byte
    // count alone cannot show that the content is complete. The producer's result decides, and its
    // failure is returned as ENOMEM.
    const Producer failing = [](const ContentSink& sink) { return sink("xyz", 3) && false; };
    EXPECT_EQ(SaveStreamedFile(path.c_str(), failing, 3, true), ENOMEM);
    EXPECT_EQ(Read(path), "abcde");
    EXPECT_EQ(Entries(), std::vector<std::string>{ "f" });
}

TEST_F(FileIO, ReadOnlyFileOrFolderIsNotReplaced)
{
    // Permission bits do not stop root, so the saves expected to fail below would succeed.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write anywhere";
    const std::string path = Write("f", "old");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    // The folder is still writable here, and renaming over a file needs only the folder's
    // permission. The refusal must therefore come from regard for the file's own mode.
    EXPECT_EQ(SaveWholeFile(path.c_str(), StoreOf("x", 1)), EACCES);
    EXPECT_EQ(Read(path), "old");
    ASSERT_EQ(::chmod(dir.c_str(), 0555), 0);
    EXPECT_EQ(SaveWholeFile(Path("g").c_str(), StoreOf("x", 1)), EACCES);
    ::chmod(dir.c_str(), 0755);
}
// Saving in place, for a folder that allows no temporary file: the seam
// makes the temporary file's creation fail as such a folder would.
class InPlace : public FileIO {
protected:
    // The file starts with the 70007 bytes of old, and its inode is recorded so that tests can
    // tell whether a save wrote this very file.
    void SetUp() override
    {
        FileIO::SetUp();
        copies = Path("cache/copies"); // made by the first save in place
        path = Write("f", old);
        ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
        inode = Inode(path);
    }
    SaveResult Save(const std::string& bytes, const std::string& copyFolder) const
    {
        return SaveWholeFileOrInPlace(path.c_str(), StoreOf(bytes.data(), bytes.size()), copyFolder.c_str());
    }
    SaveResult Save(const std::string& bytes) const { return Save(bytes, copies); }

    // Larger than one piece of the copy, so that copying loops.
    const std::string old = std::string(70000, 'o') + "old end";
    std::string copies, path;
    ino_t inode = 0;
};

TEST_F(InPlace, WritesTheFileItselfAndRemovesTheCopy)
{
    // Stays active for the whole test, so the saves that restore old between rounds are done in
    // place as well.
    FileFailureScope noTemporary(FileStep::CreateTemp, EACCES);
    // Starting from 70007 bytes, the new contents are shorter (3), longer (150000), equally long
    // and empty, so the file has to shrink, grow and keep its length.
    for (const std::string& bytes :
        { std::string("new"), std::string(150000, 'n'), std::string(old.size(), 'm'), std::string() }) {
        const SaveResult result = Save(bytes);
        EXPECT_EQ(result.error, 0) << bytes.size();
        EXPECT_TRUE(Read(path) == bytes);
        EXPECT_EQ(Inode(path), inode); // the same file, not a new one
        EXPECT_EQ(Mode(path), 0640u);
        EXPECT_EQ(Entries(copies), std::vector<std::string>{});
        ASSERT_EQ(Save(old).error, 0);
    }
    // The folder for copies remains once made, but nothing may be left in it or beside the file.
    EXPECT_EQ(Entries(), (std::vector<std::string>{ "cache", "f" }));
}

TEST_F(InPlace, OnlyAFolderThatRefusesTheTemporaryFileLeadsThere)
{
    // These three errors mean that the folder refuses new files, though the file itself may still
    // be writable.
    for (const int error : { EACCES, EPERM, EROFS }) {
        FileFailureScope noTemporary(FileStep::CreateTemp, error);
        EXPECT_EQ(Save("new").error, 0) << error;
        EXPECT_EQ(Read(path), "new");
        ASSERT_EQ(Save(old).error, 0);
    }
    // Other failures, no copy folder, a file that is not there, or the plain
    // atomic save: the failure stands.
    for (const int error : { ENOSPC, EMFILE, EIO }) {
        FileFailureScope noTemporary(FileStep::CreateTemp, error);
        EXPECT_EQ(Save("new").error, error);
    }
    FileFailureScope noTemporary(FileStep::CreateTemp, EACCES);
    EXPECT_EQ(Save("new", "").error, EACCES);
    EXPECT_EQ(SaveWholeFile(path.c_str(), StoreOf("new", 3)), EACCES);
    EXPECT_TRUE(Read(path) == old);
    // There is no existing file to write into, so the refusal is returned and nothing is created.
    EXPECT_EQ(SaveWholeFileOrInPlace(Path("new").c_str(), StoreOf(nullptr, 0), copies.c_str()).error, EACCES);
    EXPECT_EQ(Entries(), (std::vector<std::string>{ "cache", "f" }));
    EXPECT_EQ(Entries(copies), std::vector<std::string>{});
}

// One failure to inject, in the order of FileFailureScope's arguments; a case may need several at
// once.
struct Injected {
    FileStep step;
    int error;
    std::int64_t afterBytes;
};

TEST_F(InPlace, FailuresPutTheOldContentsBack)
{
    const std::string longer(150000, 'n'), shorter = "new";
    struct Case {
        const char* name;
        // A reference to longer or shorter, both of which outlive the table.
        const std::string& bytes;
        std::vector<Injected> failures;
        int error;
        // Expected when the old contents could not be copied first; the file must then be
        // untouched.
        bool noCopy = false;
        bool kept = false; // the old contents stay in the copy alone
    };
    // The longer contents grow the file from 70007 to 150000 bytes and the shorter ones cut it to
    // 3, so Resize fails in both directions. In the last two cases Restore fails too, and the
    // reported error must still be the first one: ENOSPC, not the EIO of putting back.
    const Case cases[] = {
        { "copy", longer, { { FileStep::Copy, ENOSPC, 0 } }, ENOSPC, true },
        { "extend", longer, { { FileStep::Resize, ENOSPC, 0 } }, ENOSPC },
        { "write", longer, { { FileStep::Write, EIO, 3 } }, EIO },
        { "write, shorter", shorter, { { FileStep::Write, EIO, 1 } }, EIO },
        { "cut", shorter, { { FileStep::Resize, EIO, 0 } }, EIO },
        { "flush", longer, { { FileStep::Sync, EIO, 0 } }, EIO },
        { "put back", longer, { { FileStep::Write, ENOSPC, 3 }, { FileStep::Restore, EIO, 0 } }, ENOSPC,
            false, true },
        { "put back, shorter", shorter, { { FileStep::Resize, EIO, 0 }, { FileStep::Restore, EIO, 100 } },
            EIO, false, true },
    };
    FileFailureScope noTemporary(FileStep::CreateTemp, EACCES);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveResult result;
        {
            // A list builds each scope in place and never moves it, whereas a growing vector would
            // have to. The enclosing block ends all the failures before the checks and the
            // restoring save below.
            std::list<FileFailureScope> failing;
            for (const Injected& f : c.failures)
                failing.emplace_back(f.step, f.error, f.afterBytes);
            result = Save(c.bytes);
        }
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(result.noCopy, c.noCopy);
        EXPECT_EQ(Inode(path), inode);
        if (c.kept) {
            ASSERT_FALSE(result.keptCopy.empty());
            // Searching backwards from position 0 can match only at the start, so this tests that
            // the kept copy lies in the folder for copies.
            EXPECT_EQ(result.keptCopy.rfind(copies + "/", 0), 0u) << result.keptCopy;
            EXPECT_TRUE(Read(result.keptCopy) == old);
            EXPECT_EQ(Mode(result.keptCopy), 0600u); // the user's bytes, for the user alone
            // Removing the copy and saving old again gives the next case the same start: an empty
            // folder for copies and the 70007 old bytes.
            ASSERT_EQ(::unlink(result.keptCopy.c_str()), 0);
            ASSERT_EQ(Save(old).error, 0);
        } else {
            EXPECT_EQ(result.keptCopy, "");
            EXPECT_TRUE(Read(path) == old);
        }
        EXPECT_EQ(Entries(copies), std::vector<std::string>{});
    }
    // A copy folder that cannot be made: the file is not touched.
    const std::string blocked = Write("plain", "x") + "/copies";
    // The folder for copies would lie under "plain", which is a regular file, so making it fails
    // with ENOTDIR.
    const SaveResult result = Save("new", blocked);
    EXPECT_EQ(result.error, ENOTDIR);
    EXPECT_TRUE(result.noCopy);
    EXPECT_TRUE(Read(path) == old);
}

// Saving a store: the same bytes in one piece or in thousands (each shorter
// than the failures' offsets below) give the same files, in place too.
class StoreSave : public InPlace {
protected:
    void SetUp() override
    {
        InPlace::SetUp();
        // The fixed seed gives the same bytes in every run, so a failure can be repeated.
        std::mt19937 random(5);
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(random() % 3 == 0 ? 0 : random());
        stores.push_back(LoadedStore(bytes));
        stores.push_back(FragmentedStore(bytes, 3000));
        // More than 4000 pieces for 150000 bytes means fewer than 38 bytes per piece on average,
        // so saving has to cross many piece boundaries.
        ASSERT_GT(stores.back().PieceCount(), 4000);
    }
    // Does no range check: pos + count must not exceed the 150000 bytes.
    std::string Expected(std::size_t pos, std::size_t count) const
    {
        return { bytes.begin() + static_cast<std::ptrdiff_t>(pos),
            bytes.begin() + static_cast<std::ptrdiff_t>(pos + count) };
    }

    std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(150000);
    std::vector<ByteStore> stores;
};

TEST_F(StoreSave, WritesTheStoresBytes)
{
    for (const ByteStore& store : stores) {
        SCOPED_TRACE(store.PieceCount());
        ASSERT_EQ(SaveWholeFile(path.c_str(), store), 0);
        EXPECT_TRUE(Read(path) == Expected(0, bytes.size()));
        struct Range {
            std::int64_t pos, count;
        };
        // The whole store, three bytes from the middle, the last byte alone, and an empty range
        // exactly at the end, which is valid.
        for (const Range r :
            { Range{ 0, 150000 }, Range{ 70001, 3 }, Range{ 149999, 1 }, Range{ 150000, 0 } }) {
            ASSERT_EQ(SaveWholeFile(Path("part").c_str(), store, r.pos, r.count), 0) << r.pos;
            EXPECT_TRUE(Read(Path("part"))
                == Expected(static_cast<std::size_t>(r.pos), static_cast<std::size_t>(r.count)))
                << r.pos;
        }
        // A range outside the data writes nothing.
        for (const Range r : { Range{ -1, 2 }, Range{ 149999, 2 }, Range{ 150001, 0 }, Range{ 0, -1 } })
            EXPECT_EQ(SaveWholeFile(Path("part").c_str(), store, r.pos, r.count), EINVAL) << r.pos;
        // The last valid range was empty and left the file empty, so it must still be so after the
        // refused ones. Among those, 149999 + 2 passes the end by one, and 150001 starts past it
        // even with a count of 0.
        EXPECT_EQ(Read(Path("part")), "");

        // Declared after the atomic saves, which need their temporary file, and ended with this
        // pass so that the next store can begin with them again.
        FileFailureScope noTemporary(FileStep::CreateTemp, EACCES);
        ASSERT_EQ(Save(old).error, 0);
        inode = Inode(path); // the atomic saves made a new file
        ASSERT_EQ(SaveWholeFileOrInPlace(path.c_str(), store, copies.c_str()).error, 0);
        EXPECT_TRUE(Read(path) == Expected(0, bytes.size()));
        EXPECT_EQ(Inode(path), inode);
    }
    EXPECT_EQ(Entries(), (std::vector<std::string>{ "cache", "f", "part" }));
    EXPECT_EQ(Entries(copies), std::vector<std::string>{});
}

TEST_F(StoreSave, FailuresLeaveTheFileAsItWas)
{
    for (const ByteStore& store : stores) {
        SCOPED_TRACE(store.PieceCount());
        for (const FileStep step : { FileStep::Write, FileStep::Sync, FileStep::Rename }) {
            FileFailureScope failing(step, EIO, 4096);
            EXPECT_EQ(SaveWholeFile(path.c_str(), store), EIO);
            // A part of the store must fail as the whole does; its 100000 bytes also reach past
            // offset 4096.
            EXPECT_EQ(SaveWholeFile(path.c_str(), store, 10, 100000), EIO);
            EXPECT_TRUE(Read(path) == old);
            EXPECT_EQ(Entries(), std::vector<std::string>{ "f" });
        }
    }
    // Set only after the atomic saves above, which must get as far as writing, flushing and
    // renaming.
    FileFailureScope noTemporary(FileStep::CreateTemp, EACCES);
    for (const ByteStore& store : stores) {
        SCOPED_TRACE(store.PieceCount());
        // Saving in place has no rename; changing the file's length takes its place among the
        // failing steps.
        for (const FileStep step : { FileStep::Write, FileStep::Resize, FileStep::Sync }) {
            // Putting the old contents back counts as FileStep::Restore, which is not made to fail
            // here. It therefore succeeds while this scope is still active, and no copy is kept.
            FileFailureScope failing(step, ENOSPC, 4096);
            const SaveResult result = SaveWholeFileOrInPlace(path.c_str(), store, copies.c_str());
            EXPECT_EQ(result.error, ENOSPC);
            EXPECT_EQ(result.keptCopy, "");
            EXPECT_TRUE(Read(path) == old);
            EXPECT_EQ(Inode(path), inode);
            EXPECT_EQ(Entries(copies), std::vector<std::string>{});
        }
    }
}
} // namespace
} // namespace tavix
