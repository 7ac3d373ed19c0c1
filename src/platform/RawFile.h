#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A file opened with the C library's low-level calls, closed when the object
// goes. Reads loop until the whole count has come in, as a single call may
// stop short of it.
class RawFile {
public:
    RawFile() = default;
    ~RawFile();
    RawFile(const RawFile&) = delete;
    RawFile& operator=(const RawFile&) = delete;

    [[nodiscard]] bool OpenRead(const std::string& path);
    [[nodiscard]] bool Length(std::int64_t& length) const;
    // False on an error or when the file ends before `count` bytes.
    [[nodiscard]] bool ReadAll(void* buffer, std::size_t count);
    // False when closing reports an error; true when no file is open.
    bool Close();
    bool IsOpen() const { return fd >= 0; }

private:
    int fd = -1;
};
