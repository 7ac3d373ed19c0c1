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
};
// The failures of the scopes alive now, at most one per step.
std::vector<Failure> armed;

const Failure* ArmedFor(FileStep step)
{
    for (const Failure& f : armed)
        if (f.step == step)
            return &f;
    return nullptr;
}

// How many of `wanted` bytes a read or write of `step` may move before the
// injected failure; -1 when no failure is due.
std::int64_t Allowed(FileStep step, std::int64_t done, std::size_t wanted)
{
    const Failure* f = ArmedFor(step);
    if (!f)
        return -1;
    const std::int64_t left = f->afterBytes - done;
    return left <= 0 ? 0 : std::min<std::int64_t>(left, static_cast<std::int64_t>(wanted));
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
        const std::int64_t allowed = Allowed(FileStep::Read, static_cast<std::int64_t>(done), request);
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
        done += static_cast<std::size_t>(n);
    }
    return static_cast<std::int64_t>(done);
}

int WriteAll(int fd, const std::uint8_t* from, std::size_t size, FileStep step)
{
    std::size_t done = 0;
    while (done < size) {
        std::size_t request = std::min(size - done, kMaxRequest);
        const std::int64_t allowed = Allowed(step, static_cast<std::int64_t>(done), request);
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
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

FileFailureScope::FileFailureScope(FileStep step, int error, std::int64_t afterBytes)
    : step(step)
{
    armed.erase(
        std::remove_if(armed.begin(), armed.end(), [step](const Failure& f) { return f.step == step; }),
        armed.end());
    armed.push_back({ step, error, afterBytes });
}

FileFailureScope::~FileFailureScope()
{
    armed.erase(
        std::remove_if(armed.begin(), armed.end(), [this](const Failure& f) { return f.step == step; }),
        armed.end());
}
