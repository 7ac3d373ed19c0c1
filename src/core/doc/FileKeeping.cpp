#include "core/doc/FileKeeping.h"

#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <new>

#include "core/doc/FileCalls.h"

namespace tavix {
namespace {
// The names of the attributes of `path`, each ending in a zero byte, or
// nothing with errno set. A file system without attributes has none.
bool AttributeNames(const std::string& path, std::unique_ptr<char[]>& names, ssize_t& length)
{
    for (;;) {
        length = ::listxattr(path.c_str(), nullptr, 0);
        if (length < 0)
            return errno == ENOTSUP;
        if (length == 0)
            return true;
        names.reset(new (std::nothrow) char[static_cast<std::size_t>(length)]);
        if (!names)
            return false;
        const ssize_t got = ::listxattr(path.c_str(), names.get(), static_cast<std::size_t>(length));
        if (got >= 0) {
            length = got;
            return true;
        }
        if (errno != ERANGE)
            return false; // else they grew meanwhile: ask again
    }
}

bool CopyAttribute(const std::string& from, const char* name, int fd)
{
    for (;;) {
        const ssize_t size = ::getxattr(from.c_str(), name, nullptr, 0);
        if (size < 0)
            return errno == ENODATA; // removed meanwhile
        std::unique_ptr<char[]> value(new (std::nothrow) char[static_cast<std::size_t>(size) + 1]);
        if (!value)
            return false;
        const ssize_t got = ::getxattr(from.c_str(), name, value.get(), static_cast<std::size_t>(size));
        if (got < 0 && errno == ERANGE)
            continue;
        if (got < 0)
            return errno == ENODATA;
        return !StepFails(FileStep::Attributes)
            && ::fsetxattr(fd, name, value.get(), static_cast<std::size_t>(got), 0) == 0;
    }
}
} // namespace

bool KeepOwner(int fd, const struct stat& old)
{
    return !StepFails(FileStep::Owner) && ::fchown(fd, old.st_uid, old.st_gid) == 0;
}

bool CopyAttributes(const std::string& from, int fd)
{
    std::unique_ptr<char[]> names;
    ssize_t length = 0;
    if (!AttributeNames(from, names, length))
        return false;
    for (ssize_t at = 0; at < length;) {
        const char* name = names.get() + at;
        if (!CopyAttribute(from, name, fd))
            return false;
        at += static_cast<ssize_t>(std::strlen(name)) + 1;
    }
    return true;
}

bool KeepMode(int fd, const struct stat& old)
{
    if (::fchmod(fd, old.st_mode & 07777) != 0)
        return false;
    // The system may have dropped a bit it does not let this user set.
    struct stat now { };
    return ::fstat(fd, &now) == 0 && now.st_uid == old.st_uid && now.st_gid == old.st_gid
        && (now.st_mode & 07777) == (old.st_mode & 07777);
}
} // namespace tavix
