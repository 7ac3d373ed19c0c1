// Random sequences of byte store edits and reads, each checked against a
// plain std::vector model: contents read back by every means, the tree's
// balance rules after every step, kept versions that must not change, and
// edits that fail (bad arguments, or an allocation made to fail) leaving
// the version exactly as it was.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/base/Allocation.h"
#include "core/base/ByteBuffer.h"
#include "core/doc/ByteStore.h"
#include "support/FuzzCheck.h"
#include "support/MemoryFile.h"

using namespace tavix;

namespace {
using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kMaxModelSize = 32768; // keeps each input fast
// Inserts this large get a chunk of the add buffer of their own.
constexpr std::size_t kLargeInsert = 9000;
// Once this many versions are kept, Keep does nothing until a Restore drops one.
constexpr std::size_t kMaxKept = 8;

// A store and the bytes it must hold. The two are copied together, so a copy can be checked by
// itself after the original has been edited further.
struct Version {
    ByteStore store;
    Bytes model;
};

// The size is compared first, so that the read fills a block of exactly the model's length. An
// empty store must accept a read of zero bytes.
void CheckContents(const ByteStore& store, const Bytes& model)
{
    FUZZ_CHECK(store.Size() == static_cast<std::int64_t>(model.size()));
    FUZZ_CHECK(store.Valid());
    Bytes read(model.size());
    FUZZ_CHECK(store.Read(0, store.Size(), read.data()));
    FUZZ_CHECK(read == model);
}

// A position or count near the data, sometimes just outside it.
std::int64_t Near(FuzzedDataProvider& in, std::int64_t size)
{
    return in.ConsumeIntegralInRange<std::int64_t>(-2, size + 2);
}

// Reads one random range by forward walk, backward walk, At and Read, and holds each result
// against the model. Position and count are drawn independently, so the range often runs past the
// end, and then it must be refused as a whole.
void CheckRange(FuzzedDataProvider& in, const ByteStore& store, const Bytes& model)
{
    const auto size = static_cast<std::int64_t>(model.size());
    const std::int64_t pos = Near(in, size);
    const std::int64_t count = Near(in, size);
    // With size 10 and position 8, a count of 2 is inside and a count of 3 is not. An empty range
    // at the very end is inside.
    const bool inside = pos >= 0 && count >= 0 && pos <= size && count <= size - pos;
    Bytes forward, backward;
    const bool stopEarly = in.ConsumeBool();
    int calls = 0;
    const bool walked = store.ForEachChunk(pos, count, [&](const std::uint8_t* bytes, std::size_t length) {
        FUZZ_CHECK(length > 0);
        forward.insert(forward.end(), bytes, bytes + length);
        // When stopping early, the second chunk is still collected before the callback returns
        // false.
        return !stopEarly || ++calls < 2;
    });
    const bool walkedBack
        = store.ForEachChunkBackward(pos, count, [&](const std::uint8_t* bytes, std::size_t length) {
              FUZZ_CHECK(length > 0);
              // Chunks arrive last to first, but the bytes within each are in normal order, so
              // putting every chunk in front rebuilds the range.
              backward.insert(backward.begin(), bytes, bytes + length);
              return true;
          });
    FUZZ_CHECK(walkedBack == inside);
    if (!inside) {
        FUZZ_CHECK(!walked && forward.empty() && backward.empty());
        // At depends on the position alone, so it must still find its byte when only the count is
        // bad, as with size 10, position 8 and count 5.
        FUZZ_CHECK(pos >= 0 && pos < size ? store.At(pos) == model[static_cast<std::size_t>(pos)]
                                          : store.At(pos) == std::nullopt);
        return;
    }
    const Bytes expected(model.begin() + pos, model.begin() + pos + count);
    FUZZ_CHECK(backward == expected);
    // A walk cut short leaves a prefix of the range. The length check must come first, because the
    // comparison after it reads as many expected bytes as were collected.
    FUZZ_CHECK(forward.size() <= expected.size());
    FUZZ_CHECK(std::equal(forward.begin(), forward.end(), expected.begin()));
    // The walk's return value is checked only when it was not asked to stop early.
    FUZZ_CHECK(walked == (forward.size() == expected.size()) || stopEarly);
    if (pos < size)
        FUZZ_CHECK(store.At(pos) == model[static_cast<std::size_t>(pos)]);
    Bytes read(static_cast<std::size_t>(count));
    FUZZ_CHECK(store.Read(pos, count, read.data()) && read == expected);
}

// ConsumeEnum draws from zero to kMaxValue, so the values must stay contiguous and kMaxValue must
// name the last one.
enum class Op : std::uint8_t {
    Insert,
    Remove,
    Replace,
    InsertRepeated,
    Scatter,
    Read,
    Keep,
    Restore,
    kMaxValue = Restore,
};
} // namespace

// Each round draws the arguments, applies one operation to the store and to a copy of the model,
// and then decides whether that copy becomes the new model. The arguments are drawn before the
// operation is chosen in the switch, so an operation may leave some of them unused.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t length)
{
    FuzzedDataProvider in(input, length);
    Version current;
    // The first version is read on demand from a file, or loaded.
    const bool onFile = in.ConsumeBool();
    current.model = in.ConsumeBytes<std::uint8_t>(in.ConsumeIntegralInRange<std::size_t>(0, 600));
    if (onFile) {
        FUZZ_CHECK(StoreOnFile(current.model.data(), current.model.size(), current.store));
    } else if (!current.model.empty()) {
        ByteBuffer loaded(100);
        FUZZ_CHECK(loaded.SetCapacity(static_cast<std::int32_t>(current.model.size())));
        loaded.SetSize(static_cast<std::int32_t>(current.model.size()));
        std::memcpy(loaded.Data(), current.model.data(), current.model.size());
        FUZZ_CHECK(ByteStore::FromLoaded(loaded, current.store));
    }
    std::vector<Version> kept;

    while (in.remaining_bytes() > 0) {
        const Op op = in.ConsumeEnum<Op>();
        const auto size = static_cast<std::int64_t>(current.model.size());
        // Sometimes one of the next few allocations is made to fail.
        const std::uint8_t failChoice = in.ConsumeIntegral<std::uint8_t>();
        const bool failing = failChoice < 40;
        // Holding this copy means that each edit runs while another version of the same store
        // exists.
        const Version before = current;
        const std::int64_t memoryBefore = current.store.MemoryUsed();
        const std::int64_t pos = Near(in, size);
        // Seven times in eight the count is small, from -1 to 4, so that removals do not quickly
        // empty the store.
        const std::int64_t count = in.ConsumeIntegralInRange<int>(0, 7) == 0
            ? Near(in, size)
            : in.ConsumeIntegralInRange<int>(-1, 4);
        Bytes bytes = in.ConsumeBytes<std::uint8_t>(in.ConsumeIntegralInRange<std::size_t>(0, 40));
        if (in.ConsumeIntegralInRange<int>(0, 15) == 0)
            bytes.resize(kLargeInsert, bytes.empty() ? 0 : bytes[0]);
        const auto inserted = static_cast<std::int64_t>(bytes.size());
        const bool posOk = pos >= 0 && pos <= size;
        const bool rangeOk = posOk && count >= 0 && count <= size - pos;
        // These defaults stand for the operations that cannot be refused: Scatter, Read, Keep and
        // Restore.
        bool expectOk = true;
        bool ok = true;
        Bytes after = current.model;
        if (failing)
            FailAllocationsAfter(failChoice % 4);

        switch (op) {
        case Op::Insert:
            ok = current.store.Insert(pos, bytes.data(), inserted);
            expectOk = posOk;
            if (expectOk)
                after.insert(after.begin() + pos, bytes.begin(), bytes.end());
            break;
        case Op::Remove:
            ok = current.store.Remove(pos, count);
            expectOk = rangeOk;
            if (expectOk)
                after.erase(after.begin() + pos, after.begin() + pos + count);
            break;
        case Op::Replace:
            ok = current.store.Replace(pos, count, bytes.data(), inserted);
            expectOk = rangeOk;
            if (expectOk) {
                const auto at = after.erase(after.begin() + pos, after.begin() + pos + count);
                after.insert(at, bytes.begin(), bytes.end());
            }
            break;
        case Op::InsertRepeated: {
            bytes.resize(std::min<std::size_t>(bytes.size(), 3));
            if (in.ConsumeBool())
                std::fill(bytes.begin(), bytes.end(), 0);
            const std::int64_t copies = in.ConsumeIntegralInRange<std::int64_t>(-1, 300);
            ok = current.store.InsertRepeated(
                pos, bytes.data(), static_cast<std::int64_t>(bytes.size()), copies);
            expectOk = posOk && copies >= 0;
            // All copies are alike, so inserting each at the same position gives the same bytes as
            // appending them one after another. Testing expectOk in the condition keeps a bad
            // position away from the iterator arithmetic.
            for (std::int64_t i = 0; expectOk && i < copies; ++i)
                after.insert(after.begin() + pos, bytes.begin(), bytes.end());
            break;
        }
        case Op::Scatter: {
            // Many small inserts from few input bytes, so that trees of
            // several levels come quickly.
            std::uint32_t x = in.ConsumeIntegral<std::uint32_t>();
            const int inserts = in.ConsumeIntegralInRange<int>(1, 64);
            for (int i = 0; i < inserts; ++i) {
                // One drawn number is stepped to give every insert its position, bytes and length.
                // The remainder can equal the size, which appends. A top byte of 5 gives length 1
                // + 5 % 3 = 3, and the third byte is zero.
                x = x * 1664525u + 1013904223u;
                const auto at = static_cast<std::int64_t>(x % (after.size() + 1));
                const std::uint8_t b[3]
                    = { static_cast<std::uint8_t>(x >> 8), static_cast<std::uint8_t>(x >> 16), 0 };
                const std::int64_t n = 1 + (x >> 24) % 3;
                // The model follows insert by insert, since the next position depends on its size.
                // An insert that fails is skipped while the others stand, so ok remains true and
                // the partial result is taken over.
                if (current.store.Insert(at, b, n))
                    after.insert(after.begin() + at, b, b + n);
                else
                    FUZZ_CHECK(failing);
            }
            break;
        }
        case Op::Read:
            // The range checks demand success, so no armed failure may be left to hit them.
            ResetAllocationFailures();
            CheckRange(in, current.store, current.model);
            break;
        case Op::Keep:
            if (kept.size() < kMaxKept)
                kept.push_back(current);
            break;
        case Op::Restore:
            if (!kept.empty()) {
                const std::size_t which = in.ConsumeIntegralInRange<std::size_t>(0, kept.size() - 1);
                current = kept[which];
                // The model must be switched along with the store, because the common code below
                // moves `after` into the current version.
                after = current.model;
                if (in.ConsumeBool())
                    kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(which));
            }
            break;
        }
        // Disarms a failure the operation did not use up, so that it cannot strike the checks
        // below.
        ResetAllocationFailures();

        if (!expectOk) {
            FUZZ_CHECK(!ok);
        } else if (!ok) {
            // Good arguments fail only for lack of storage.
            FUZZ_CHECK(failing);
        }
        if (ok && expectOk) {
            current.model = std::move(after);
        } else {
            // A refused or failed edit must also give back whatever memory it took on the way.
            FUZZ_CHECK(current.store.MemoryUsed() == memoryBefore);
            FUZZ_CHECK(current.store.Size() == before.store.Size());
        }
        // After a refused or failed edit the model is still the old one, so this also proves that
        // the contents did not change.
        CheckContents(current.store, current.model);
        if (current.model.size() > kMaxModelSize)
            current = Version{};
    }
    // Checked after the last edit, so a change that any later edit made to bytes shared with a
    // kept version shows up here.
    for (const Version& version : kept)
        CheckContents(version.store, version.model);
    return 0;
}
