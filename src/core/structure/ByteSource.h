#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tavix {
// The bytes a structure is read from: a file, a buffer, a document version.
// Reads may come from any thread; a read outside the bytes, or one the source
// cannot serve, fails.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual std::int64_t Size() const = 0;
    // Copies bytes [pos, pos + count) to `out`; false when they cannot be read.
    [[nodiscard]] virtual bool Read(std::int64_t pos, std::int64_t count, std::uint8_t* out) const = 0;
};

// Bytes held in memory.
class MemorySource final : public ByteSource {
public:
    explicit MemorySource(std::vector<std::uint8_t> bytes)
        : bytes_(std::move(bytes))
    {
    }
    std::int64_t Size() const override { return static_cast<std::int64_t>(bytes_.size()); }
    bool Read(std::int64_t pos, std::int64_t count, std::uint8_t* out) const override;

private:
    std::vector<std::uint8_t> bytes_;
};

// A file read with pread as its bytes are asked for, never whole.
class FileSource final : public ByteSource {
public:
    // Null, with `error` set, when the file cannot be opened or sized.
    static std::shared_ptr<FileSource> Open(const std::string& path, std::string& error);
    ~FileSource() override;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;
    std::int64_t Size() const override { return size_; }
    bool Read(std::int64_t pos, std::int64_t count, std::uint8_t* out) const override;

private:
    FileSource(int fd, std::int64_t size)
        : fd_(fd)
        , size_(size)
    {
    }
    int fd_;
    std::int64_t size_;
};
} // namespace tavix
