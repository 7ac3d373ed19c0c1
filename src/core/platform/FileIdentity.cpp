/*
 * Asks the system for a file's status, by path or by descriptor, and copies it through FromStat
 * into one comparable record. The Stat alias and the conditional branches hold the platform
 * differences.
 */
#include "core/platform/FileIdentity.h"

#include <sys/stat.h>

#include <cerrno>

namespace tavix {
namespace {
#ifdef _WIN32
using Stat = struct _stat64;
#else
using Stat = struct stat;
#endif

FileIdentity FromStat(const Stat& st)
{
    FileIdentity id;
    id.exists = true;
    id.device = static_cast<std::uint64_t>(st.st_dev);
    id.inode = static_cast<std::uint64_t>(st.st_ino);
    id.size = static_cast<std::int64_t>(st.st_size);
#ifdef _WIN32
    // These times are whole seconds, so the nanosecond fields stay 0 here.
    id.modifiedSeconds = st.st_mtime;
    id.statusSeconds = st.st_ctime;
#else
    id.modifiedSeconds = st.st_mtim.tv_sec;
    id.modifiedNanoseconds = st.st_mtim.tv_nsec;
    id.statusSeconds = st.st_ctim.tv_sec;
    id.statusNanoseconds = st.st_ctim.tv_nsec;
#endif
    return id;
}
} // namespace

#ifndef _WIN32
// Lets a caller that also needs other status fields take both from a single call.
FileIdentity IdentityOfStatus(const struct stat& st)
{
    return FromStat(st);
}
#endif

std::optional<FileIdentity> IdentityOf(const char* path)
{
    Stat st{};
#ifdef _WIN32
    if (_stat64(path, &st) != 0)
        return errno == ENOENT ? std::optional<FileIdentity>(FileIdentity{}) : std::nullopt;
#else
    // ENOTDIR means a parent in the path is no directory, so nothing can be there; other errors
    // leave the state unknown.
    if (stat(path, &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? std::optional<FileIdentity>(FileIdentity{})
                                                   : std::nullopt;
#endif
    return FromStat(st);
}

// No error here counts as a missing file, so a returned identity has `exists` true.
std::optional<FileIdentity> IdentityOfOpen(int fd)
{
    Stat st{};
#ifdef _WIN32
    if (_fstat64(fd, &st) != 0)
        return std::nullopt;
#else
    if (fstat(fd, &st) != 0)
        return std::nullopt;
#endif
    return FromStat(st);
}
} // namespace tavix
