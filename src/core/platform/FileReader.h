#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/platform/BlockCache.h"
#include "core/platform/FileIdentity.h"

namespace tavix {
// A regular file kept open for reading at any offset, without mapping it (a
// mapped file that shrinks kills the process on access): reads go through
// pread into its block cache. Safe on any number of
// threads at once. A file removed meanwhile reads on through the open
// descriptor; a read past what the file holds now (it was cut meanwhile) or
// one the system refuses (its disk went away) is a fault: it fails, and the
// first fault of a reader is reported to the fault handler.
class FileReader {
public:
    // Takes `fd`, open for reading, of a file of the size it has now (a
    // regular file or a block device); `path` names it in fault reports.
    // Null, with `fd` closed, when memory runs out or the file or its size
    // cannot be told.
    static FileReader* Create(int fd, const std::string& path);
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // Keeps a block of the cache in place while its bytes are used.
    class Lease {
    public:
        Lease() = default;
        ~Lease() { Release(); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        void Release();

    private:
        friend class FileReader;
        FileReader* reader = nullptr;
        int slot = -1;
    };

    std::int64_t Size() const { return opened_.size; }
    int Descriptor() const { return fd_; }
    const std::string& Path() const { return path_; }

    // The bytes from `pos` on (0 <= pos < Size()), at most `count` of them,
    // which then holds how many: valid while `lease` holds them (it lets go
    // of what it held before). Null on a fault.
    const std::uint8_t* Bytes(std::int64_t pos, std::int64_t& count, Lease& lease);

    // A walk that reads far reads runs of this many bytes past the block
    // cache: fewer, larger reads, which a disk serves faster, while the
    // view's reads keep their blocks. Small enough to stay in the
    // processor's cache for the scan that follows (1 MiB runs made a warm
    // search a third slower).
    static constexpr std::int64_t kRunSize = std::int64_t{ 192 } << 10;
    // Reads the `count` bytes from `pos` (within the file) into `to`, in
    // one request. False on a fault, as Bytes.
    bool ReadRun(std::int64_t pos, std::int64_t count, std::uint8_t* to);

    // Reads `length` bytes of `fd` at `offset` into `to`, looping over short
    // reads; `done` counts the bytes read. 0, the errno of a failure, or EIO
    // where the file ends before them.
    static int ReadAt(int fd, std::uint8_t* to, std::int64_t length, std::int64_t offset, std::int64_t& done);

    // Whether another program wrote into the file (not replaced it) since
    // the reader was made: its size, modification time or status-change
    // time differ. Bytes read before and after may then not belong
    // together, so from the moment the reader sees it (here or after a read
    // of a block) it reads nothing more, cached blocks included: a document
    // shows such bytes blank instead of old ones beside new ones. That is
    // the reader's fault: EIO for a file cut shorter, ESTALE for one
    // written otherwise. A disk (a block device) is never seen as changed.
    bool ChangedInPlace() const;
    // Whether the file is a block device, whose size the device tells.
    bool IsDevice() const { return device_; }
    // Whether a read of the file has failed.
    bool Faulted() const;

    // The holes of a sparse file, where its file system keeps no data: the
    // bytes there are zeros, handed out without a read. HoleAt is the length
    // of the hole from `pos` on (0 where `pos` holds data), DataAt that of
    // the data from `pos` to the next hole or the end (0 in a hole). A file
    // system that tells no holes has none.
    std::int64_t HoleAt(std::int64_t pos) const;
    std::int64_t DataAt(std::int64_t pos) const;
    bool Sparse() const { return !data_.empty(); }

    // Whether the file of `dev` and `inode` is one a reader reads now.
    static bool IsOpen(std::uint64_t dev, std::uint64_t inode);

    // Called once per reader on its first fault, on the thread that read,
    // with the reader's path and the errno of the failure (EIO for a file
    // that holds fewer bytes than it did, ESTALE for one written in place). One handler for the program.
    using FaultHandler = std::function<void(const std::string& path, int error)>;
    static void SetFaultHandler(FaultHandler handler);

private:
    FileReader(int fd, std::string path, const FileIdentity& opened, bool device);
    // Reads block `block` into `to`; `filled` counts the bytes read. 0, or
    // the errno of the failure that stopped it.
    int ReadBlock(std::int64_t block, std::uint8_t* to, std::int64_t& filled) const;
    // The bytes of a slot in place from `skip` on, or null on a fault.
    const std::uint8_t* Hold(int slot, std::int64_t skip, std::int64_t& count, Lease& lease);
    void Fault(int error) const;

    const int fd_;
    const std::string path_;
    const FileIdentity opened_; // the file as it was when the reader was made
    const bool device_;
    mutable std::atomic<bool> stale_{ false }; // changed in place: nothing is read any more
    BlockCache cache_;
    mutable std::atomic<bool> faulted_{ false };
    // The stretches of a sparse file that hold data, in order, as they were
    // when it was opened; empty for a file without holes.
    struct Extent {
        std::int64_t begin;
        std::int64_t end;
    };
    std::vector<Extent> data_;
    // The first extent that ends after `pos`.
    std::vector<Extent>::const_iterator ExtentAfter(std::int64_t pos) const;
};
} // namespace tavix
