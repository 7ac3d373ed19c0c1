#pragma once

#include <unistd.h>

#include <cstdio>
#include <string>

namespace tavix {
// Runs tavix_memory_probe, built beside the benchmark, on `file` in a
// process of its own: the editor's peak memory, empty and after it opened
// the file (and inserted `inserted` into it, when given, and showed its
// structure by the description `described`, when given), in bytes. False
// when the probe did not report both.
inline bool ProbeMemory(const std::string& file, double& empty, double& opened,
    const std::string& inserted = {}, const std::string& described = {})
{
    char self[4096] = {};
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return false;
    std::string probe(self, static_cast<std::size_t>(n));
    probe = probe.substr(0, probe.rfind('/')) + "/tavix_memory_probe";
    const std::string command = "'" + probe + "' '" + file + "'"
        + (inserted.empty() ? "" : " '" + inserted + "'")
        + (described.empty() ? "" : " --describe '" + described + "'") + " 2>/dev/null";
    FILE* out = ::popen(command.c_str(), "r");
    if (!out)
        return false;
    const int got = std::fscanf(out, "%lf %lf", &empty, &opened);
    ::pclose(out);
    return got == 2 && empty > 0;
}
} // namespace tavix
