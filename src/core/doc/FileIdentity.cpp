/*
 * Builds a file's identity from one stat call; a missing file still gives a value, with `exists`
 * not set here, while other failures give nullopt.
 */
#include "core/doc/FileIdentity.h"

#include <sys/stat.h>

#include <cerrno>

std::optional<FileIdentity> IdentityOf(const char* path)
{
    FileIdentity id;
#ifdef _WIN32
    struct _stat64 st { };
    if (_stat64(path, &st) != 0)
        return errno == ENOENT ? std::optional<FileIdentity>(id) : std::nullopt;
    id.modifiedSeconds = st.st_mtime;
#else
    struct stat st { };
    // ENOTDIR means a parent in the path is no folder, so the file counts as missing.
    if (stat(path, &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? std::optional<FileIdentity>(id) : std::nullopt;
    id.modifiedSeconds = st.st_mtim.tv_sec;
    id.modifiedNanoseconds = st.st_mtim.tv_nsec;
#endif
    id.exists = true;
    id.device = static_cast<std::uint64_t>(st.st_dev);
    id.inode = static_cast<std::uint64_t>(st.st_ino);
    id.size = static_cast<std::int64_t>(st.st_size);
    return id;
}
