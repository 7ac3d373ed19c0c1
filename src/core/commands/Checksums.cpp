/*
 * Computes several checksums in a single walk over the data. ComputeChecksums makes one Running
 * per kind and wraps the work on them into jobs; for every slice the Crew runs these at once, the
 * first on the calling thread. The slice is released only when all jobs are done with it, so each
 * checksum sees the slices in order and needs no lock of its own. Only then are the two parts of a
 * split CRC-32 joined, and after the last slice the results are collected in the order of the
 * kinds asked for.
 */
#include "core/commands/Checksums.h"

#include <libdeflate.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <condition_variable>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "core/doc/StoreSlices.h"

namespace tavix {
namespace {
// A null answer means CRC-32, which is computed without a digest context.
const EVP_MD* DigestOf(ChecksumKind kind)
{
    switch (kind) {
    case ChecksumKind::Md5: return EVP_md5();
    case ChecksumKind::Sha1: return EVP_sha1();
    case ChecksumKind::Sha256: return EVP_sha256();
    case ChecksumKind::Sha512: return EVP_sha512();
    case ChecksumKind::Crc32: break;
    }
    return nullptr;
}

std::string Hex(const unsigned char* bytes, unsigned length)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned i = 0; i < length; ++i) {
        hex += digits[bytes[i] >> 4];
        hex += digits[bytes[i] & 15];
    }
    return hex;
}

// One checksum being computed.
class Running {
public:
    // A null context marks a CRC-32 from here on. A failed allocation leaves it null too, so Ok()
    // has to be checked before anything is added.
    explicit Running(ChecksumKind kind)
        : kind(kind)
    {
        if (const EVP_MD* md = DigestOf(kind)) {
            context.reset(EVP_MD_CTX_new());
            ok = context && EVP_DigestInit_ex(context.get(), md, nullptr) == 1;
        }
    }
    bool Ok() const { return ok; }
    void Add(const std::uint8_t* bytes, std::size_t length)
    {
        // After one failed update the later ones are skipped, and Result() then answers nothing.
        if (context)
            ok = ok && EVP_DigestUpdate(context.get(), bytes, length) == 1;
        else
            crc = libdeflate_crc32(crc, bytes, length);
    }
    // Joins the CRC-32 `tail` of the `length` bytes after those added.
    void Join(std::uint32_t tail, std::size_t length)
    {
        // Works from the two CRCs and the second one's length alone, without the bytes. zlib and
        // libdeflate compute the same CRC-32, so their values can be mixed.
        if (length > 0)
            crc = static_cast<std::uint32_t>(crc32_combine(crc, tail, static_cast<z_off_t>(length)));
    }
    bool IsCrc() const { return !context; }
    // To be called once, after the last slice: finishing a digest ends its context.
    std::optional<ChecksumResult> Result()
    {
        if (!context) {
            char text[9];
            std::snprintf(text, sizeof text, "%08x", crc);
            return ChecksumResult{ kind, text };
        }
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned length = 0;
        if (!ok || EVP_DigestFinal_ex(context.get(), digest, &length) != 1)
            return std::nullopt;
        return ChecksumResult{ kind, Hex(digest, length) };
    }

private:
    struct Free {
        void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
    };
    ChecksumKind kind;
    std::unique_ptr<EVP_MD_CTX, Free> context;
    std::uint32_t crc = 0;
    bool ok = true;
};

// What one thread does with each slice.
using Job = std::function<void(const std::uint8_t*, std::size_t)>;

// Threads that each do their job with every slice the caller hands out, all
// of them at once; Hand returns once every one has done it, so that the
// slice may go.
class Crew {
public:
    // The threads keep references to the jobs, so `jobs` must stay alive and unchanged until the
    // crew is destroyed.
    explicit Crew(const std::vector<Job>& jobs)
    {
        for (const Job& job : jobs)
            threads.emplace_back([this, &job] { Work(job); });
    }
    ~Crew()
    {
        {
            // Set under the mutex, so that a thread between its test and its sleep cannot miss the
            // wake-up.
            std::lock_guard lock(mutex);
            over = true;
        }
        handed.notify_all();
        for (std::thread& t : threads)
            t.join();
    }
    Crew(const Crew&) = delete;
    Crew& operator=(const Crew&) = delete;

    // For one caller at a time. Results the jobs leave in shared variables may be read once this
    // returns, as the wait on `busy` orders them before it. Without threads it just runs `own`.
    void Hand(const std::uint8_t* bytes, std::size_t length, const Job& own)
    {
        {
            std::lock_guard lock(mutex);
            slice = bytes;
            sliceLength = length;
            busy = static_cast<int>(threads.size());
            ++round;
        }
        handed.notify_all();
        own(bytes, length);
        std::unique_lock lock(mutex);
        taken.wait(lock, [this] { return busy == 0; });
    }

private:
    void Work(const Job& job)
    {
        // Starts equal to `round`, so a thread sleeps until the first slice. One that starts late
        // still finds round 1 against 0 and takes it, and no round can be missed since Hand waits
        // for everyone.
        std::uint64_t seen = 0;
        for (;;) {
            std::unique_lock lock(mutex);
            handed.wait(lock, [&] { return over || round != seen; });
            if (over)
                return;
            seen = round;
            const std::uint8_t* bytes = slice;
            const std::size_t length = sliceLength;
            // The job runs unlocked; otherwise the threads would take turns.
            lock.unlock();
            job(bytes, length);
            lock.lock();
            if (--busy == 0)
                taken.notify_one();
        }
    }

    std::mutex mutex;
    std::condition_variable handed, taken;
    const std::uint8_t* slice = nullptr;
    std::size_t sliceLength = 0;
    std::uint64_t round = 0;
    int busy = 0;
    bool over = false;
    std::vector<std::thread> threads;
};
} // namespace

const char* ChecksumName(ChecksumKind kind)
{
    switch (kind) {
    case ChecksumKind::Crc32: return "CRC-32";
    case ChecksumKind::Md5: return "MD5";
    case ChecksumKind::Sha1: return "SHA-1";
    case ChecksumKind::Sha256: return "SHA-256";
    case ChecksumKind::Sha512: return "SHA-512";
    }
    return "";
}

const std::vector<ChecksumKind>& AllChecksumKinds()
{
    static const std::vector<ChecksumKind> kinds = { ChecksumKind::Crc32, ChecksumKind::Md5,
        ChecksumKind::Sha1, ChecksumKind::Sha256, ChecksumKind::Sha512 };
    return kinds;
}

std::optional<std::vector<ChecksumResult>> ComputeChecksums(const ByteStore& data, std::int64_t pos,
    std::int64_t count, const std::vector<ChecksumKind>& kinds, Progress* progress)
{
    if (kinds.empty())
        return std::vector<ChecksumResult>{};
    std::vector<Running> running;
    running.reserve(kinds.size());
    for (ChecksumKind kind : kinds) {
        running.emplace_back(kind);
        if (!running.back().Ok())
            return std::nullopt;
    }
    // The CRC-32 of a long slice is taken in two halves side by side, the
    // second one's joined to the first after; each digest on a thread of its
    // own. The first job runs on this thread, which walks the store and
    // counts the progress.
    std::vector<Job> jobs;
    Running* crc = nullptr;
    std::uint32_t tail = 0;
    std::size_t tailLength = 0;
    // Splits from 1 MiB: 3,000,001 bytes give 1,500,000 and 1,500,001. A shorter slice goes whole
    // to the first half, which leaves a tail of length 0 that Join ignores.
    auto firstHalf = [](std::size_t n) { return n >= (std::size_t{ 1 } << 20) ? n / 2 : n; };
    // The jobs refer to the elements of `running`, which must not grow from here on.
    for (Running& r : running) {
        // There is one `tail`, so only the first CRC-32 is split; a repeated one is computed
        // whole, like a digest.
        if (r.IsCrc() && !crc) {
            crc = &r;
            // Put in front to become jobs[0], the calling thread's. When no CRC-32 is asked for,
            // the first digest takes that place.
            jobs.insert(jobs.begin(),
                [&r, firstHalf](const std::uint8_t* b, std::size_t n) { r.Add(b, firstHalf(n)); });
            jobs.push_back([&, firstHalf](const std::uint8_t* b, std::size_t n) {
                tailLength = n - firstHalf(n);
                tail = static_cast<std::uint32_t>(libdeflate_crc32(0, b + firstHalf(n), tailLength));
            });
        } else {
            jobs.push_back([&r](const std::uint8_t* b, std::size_t n) { r.Add(b, n); });
        }
    }
    bool scanned = false;
    {
        // Declared before the crew, so that it outlives the threads using it. It is empty for a
        // single digest, which then starts no thread.
        const std::vector<Job> others(jobs.begin() + 1, jobs.end());
        Crew crew(others);
        scanned = ScanSlices(
            data, pos, count,
            [&](const std::uint8_t* bytes, std::size_t length) {
                crew.Hand(bytes, length, jobs[0]);
                // Must happen before the next slice, whose first half continues from the CRC of
                // everything so far.
                if (crc)
                    crc->Join(tail, tailLength);
            },
            progress);
    }
    // An incomplete scan gives no results at all, not those of the bytes seen so far.
    if (!scanned)
        return std::nullopt;
    std::vector<ChecksumResult> results;
    for (Running& r : running) {
        std::optional<ChecksumResult> result = r.Result();
        if (!result)
            return std::nullopt;
        results.push_back(std::move(*result));
    }
    return results;
}
} // namespace tavix
