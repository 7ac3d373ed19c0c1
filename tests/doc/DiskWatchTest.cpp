/*
 * Feeds DiskWatch made-up file states and checks which changes it reports and when a save would
 * overwrite one. Take sets the state to compare with, Check reports a new difference once, and
 * WouldOverwriteChange goes on answering for as long as the difference lasts. The last test reads
 * real files through IdentityOf, to show that such states tell writes and replacements apart.
 */
#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "core/doc/DiskWatch.h"

namespace tavix {
namespace {
using Notice = DiskWatch::Notice;

FileIdentity State(std::int64_t size, std::int64_t nanoseconds = 0, std::uint64_t inode = 7)
{
    return FileIdentity{ true, 1, inode, size, 100, nanoseconds };
}

const FileIdentity kGone{};

struct Step {
    // Empty means the state could not be read, which is not the same as kGone, where the file is
    // known to be missing.
    std::optional<FileIdentity> now;
    Notice notice;
    bool wouldOverwrite;
};

// From a file taken at State(10), each state on disk in turn.
TEST(DiskWatch, ReportsEachChangeOnce)
{
    const std::vector<Step> steps = {
        { State(10), Notice::None, false },
        { State(11), Notice::Changed, true },
        { State(11), Notice::None, true },
        { State(11, 5), Notice::Changed, true }, // the same size, a later time
        { std::nullopt, Notice::None, false }, // cannot be told
        { State(11, 5, 8), Notice::Changed, true }, // replaced by another file
        { kGone, Notice::Gone, false },
        { kGone, Notice::None, false },
        { State(10), Notice::None, false }, // put back as it was
        { State(12), Notice::Changed, true },
    };
    DiskWatch watch;
    watch.Take(State(10));
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        // Still true when State(11) comes a second time and Check is silent: having told the user
        // of a change does not make it part of the document.
        EXPECT_EQ(watch.WouldOverwriteChange(steps[i].now), steps[i].wouldOverwrite);
        EXPECT_EQ(watch.Check(steps[i].now), steps[i].notice);
    }
    watch.Take(State(12));
    EXPECT_EQ(watch.Check(State(12)), Notice::None);
    EXPECT_FALSE(watch.WouldOverwriteChange(State(12)));
}

TEST(DiskWatch, ANewDocumentOrAMissingFileIsNotWatched)
{
    for (const std::optional<FileIdentity>& taken : { std::optional<FileIdentity>(), std::optional(kGone) }) {
        DiskWatch watch;
        watch.Take(taken);
        EXPECT_FALSE(watch.Watching());
        EXPECT_EQ(watch.Check(State(3)), Notice::None);
        EXPECT_FALSE(watch.WouldOverwriteChange(State(3)));
    }
}

TEST(FileIdentity, TellsWritesAndReplacementsApart)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tavix-identity-test";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "f.bin").string();
    std::ofstream(path) << "abc";
    const std::optional<FileIdentity> first = IdentityOf(path.c_str());
    ASSERT_TRUE(first && first->exists);
    EXPECT_EQ(first->size, 3);

    // Only the nanoseconds of the time change.
    struct timespec times[2]
        = { { 0, UTIME_OMIT }, { first->modifiedSeconds, first->modifiedNanoseconds ^ 1 } };
    // XOR 1 moves the time by one nanosecond and stays in range, as 999999999 becomes 999999998.
    // UTIME_OMIT leaves the access time alone.
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    const std::optional<FileIdentity> touched = IdentityOf(path.c_str());
    ASSERT_TRUE(touched);
    EXPECT_NE(*touched, *first);
    EXPECT_EQ(touched->inode, first->inode);

    const std::string other = (dir / "g.bin").string();
    std::ofstream(other) << "abc";
    ASSERT_EQ(std::rename(other.c_str(), path.c_str()), 0);
    const std::optional<FileIdentity> replaced = IdentityOf(path.c_str());
    ASSERT_TRUE(replaced);
    // Both files existed at the same time before the rename, so their inodes must differ, although
    // name and size are the same.
    EXPECT_NE(replaced->inode, first->inode);

    std::filesystem::remove_all(dir);
    const std::optional<FileIdentity> gone = IdentityOf(path.c_str());
    // A missing file still gives a state, with exists false.
    ASSERT_TRUE(gone);
    EXPECT_FALSE(gone->exists);
}
} // namespace
} // namespace tavix
