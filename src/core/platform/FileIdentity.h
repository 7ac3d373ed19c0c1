#pragma once

#include <cstdint>
#include <optional>

struct stat;

namespace tavix {
// What tells one state of a file on disk from another: the file it is
// (device and inode), its size, the time it was last written and the time
// its status last changed, to the nanosecond. A program that rewrites the
// file in place changes the size or the times (one that sets the written
// time back still changes the status time, which no program can set); one
// that replaces it changes the inode.
struct FileIdentity {
    bool exists = false; // false: nothing is at the path (deleted or renamed)
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::int64_t statusSeconds = 0;
    std::int64_t statusNanoseconds = 0;

    bool operator==(const FileIdentity&) const = default;
};

// The identity of the file at `path`, following symbolic links as saving
// does. A path with nothing there gives `exists` false; nothing when the
// state cannot be told (no permission to look, say).
std::optional<FileIdentity> IdentityOf(const char* path);
// The identity of the file open as `fd`; nothing when it cannot be told.
std::optional<FileIdentity> IdentityOfOpen(int fd);
#ifndef _WIN32
// The identity a status taken with stat or fstat tells.
FileIdentity IdentityOfStatus(const struct stat& st);
#endif
} // namespace tavix
