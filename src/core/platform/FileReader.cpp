#include "core/platform/FileReader.h"

#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/fs.h>
#include <sys/ioctl.h>
#endif

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#include "core/base/ZeroBlock.h"

namespace tavix {
namespace {
// The readers there are, for saves that must not write over their files.
std::mutex openMutex;
std::vector<const FileReader*> openReaders;

std::mutex handlerMutex;
FileReader::FaultHandler faultHandler;
} // namespace

FileReader::FileReader(int fd, std::string path, const FileIdentity& opened, bool device)
    : fd_(fd)
    , path_(std::move(path))
    , opened_(opened)
    , device_(device)
{
}

bool FileReader::Faulted() const
{
    return faulted_.load();
}

bool FileReader::ChangedInPlace() const
{
    if (stale_.load(std::memory_order_relaxed))
        return true;
    if (device_)
        return false;
    // One that cannot be told faults on its reads.
    struct stat st { };
    if (::fstat(fd_, &st) != 0)
        return false;
    const FileIdentity now = IdentityOfStatus(st);
    const bool written = now.size != opened_.size || now.modifiedSeconds != opened_.modifiedSeconds
        || now.modifiedNanoseconds != opened_.modifiedNanoseconds;
    // Removing the file's last name (a save that replaced it) changes its
    // status time too, not its bytes.
    const bool statusChanged = st.st_nlink > 0
        && (now.statusSeconds != opened_.statusSeconds || now.statusNanoseconds != opened_.statusNanoseconds);
    if (!written && !statusChanged)
        return false;
    if (!stale_.exchange(true))
        Fault(now.size < opened_.size ? EIO : ESTALE);
    return true;
}

namespace {
// The identity of the file open as `fd` with its size as it reads: a block
// device tells its size through the device, not its status. `device` tells
// which it is. Nothing for what is neither a regular file nor a block
// device, or when it cannot be told.
std::optional<FileIdentity> OpenedIdentity(int fd, bool& device)
{
    struct stat st { };
    if (::fstat(fd, &st) != 0)
        return std::nullopt;
    std::optional<FileIdentity> id = IdentityOfStatus(st);
    device = S_ISBLK(st.st_mode);
    if (!device && !S_ISREG(st.st_mode))
        return std::nullopt;
#ifdef BLKGETSIZE64
    if (device) {
        std::uint64_t size = 0;
        if (::ioctl(fd, BLKGETSIZE64, &size) != 0 || size > static_cast<std::uint64_t>(INT64_MAX))
            return std::nullopt;
        id->size = static_cast<std::int64_t>(size);
    }
#else
    if (device)
        return std::nullopt;
#endif
    return id;
}
} // namespace

namespace {
// Past this many stretches of data, the rest of a file counts as data: the
// map stays small, and such a file gains little from it.
constexpr std::size_t kMaxExtents = 1 << 16;

// The stretches of data of the regular file `fd` of `size` bytes, one pair
// of seeks each; the whole file as one for a file system that tells no holes.
template <class Extent> void FindDataExtents(int fd, std::int64_t size, std::vector<Extent>& out)
{
    std::int64_t pos = 0;
    while (pos < size) {
        if (out.size() == kMaxExtents) {
            out.push_back({ pos, size });
            return;
        }
        const off_t data = ::lseek(fd, pos, SEEK_DATA);
        if (data < 0 && errno == ENXIO)
            return; // a hole to the end
        const off_t hole = data < 0 ? -1 : ::lseek(fd, data, SEEK_HOLE);
        if (hole < 0) {
            out.assign(1, { 0, size });
            return;
        }
        out.push_back({ data, std::min<std::int64_t>(hole, size) });
        pos = out.back().end;
    }
}
} // namespace

FileReader* FileReader::Create(int fd, const std::string& path)
{
    FileReader* reader = nullptr;
    bool device = false;
    if (const std::optional<FileIdentity> opened = OpenedIdentity(fd, device)) {
        std::lock_guard lock(openMutex);
        try {
            openReaders.reserve(openReaders.size() + 1);
            reader = new FileReader(fd, path, *opened, device);
            if (!device) {
                FindDataExtents(fd, opened->size, reader->data_);
                if (reader->data_.size() == 1 && reader->data_[0].begin == 0
                    && reader->data_[0].end == opened->size)
                    reader->data_.clear();
                else if (reader->data_.empty() && opened->size > 0)
                    reader->data_.push_back({ opened->size, opened->size }); // all hole
            }
            openReaders.push_back(reader);
        } catch (const std::bad_alloc&) {
            delete reader;
            reader = nullptr;
        }
    }
    if (!reader)
        ::close(fd);
    return reader;
}

FileReader::~FileReader()
{
    ::close(fd_);
    std::lock_guard lock(openMutex);
    openReaders.erase(std::remove(openReaders.begin(), openReaders.end(), this), openReaders.end());
}

bool FileReader::IsOpen(std::uint64_t dev, std::uint64_t inode)
{
    std::lock_guard lock(openMutex);
    return std::any_of(openReaders.begin(), openReaders.end(), [&](const FileReader* reader) {
        return reader->opened_.device == dev && reader->opened_.inode == inode;
    });
}

std::vector<FileReader::Extent>::const_iterator FileReader::ExtentAfter(std::int64_t pos) const
{
    return std::upper_bound(
        data_.begin(), data_.end(), pos, [](std::int64_t p, const Extent& e) { return p < e.end; });
}

std::int64_t FileReader::HoleAt(std::int64_t pos) const
{
    if (data_.empty() || pos >= opened_.size)
        return 0;
    const auto e = ExtentAfter(pos);
    const std::int64_t next = e == data_.end() ? opened_.size : e->begin;
    return std::max<std::int64_t>(next - pos, 0);
}

std::int64_t FileReader::DataAt(std::int64_t pos) const
{
    if (data_.empty())
        return std::max<std::int64_t>(opened_.size - pos, 0);
    const auto e = ExtentAfter(pos);
    return e != data_.end() && e->begin <= pos ? e->end - pos : 0;
}

void FileReader::SetFaultHandler(FaultHandler handler)
{
    std::lock_guard lock(handlerMutex);
    faultHandler = std::move(handler);
}

int FileReader::ReadAt(int fd, std::uint8_t* to, std::int64_t length, std::int64_t offset, std::int64_t& done)
{
    done = 0;
    while (done < length) {
        const ssize_t n = ::pread(fd, to + done, static_cast<std::size_t>(length - done), offset + done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // The bytes read before the error stay counted in `done`, which lets Bytes serve the
            // start of a block that failed further on.
            return errno;
        }
        if (n == 0)
            return EIO; // the file is shorter than it was
        done += n;
    }
    return 0;
}

int FileReader::ReadBlock(std::int64_t block, std::uint8_t* to, std::int64_t& done) const
{
    const std::int64_t start = block * BlockCache::kBlockSize;
    return ReadAt(fd_, to, std::min(BlockCache::kBlockSize, opened_.size - start), start, done);
}

void FileReader::Fault(int error) const
{
    if (faulted_.exchange(true))
        return;
    std::lock_guard lock(handlerMutex);
    if (faultHandler)
        faultHandler(path_, error);
}

const std::uint8_t* FileReader::Bytes(std::int64_t pos, std::int64_t& count, Lease& lease)
{
    if (stale_.load(std::memory_order_relaxed)) {
        lease.Release();
        return nullptr;
    }
    // A hole is zeros, never read.
    if (const std::int64_t hole = HoleAt(pos); hole > 0) {
        lease.Release();
        count = std::min({ count, hole, kZeroBlockSize });
        return ZeroBlock();
    }
    constexpr std::int64_t kBlockSize = BlockCache::kBlockSize;
    const std::int64_t block = pos / kBlockSize;
    const std::int64_t skip = pos - block * kBlockSize;
    count = std::min(count, std::min(kBlockSize, opened_.size - block * kBlockSize) - skip);
    // The block the lease holds already needs no lock.
    if (lease.reader == this && cache_.Block(lease.slot) == block)
        return Hold(lease.slot, skip, count, lease);
    lease.Release();

    const BlockCache::Pinned pinned = cache_.Pin(block);
    if (pinned.slot < 0) {
        Fault(ENOMEM);
        return nullptr;
    }
    lease.reader = this;
    lease.slot = pinned.slot;
    if (!pinned.load)
        return Hold(pinned.slot, skip, count, lease);
    std::int64_t filled = 0;
    const int error = ReadBlock(block, cache_.Bytes(pinned.slot), filled);
    cache_.Loaded(pinned.slot, filled);
    // A block cut short keeps the bytes that were there.
    if (error != 0)
        Fault(error);
    // Bytes read after another program wrote into the file do not go
    // with those read before.
    if (ChangedInPlace()) {
        lease.Release();
        return nullptr;
    }
    return Hold(pinned.slot, skip, count, lease);
}

bool FileReader::ReadRun(std::int64_t pos, std::int64_t count, std::uint8_t* to)
{
    if (stale_.load(std::memory_order_relaxed))
        return false;
    std::int64_t done = 0;
    if (const int error = ReadAt(fd_, to, count, pos, done)) {
        Fault(error);
        return false;
    }
    // As for a block: bytes read after another program wrote into the file
    // do not go with those read before.
    return !ChangedInPlace();
}

const std::uint8_t* FileReader::Hold(int slot, std::int64_t skip, std::int64_t& count, Lease& lease)
{
    const std::int64_t filled = cache_.Filled(slot);
    if (skip >= filled) {
        lease.Release();
        Fault(EIO);
        return nullptr;
    }
    count = std::min(count, filled - skip);
    return cache_.Bytes(slot) + skip;
}

void FileReader::Lease::Release()
{
    if (reader)
        std::exchange(reader, nullptr)->cache_.Unpin(slot);
    slot = -1;
}
} // namespace tavix
