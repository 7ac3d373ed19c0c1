#include "core/doc/StaleTemporaries.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace tavix {
namespace {
// A temporary name starts with the file's, cut so that it stays a valid
// name however long the file's is.
std::string Prefix(const std::string& name)
{
    return "." + name.substr(0, 200) + ".tavix-";
}

// The process of a temporary file's name, from its part after the prefix
// ("PID-XXXXXX"); 0 when it is no name of ours.
pid_t ProcessOf(const char* rest)
{
    char* end = nullptr;
    errno = 0;
    const long pid = std::strtol(rest, &end, 10);
    if (errno != 0 || end == rest || *end != '-' || pid <= 0 || std::strlen(end + 1) != 6)
        return 0;
    return static_cast<pid_t>(pid);
}

bool Runs(pid_t pid)
{
    return ::kill(pid, 0) == 0 || errno != ESRCH;
}
} // namespace

std::string TemporaryPattern(const std::string& folder, const std::string& name)
{
    std::string pattern = Prefix(name) + std::to_string(::getpid()) + "-XXXXXX";
    if (folder.empty())
        return pattern;
    return (folder == "/" ? "" : folder) + "/" + pattern;
}

void RemoveStaleTemporaries(const std::string& folder, const std::string& name)
{
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return;
    const std::string prefix = Prefix(name);
    const std::string base = folder.empty() ? "" : (folder == "/" ? "" : folder) + "/";
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) != 0)
            continue;
        const pid_t pid = ProcessOf(entry->d_name + prefix.size());
        if (pid == 0 || pid == ::getpid() || Runs(pid))
            continue;
        const std::string path = base + entry->d_name;
        struct stat st { };
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::getuid())
            (void)::unlink(path.c_str());
    }
    ::closedir(dir);
}
} // namespace tavix
