/*
 * Tests of saving over an existing path, each in a temporary folder that holds one small file. A
 * store of bytes is saved either by a call that can only put a new file in the old one's place, or
 * by one that may also write into the old file. The tests then look at the path with plain system
 * calls, not through the store, and tell a replaced file from a rewritten one by its inode number.
 * Failure scopes, a second hard link, a pipe and a loop device bring about the cases where
 * replacing is not possible.
 */
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "StoreFixture.h"
#include "core/base/Progress.h"
#include "core/doc/ByteStore.h"
#include "core/doc/FileIO.h"
#include "core/platform/FileReader.h"
#include "support/LoopDevice.h"
#include "support/TempFolder.h"

namespace tavix {
namespace {
// What a save keeps of the file it replaces (owner, mode bits, attributes,
// other names), what it does not replace at all (special files), and what
// it leaves behind.
class SaveKeeps : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so no test works on paths built
        // from an empty folder name.
        ASSERT_FALSE(temp.Path().empty());
        dir = temp.Path();
        path = Path("f");
        Write(path, "old contents");
    }

    std::string Path(const std::string& name) const { return dir + "/" + name; }
    static void Write(const std::string& to, const std::string& bytes)
    {
        std::ofstream(to, std::ios::binary) << bytes;
    }
    static std::string Read(const std::string& from)
    {
        std::ifstream in(from, std::ios::binary);
        return { std::istreambuf_iterator<char>(in), {} };
    }
    // The result starts zeroed, so a path that cannot be read yields inode and mode 0 and fails
    // the comparisons that follow.
    static struct stat Stat(const std::string& p)
    {
        struct stat st { };
        ::stat(p.c_str(), &st);
        return st;
    }
    static std::string Attribute(const std::string& p, const char* name)
    {
        char value[256];
        const ssize_t n = ::getxattr(p.c_str(), name, value, sizeof value);
        return n < 0 ? "<none>" : std::string(value, static_cast<std::size_t>(n));
    }
    // Names that begin with a dot are listed as well, because the temporary files of a save do.
    // Sorting is needed since readdir promises no order.
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        DIR* d = ::opendir(dir.c_str());
        while (dirent* e = ::readdir(d))
            if (e->d_name[0] != '.' || (std::string(e->d_name) != "." && std::string(e->d_name) != ".."))
                names.push_back(e->d_name);
        ::closedir(d);
        std::sort(names.begin(), names.end());
        return names;
    }
    // Takes the save that may fall back to writing in place. Its copies go to "cache" inside the
    // test folder, so that name shows up in Entries once it has been made.
    SaveResult Save(const std::string& bytes) const
    {
        const std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
        return SaveWholeFileOrInPlace(path.c_str(), LoadedStore(data), Path("cache").c_str());
    }

    TempFolder temp{ "keeps" };
    std::string dir, path;
};

// An access list of the owner, one named user, the mask and the others, as
// the system stores it in its attribute.
std::string AccessList()
{
    std::string acl;
    // Puts the low byte first: put(2, 4) appends 02 00 00 00.
    auto put = [&acl](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            acl.push_back(static_cast<char>(v >> (8 * i)));
    };
    put(2, 4); // version
    // Each row is a tag, its permission bits and an id, written as 2, 2 and 4 bytes. Only the
    // named user has a real id, 1234; the other rows carry the value for no id. With the version
    // the list is 4 + 5 * 8 = 44 bytes.
    const std::uint32_t entries[][3] = { { 1, 6, 0xFFFFFFFF }, { 2, 4, 1234 }, { 4, 4, 0xFFFFFFFF },
        { 0x10, 6, 0xFFFFFFFF }, { 0x20, 4, 0xFFFFFFFF } };
    for (const auto& e : entries) {
        put(e[0], 2);
        put(e[1], 2);
        put(e[2], 4);
    }
    return acl;
}

TEST_F(SaveKeeps, TheNewFileKeepsOwnerModeBitsAttributesAndAccessList)
{
    const std::string acl = AccessList();
    ASSERT_EQ(::setxattr(path.c_str(), "user.origin", "camera", 6, 0), 0);
    // Not each file system takes access lists, so a refusal only drops the list comparison below.
    const bool aclSet = ::setxattr(path.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) == 0;
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(path.c_str(), 1234, 1234), 0);
    }
    // This has to follow the chown, which can clear the set-user and set-group bits. With an
    // access list present, the group digit 5 also replaces the mask 6 from AccessList, so the
    // expected list is read back afterwards.
    ASSERT_EQ(::chmod(path.c_str(), root ? 06754 : 02754), 0);
    const struct stat before = Stat(path);
    // The mode's group bits are the list's mask now.
    const std::string list = Attribute(path, "system.posix_acl_access");

    for (const bool atomicOnly : { false, true }) {
        SCOPED_TRACE(atomicOnly);
        // Taken anew on each pass, since the pass before has already put another file at this
        // path.
        const ino_t inode = Stat(path).st_ino;
        if (atomicOnly) {
            ASSERT_EQ(SaveWholeFile(path.c_str(), LoadedStore({ 'x' })), 0);
        } else {
            ASSERT_EQ(Save("new").error, 0);
        }
        const struct stat after = Stat(path);
        EXPECT_NE(after.st_ino, inode); // a new file, renamed over the old
        // 07777 covers the permission, set-id and sticky bits and leaves out the file type.
        EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_EQ(Attribute(path, "user.origin"), "camera");
        if (aclSet) {
            EXPECT_EQ(Attribute(path, "system.posix_acl_access"), list);
        }
    }
    EXPECT_EQ(Read(path), "x");
}

// Where a new file cannot be what the file is (another owner, attributes the
// system will not copy, a sticky folder that refuses the rename, other names
// that would keep the old bytes), the file is written in place.
TEST_F(SaveKeeps, WhatANewFileCannotKeepIsWrittenInPlace)
{
    // A case with a step makes that step of the save fail with the given error. The hard link
    // needs no made-up failure, as a real second name is created for it.
    const struct {
        const char* name;
        std::optional<FileStep> step;
        int error;
        bool link;
    } cases[] = {
        { "owner", FileStep::Owner, EPERM, false },
        { "attributes", FileStep::Attributes, EPERM, false },
        { "sticky folder", FileStep::Rename, EPERM, false },
        { "hard link", std::nullopt, 0, true },
    };
    ASSERT_EQ(::setxattr(path.c_str(), "user.origin", "camera", 6, 0), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // This truncates the existing file and keeps its inode, so the attribute set before the
        // loop is still there in each case.
        Write(path, "old contents");
        const std::string other = Path("other name");
        if (c.link) {
            ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);
        }
        const ino_t inode = Stat(path).st_ino;
        // Lives to the end of the pass, so the failure is in force during the save and gone before
        // the next case.
        std::optional<FileFailureScope> failure;
        if (c.step)
            failure.emplace(*c.step, c.error);
        const SaveResult result = Save("new bytes");
        EXPECT_EQ(result.error, 0);
        EXPECT_TRUE(result.keepsFile);
        EXPECT_EQ(Stat(path).st_ino, inode);
        EXPECT_EQ(Read(path), "new bytes");
        // The other name shows the new bytes only if the shared inode was written. It must be
        // unlinked before Entries is compared, or it would be listed there.
        if (c.link) {
            EXPECT_EQ(Read(other), "new bytes");
            EXPECT_EQ(Stat(path).st_nlink, 2u);
            ::unlink(other.c_str());
        }
        EXPECT_EQ(Attribute(path, "user.origin"), "camera");
        EXPECT_EQ(Entries(), (std::vector<std::string>{ "cache", "f" })); // no temporary, no copy left
    }
}

// The second name rules out a new file, and the store still takes " contents" from the very file
// that would be overwritten, so neither way of saving is left.
TEST_F(SaveKeeps, AFileReadOnDemandThatMustBeWrittenInPlaceIsRefused)
{
    const std::string other = Path("other name");
    ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);
    // With the threshold at 0 even these 12 bytes are read on demand.
    OnDemandThresholdScope onDemand(0);
    ByteStore store;
    int error = 0;
    ASSERT_EQ(LoadWholeFile(path.c_str(), store, error), LoadResult::Ok);
    ASSERT_NE(store.File(), nullptr);
    ASSERT_TRUE(store.Replace(0, 3, reinterpret_cast<const std::uint8_t*>("new"), 3));
    const SaveResult result = SaveWholeFileOrInPlace(path.c_str(), store, Path("cache").c_str());
    EXPECT_NE(result.error, 0);
    EXPECT_TRUE(result.readOnDemand);
    EXPECT_TRUE(result.keepsFile);
    EXPECT_EQ(Read(other), "old contents");
}

TEST_F(SaveKeeps, SpecialFilesAreNeitherOpenedNorReplaced)
{
    const std::string pipe = Path("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const struct {
        std::string path;
        SpecialFile kind;
    } cases[] = { { pipe, SpecialFile::Pipe }, { "/dev/null", SpecialFile::CharacterDevice } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(SpecialFileAt(c.path.c_str()), c.kind);
        // Starts with one byte, so the size check after the refused load shows that the store was
        // left alone.
        ByteStore store = LoadedStore({ 'a' });
        int error = 0;
        EXPECT_EQ(LoadWholeFile(c.path.c_str(), store, error), LoadResult::NotAFile);
        EXPECT_EQ(store.Size(), 1);
        const SaveResult result = SaveWholeFileOrInPlace(c.path.c_str(), store, Path("cache").c_str());
        EXPECT_EQ(result.special, c.kind);
        EXPECT_EQ(SaveWholeFile(c.path.c_str(), store), EINVAL);
        EXPECT_EQ(SpecialFileAt(c.path.c_str()), c.kind); // still what it was
    }
}

// Files under /proc report size 0 though they have content, so the loader cannot go by the
// reported size. The content ends up in memory, with no file behind the store.
TEST_F(SaveKeeps, FilesThatTellNoSizeAreReadToTheirEnd)
{
    ByteStore store;
    int error = 0;
    ASSERT_EQ(LoadWholeFile("/proc/self/status", store, error), LoadResult::Ok);
    EXPECT_EQ(store.File(), nullptr);
    std::string text(static_cast<std::size_t>(store.Size()), '\0');
    ASSERT_TRUE(store.Read(0, store.Size(), reinterpret_cast<std::uint8_t*>(text.data())));
    EXPECT_EQ(text.rfind("Name:", 0), 0u);
}

// A disk (here a loop device over a file of ours) is read on demand at the
// size the device tells, and saved in place where its bytes were
// overwritten; a change of its size or of where its bytes lie is refused.
TEST_F(SaveKeeps, ADiskIsReadOnDemandAndWrittenInPlaceOnly)
{
    const std::string image = Path("disk.img");
    Write(image, std::string(1 << 20, 'd'));
    // Declared before the stores, so it is destroyed after them and the device outlasts their use
    // of it.
    const LoopDevice loop(image);
    const std::string& disk = loop.Path();
    if (disk.empty())
        GTEST_SKIP() << "no loop device to be had";

    ByteStore store;
    int error = 0;
    ASSERT_EQ(LoadWholeFile(disk.c_str(), store, error), LoadResult::Ok);
    ASSERT_NE(store.File(), nullptr);
    EXPECT_TRUE(store.File()->IsDevice());
    EXPECT_EQ(store.Size(), 1 << 20);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>("new");
    // Opens the device afresh on each call, so the bytes do not come from the store under test.
    auto onDisk = [&disk](std::int64_t at) {
        std::ifstream in(disk, std::ios::binary);
        in.seekg(at);
        char got[3] = {};
        in.read(got, 3);
        return std::string(got, 3);
    };

    // One copy grows by a byte. The other gains a byte at the front and loses the last one: its
    // size is still 1048576, but what was at offset 0 now lies at 1.
    ByteStore longer = store, moved = store;
    ASSERT_TRUE(longer.Insert(5, bytes, 1));
    ASSERT_TRUE(moved.Insert(0, bytes, 1));
    ASSERT_TRUE(moved.Remove(moved.Size() - 1, 1));
    const std::string cache = Path("cache");
    EXPECT_TRUE(SaveWholeFileOrInPlace(disk.c_str(), longer, cache.c_str()).diskSize);
    EXPECT_TRUE(SaveWholeFileOrInPlace(disk.c_str(), moved, cache.c_str()).diskMoved);
    EXPECT_EQ(SaveWholeFile(disk.c_str(), store), EINVAL); // never replaced by a file
    EXPECT_EQ(onDisk(0), "ddd");

    // Three bytes replace three, so size and positions hold. The later check at 997 covers the
    // three bytes just before the change.
    ASSERT_TRUE(store.Replace(1000, 3, bytes, 3));
    const SaveResult saved = SaveWholeFileOrInPlace(disk.c_str(), store, cache.c_str());
    EXPECT_EQ(saved.error, 0);
    EXPECT_TRUE(saved.disk);
    EXPECT_EQ(onDisk(1000), "new");
    EXPECT_EQ(onDisk(997), "ddd");
    EXPECT_EQ(SpecialFileAt(disk.c_str()), SpecialFile::None);
    EXPECT_TRUE(S_ISBLK(Stat(disk).st_mode));
}

// A save removes the temporary files of this file that killed saves of
// this user left behind, and nothing else.
TEST_F(SaveKeeps, TemporaryFilesOfKilledSavesAreRemoved)
{
    // The child ends at once and is reaped, which yields the id of a process that no longer runs.
    // _exit keeps it from running the test program's exit handlers.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ASSERT_GT(child, 0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const std::string dead = std::to_string(child), alive = std::to_string(::getppid());
    const std::vector<std::string> stale = { ".f.tavix-" + dead + "-a1b2c3" };
    // Each name misses by one thing: a process that still runs, another file's name, no process
    // id, and an ending of seven characters instead of six.
    const std::vector<std::string> kept = { ".f.tavix-" + alive + "-a1b2c3", ".g.tavix-" + dead + "-a1b2c3",
        ".f.tavix-a1b2c3", ".f.tavix-" + dead + "-a1b2c3d" };
    for (const auto& name : stale)
        Write(Path(name), std::string(1000, 's'));
    for (const auto& name : kept)
        Write(Path(name), "k");
    ASSERT_EQ(Save("new").error, 0);
    std::vector<std::string> expected = kept;
    // "cache" is not expected, as this save replaces the file and makes no copy.
    expected.push_back("f");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Entries(), expected);
}

// The flush at the end of a save is asked about slice by slice, so that the
// windows keep painting through it.
TEST_F(SaveKeeps, TheFlushLetsTheProgressRun)
{
    struct Recorder : Progress {
        std::vector<std::int64_t> done;
        bool Step(std::int64_t d, std::int64_t) override
        {
            done.push_back(d);
            return true;
        }
    } progress;
    constexpr std::int64_t kSize = std::int64_t{ 20 } << 20;
    ByteStore store;
    const std::uint8_t zero = 0;
    ASSERT_TRUE(store.InsertRepeated(0, &zero, 1, kSize));
    ASSERT_EQ(SaveWholeFile(path.c_str(), store, &progress), 0);
    // Reports that stand at the full 20 MiB are counted. One could come from the last bytes
    // written; at least three show that Step is still called once all bytes are counted as done.
    EXPECT_GE(std::count(progress.done.begin(), progress.done.end(), kSize), 3);
}
} // namespace
} // namespace tavix
