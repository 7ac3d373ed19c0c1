#include "doc/FileCalls.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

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

std::int64_t ReadAll(int fd, std::uint8_t* to, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        std::size_t request = std::min(size - done, kMaxRequest);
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

int WriteProduced(int fd, const Producer& produce)
{
    int error = 0;
    const ContentSink sink = [fd, &error](const char* bytes, std::size_t n) {
        error = WriteAll(fd, reinterpret_cast<const std::uint8_t*>(bytes), n, FileStep::Write);
        return error == 0;
    };
    if (!produce(sink))
        return error != 0 ? error : ENOMEM;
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
