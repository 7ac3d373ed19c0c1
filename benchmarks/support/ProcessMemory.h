#pragma once

#include <fstream>
#include <limits>
#include <string>

namespace tavix {
// A field of this process's status in kilobytes ("VmRSS:", "VmHWM:"), or -1.
inline long StatusKilobytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = -1;
    while (status >> key)
        if (key == field && status >> value)
            return value;
        else
            status.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    return -1;
}
} // namespace tavix
