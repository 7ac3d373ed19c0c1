#include "core/commands/Checksums.h"

#include <libdeflate.h>
#include <openssl/evp.h>

#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>

#include "core/doc/StoreSlices.h"

namespace tavix {
namespace {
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
        if (context)
            ok = ok && EVP_DigestUpdate(context.get(), bytes, length) == 1;
        else
            crc = libdeflate_crc32(crc, bytes, length);
    }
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

// Threads that each add every slice the caller hands out to one checksum,
// all of them at once; Hand returns once every one has taken it, so that
// the slice may go.
class Crew {
public:
    explicit Crew(std::vector<Running*> jobs)
    {
        for (Running* job : jobs)
            threads.emplace_back([this, job] { Work(*job); });
    }
    ~Crew()
    {
        {
            std::lock_guard lock(mutex);
            over = true;
        }
        handed.notify_all();
        for (std::thread& t : threads)
            t.join();
    }
    Crew(const Crew&) = delete;
    Crew& operator=(const Crew&) = delete;

    void Hand(const std::uint8_t* bytes, std::size_t length, Running& own)
    {
        {
            std::lock_guard lock(mutex);
            slice = bytes;
            sliceLength = length;
            busy = static_cast<int>(threads.size());
            ++round;
        }
        handed.notify_all();
        own.Add(bytes, length);
        std::unique_lock lock(mutex);
        taken.wait(lock, [this] { return busy == 0; });
    }

private:
    void Work(Running& job)
    {
        std::uint64_t seen = 0;
        for (;;) {
            std::unique_lock lock(mutex);
            handed.wait(lock, [&] { return over || round != seen; });
            if (over)
                return;
            seen = round;
            const std::uint8_t* bytes = slice;
            const std::size_t length = sliceLength;
            lock.unlock();
            job.Add(bytes, length);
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
    bool scanned = false;
    {
        // The first checksum runs on this thread, which walks the store and
        // counts the progress; the others each on a thread of the crew.
        std::vector<Running*> others;
        for (std::size_t i = 1; i < running.size(); ++i)
            others.push_back(&running[i]);
        Crew crew(others);
        scanned = ScanSlices(
            data, pos, count,
            [&](const std::uint8_t* bytes, std::size_t length) { crew.Hand(bytes, length, running[0]); },
            progress);
    }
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
