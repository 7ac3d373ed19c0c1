#include "core/doc/FileCalls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "core/base/ZeroBlock.h"
#include "core/platform/FileReader.h"

namespace tavix {
namespace {
// The largest single read or write request: one Linux call moves at most
// about 2 GiB, so requests are cut into pieces of this size.
constexpr std::size_t kMaxRequest = std::size_t{ 1 } << 30;

struct Failure {
    FileStep step;
    int error;
    std::int64_t afterBytes;
    std::int64_t passed; // bytes read or written through the step so far
};
// The failures of the scopes alive now, at most one per step.
std::vector<Failure> armed;

Failure* ArmedFor(FileStep step)
{
    for (Failure& f : armed)
        if (f.step == step)
            return &f;
    return nullptr;
}

// How many of `wanted` bytes a read or write of `step` may move before the
// injected failure; -1 when no failure is due. The bytes are counted over
// every call while the scope lives, as a save writes in many calls.
std::int64_t Allowed(FileStep step, std::size_t wanted)
{
    const Failure* f = ArmedFor(step);
    if (!f)
        return -1;
    const std::int64_t left = f->afterBytes - f->passed;
    return left <= 0 ? 0 : std::min<std::int64_t>(left, static_cast<std::int64_t>(wanted));
}

void CountPassed(FileStep step, ssize_t n)
{
    if (Failure* f = ArmedFor(step))
        f->passed += n;
}
} // namespace

bool StepFails(FileStep step)
{
    const Failure* f = ArmedFor(step);
    if (!f)
        return false;
    errno = f->error;
    return true;
}

std::int64_t ReadAll(int fd, std::uint8_t* to, std::size_t size, Progress* progress)
{
    // With a progress, the reads are cut so that it is asked every few MiB.
    const std::size_t most = progress ? static_cast<std::size_t>(kProgressStride) : kMaxRequest;
    std::size_t done = 0;
    while (done < size) {
        std::size_t request = std::min(size - done, most);
        const std::int64_t allowed = Allowed(FileStep::Read, request);
        if (allowed == 0) {
            errno = ArmedFor(FileStep::Read)->error;
            return -1;
        }
        if (allowed > 0)
            request = static_cast<std::size_t>(allowed);
        const ssize_t n = ::read(fd, to + done, request);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (n == 0)
            break;
        CountPassed(FileStep::Read, n);
        done += static_cast<std::size_t>(n);
        if (!Advance(progress, n)) {
            errno = ECANCELED;
            return -1;
        }
    }
    return static_cast<std::int64_t>(done);
}

int WriteAll(int fd, const std::uint8_t* from, std::size_t size, FileStep step)
{
    std::size_t done = 0;
    while (done < size) {
        std::size_t request = std::min(size - done, kMaxRequest);
        const std::int64_t allowed = Allowed(step, request);
        if (allowed == 0)
            return ArmedFor(step)->error;
        if (allowed > 0)
            request = static_cast<std::size_t>(allowed);
        const ssize_t n = ::write(fd, from + done, request);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        CountPassed(step, n);
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

int SyncToDisk(int fd, std::int64_t size, Progress* progress)
{
    if (StepFails(FileStep::Sync))
        return errno;
#ifdef SYNC_FILE_RANGE_WRITE
    // Small enough that a slice reaches a slow disk within a moment.
    constexpr std::int64_t kSlice = std::int64_t{ 8 } << 20;
    constexpr unsigned kWritten
        = SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER;
    for (std::int64_t at = 0; progress && at < size; at += kSlice) {
        // A file system that cannot flush a range is flushed whole below.
        if (::sync_file_range(fd, at, std::min(kSlice, size - at), kWritten) != 0)
            break;
        if (!progress->Tick())
            return ECANCELED;
    }
#else
    (void)size;
    (void)progress;
#endif
    return ::fsync(fd) == 0 ? 0 : errno;
}

namespace {
// Writes all bytes of `count` pieces, looping over short writes. 0 or errno.
int WriteAllGathered(int fd, iovec* pieces, int count, FileStep step)
{
    while (count > 0) {
        std::size_t total = 0;
        for (int i = 0; i < count; ++i)
            total += pieces[i].iov_len;
        // An injected failure cuts the write where it is due.
        int n = count;
        const std::int64_t allowed = Allowed(step, total);
        if (allowed == 0)
            return ArmedFor(step)->error;
        const bool cut = allowed > 0 && static_cast<std::size_t>(allowed) < total;
        std::size_t cutLength = 0;
        if (cut) {
            auto left = static_cast<std::size_t>(allowed);
            for (n = 0; left >= pieces[n].iov_len; ++n)
                left -= pieces[n].iov_len;
            cutLength = std::exchange(pieces[n].iov_len, left);
            ++n;
        }
        const ssize_t done = ::writev(fd, pieces, n);
        if (cut)
            pieces[n - 1].iov_len = cutLength;
        if (done < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        CountPassed(step, done);
        auto written = static_cast<std::size_t>(done);
        for (; count > 0 && written >= pieces->iov_len; ++pieces, --count)
            written -= pieces->iov_len;
        if (count > 0) {
            pieces->iov_base = static_cast<char*>(pieces->iov_base) + written;
            pieces->iov_len -= written;
        }
    }
    return 0;
}

// A gathered write moves at most this many bytes, so that the progress of a
// save is counted every few MiB.
constexpr std::size_t kGatheredWrite = static_cast<std::size_t>(kProgressStride);

// Runs of zeros shorter than this are written, not left as holes.
constexpr std::int64_t kMinHole = 64 * 1024;

// Collects lasting pieces and writes them IOV_MAX or kGatheredWrite bytes at
// a time.
class Gatherer {
public:
    Gatherer(int fd, Progress* progress)
        : fd(fd)
        , progress(progress)
    {
    }
    bool Add(const char* bytes, std::size_t size)
    {
        while (size > 0) {
            const std::size_t n = std::min(size, kGatheredWrite - pending);
            pieces[count++] = { const_cast<char*>(bytes), n };
            pending += n;
            bytes += n;
            size -= n;
            if ((count == IOV_MAX || pending == kGatheredWrite) && !Flush())
                return false;
        }
        return true;
    }
    bool Flush()
    {
        error = WriteAllGathered(fd, pieces, count, FileStep::Write);
        const auto written = static_cast<std::int64_t>(pending);
        count = 0;
        pending = 0;
        if (error == 0 && !Advance(progress, written))
            error = ECANCELED;
        return error == 0;
    }

    int error = 0;

private:
    const int fd;
    Progress* const progress;
    iovec pieces[IOV_MAX];
    int count = 0;
    std::size_t pending = 0; // bytes in the pieces
};
} // namespace

int WriteContent(int fd, const Content& content)
{
    if (content.progress)
        content.progress->Begin(content.size);
    if (content.produceRanges) {
        Gatherer gatherer(fd, content.progress);
        int error = 0;
        bool kernelCopies = true; // until the kernel refuses once
        const ContentSink sink
            = [&gatherer](const char* bytes, std::size_t n) { return gatherer.Add(bytes, n); };
        const FileRangeSink ranges = [&](int from, std::int64_t offset, std::int64_t length) {
            if (!gatherer.Flush())
                return false;
            error = CopyFileRange(from, offset, length, fd, content.progress, kernelCopies);
            return error == 0;
        };
        // Long runs of zeros become holes: their stretch is punched (a file
        // written in place holds old bytes there) and stepped over. Short
        // ones, and all on a file system that punches none, are written.
        bool punches = true;
        std::int64_t written = 0;
        const auto writeZeros = [&gatherer](std::int64_t length) {
            for (std::int64_t n = 0; n < length; n += kZeroBlockSize)
                if (!gatherer.Add(reinterpret_cast<const char*>(ZeroBlock()),
                        static_cast<std::size_t>(std::min(kZeroBlockSize, length - n))))
                    return false;
            return true;
        };
        const ZerosSink zeros = [&](std::int64_t length) {
            if (length < kMinHole || !punches)
                return writeZeros(length);
            if (!gatherer.Flush())
                return false;
            const off_t at = ::lseek(fd, 0, SEEK_CUR);
            if (at < 0 || ::fallocate(fd, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, at, length) != 0) {
                punches = false;
                return writeZeros(length);
            }
            if (::lseek(fd, at + length, SEEK_SET) < 0) {
                error = errno;
                return false;
            }
            written = at + length;
            if (!Advance(content.progress, length)) {
                error = ECANCELED;
                return false;
            }
            return true;
        };
        if (!content.produceRanges(sink, ranges, zeros) || !gatherer.Flush())
            return error != 0 ? error : gatherer.error != 0 ? gatherer.error : ENOMEM;
        // Content that ends in a hole: the file takes its size.
        struct stat st { };
        if (written > 0 && (::fstat(fd, &st) != 0 || (st.st_size < written && ::ftruncate(fd, written) != 0)))
            return errno;
        return 0;
    }
    int error = 0;
    const ContentSink sink = [fd, &error, &content](const char* bytes, std::size_t n) {
        error = WriteAll(fd, reinterpret_cast<const std::uint8_t*>(bytes), n, FileStep::Write);
        if (error == 0 && !Advance(content.progress, static_cast<std::int64_t>(n)))
            error = ECANCELED;
        return error == 0;
    };
    if (!content.produce(sink))
        return error != 0 ? error : ENOMEM;
    return 0;
}

namespace {
// The rest of a copy with reads and writes. 0 or errno.
int CopyByReading(int from, std::int64_t offset, std::int64_t length, int to, Progress* progress)
{
    constexpr std::int64_t kPiece = std::int64_t{ 1 } << 20;
    std::unique_ptr<std::uint8_t[]> piece(new (std::nothrow) std::uint8_t[kPiece]);
    if (!piece)
        return ENOMEM;
    while (length > 0) {
        std::int64_t n = 0;
        if (const int error = FileReader::ReadAt(from, piece.get(), std::min(length, kPiece), offset, n))
            return error;
        if (const int error = WriteAll(to, piece.get(), static_cast<std::size_t>(n), FileStep::Write))
            return error;
        if (!Advance(progress, n))
            return ECANCELED;
        offset += n;
        length -= n;
    }
    return 0;
}
} // namespace

int CopyFileRange(
    int from, std::int64_t offset, std::int64_t length, int to, Progress* progress, bool& kernelCopies)
{
    if (!kernelCopies)
        return CopyByReading(from, offset, length, to, progress);
    // With a progress to count, the kernel copies a stride at a time.
    const std::int64_t most = progress ? kProgressStride : static_cast<std::int64_t>(kMaxRequest);
    auto in = static_cast<off_t>(offset);
    while (length > 0) {
        auto request = static_cast<std::size_t>(std::min<std::int64_t>(length, most));
        const std::int64_t allowed = Allowed(FileStep::Write, request);
        if (allowed == 0)
            return ArmedFor(FileStep::Write)->error;
        if (allowed > 0)
            request = static_cast<std::size_t>(allowed);
        const ssize_t n
            = StepFails(FileStep::KernelCopy) ? -1 : ::copy_file_range(from, &in, to, nullptr, request, 0);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP) {
                kernelCopies = false;
                return CopyByReading(from, in, length, to, progress);
            }
            return errno;
        }
        if (n == 0)
            return EIO; // the file is shorter than it was
        CountPassed(FileStep::Write, n);
        if (!Advance(progress, n))
            return ECANCELED;
        length -= n;
    }
    return 0;
}

FileFailureScope::FileFailureScope(FileStep step, int error, std::int64_t afterBytes)
    : step(step)
{
    armed.erase(
        std::remove_if(armed.begin(), armed.end(), [step](const Failure& f) { return f.step == step; }),
        armed.end());
    armed.push_back({ step, error, afterBytes, 0 });
}

FileFailureScope::~FileFailureScope()
{
    armed.erase(
        std::remove_if(armed.begin(), armed.end(), [this](const Failure& f) { return f.step == step; }),
        armed.end());
}
} // namespace tavix
