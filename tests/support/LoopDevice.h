#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace tavix {
// A disk for tests: a loop device over a file of the test's, while it lives.
// Only the superuser can make one; Path() is empty where none can be had.
class LoopDevice {
public:
    explicit LoopDevice(const std::string& image)
    {
        if (::geteuid() != 0)
            return;
        FILE* out = ::popen(("losetup -f --show '" + image + "' 2>/dev/null").c_str(), "r");
        if (!out)
            return;
        char line[256] = {};
        if (std::fgets(line, sizeof line, out))
            path = std::string(line, std::strcspn(line, "\n"));
        ::pclose(out);
    }
    ~LoopDevice()
    {
        if (!path.empty())
            (void)std::system(("losetup -d '" + path + "'").c_str());
    }
    LoopDevice(const LoopDevice&) = delete;
    LoopDevice& operator=(const LoopDevice&) = delete;

    const std::string& Path() const { return path; }

private:
    std::string path;
};
} // namespace tavix
