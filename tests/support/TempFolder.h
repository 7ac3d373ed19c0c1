#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <string>

namespace tavix {
// A new folder of the test's own under /tmp, removed with all it holds when
// the test ends; Path() is empty when none could be made.
class TempFolder {
public:
    explicit TempFolder(const std::string& name)
    {
        std::string pattern = "/tmp/tavix-" + name + "-XXXXXX";
        if (::mkdtemp(pattern.data()))
            path = pattern;
    }
    ~TempFolder()
    {
        if (!path.empty())
            (void)std::system(("rm -rf '" + path + "'").c_str());
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path; }

private:
    std::string path;
};
} // namespace tavix
