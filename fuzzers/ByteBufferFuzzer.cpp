// Random sequences of ByteBuffer operations, each checked against a plain
// std::vector model: contents, the growth rule of every operation, the
// invariant -1 <= upperBound < capacity, and that an operation that fails
// (bad arguments, or an allocation made to fail) leaves the buffer exactly as
// it was. The block is allocated exactly, so AddressSanitizer reports any
// access outside it.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "core/base/Allocation.h"
#include "core/base/ByteBuffer.h"
#include "support/FuzzCheck.h"

using namespace tavix;

namespace {
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMaxModelSize = 8192; // keeps each input fast

struct Model {
    std::vector<std::uint8_t> bytes;
    std::int64_t capacity = 0;
};

// What the buffer holds, to compare before and after a failed operation.
struct Snapshot {
    std::vector<std::uint8_t> block;
    const std::uint8_t* data;
    std::int32_t capacity, upperBound, growBy;

    explicit Snapshot(const ByteBuffer& b)
        : block(b.Data(), b.Data() + b.Size())
        , data(b.Data())
        , capacity(b.Capacity())
        , upperBound(b.UpperBound())
        , growBy(b.GrowBy())
    {
    }
    bool operator==(const Snapshot&) const = default;
};

void CheckAgainstModel(const ByteBuffer& b, const Model& m)
{
    FUZZ_CHECK(b.UpperBound() >= -1);
    FUZZ_CHECK(b.UpperBound() < b.Capacity());
    FUZZ_CHECK((b.Capacity() == 0) == (b.Data() == nullptr));
    FUZZ_CHECK(b.Capacity() == m.capacity);
    FUZZ_CHECK(b.Size() == static_cast<std::int32_t>(m.bytes.size()));
    FUZZ_CHECK(m.bytes.empty() || std::memcmp(b.Data(), m.bytes.data(), m.bytes.size()) == 0);
    // Touch the whole block, reserved tail included: it must all be ours.
    volatile std::uint8_t sink = 0;
    for (std::int32_t i = 0; i < b.Capacity(); ++i)
        sink = sink ^ b.Data()[i];
}

// Capacity after growing in whole steps until index `last` fits.
std::int64_t StepsToHold(std::int64_t capacity, std::int64_t growBy, std::int64_t last)
{
    return last < capacity ? capacity : capacity + growBy * ((last - capacity) / growBy + 1);
}

std::int64_t RoundUp(std::int64_t n, std::int64_t growBy)
{
    return growBy * ((n - 1) / growBy + 1);
}

// The zero bytes that a write past the end brings into the data.
void GrowTo(std::vector<std::uint8_t>& v, std::int64_t size)
{
    if (static_cast<std::int64_t>(v.size()) < size)
        v.resize(static_cast<std::size_t>(size), 0);
}

// A position or count: mostly small and near the data, sometimes negative.
std::int32_t SmallNumber(FuzzedDataProvider& in, std::int32_t around)
{
    return in.ConsumeIntegralInRange<std::int32_t>(-2, around + 64);
}

enum class Op : std::uint8_t {
    Clear,
    ReserveMore,
    SetCapacity,
    SetSize,
    SetAtGrow,
    InsertAt,
    RemoveAt,
    Replace,
    AssignText,
    Move,
    Overflow,
    kMaxValue = Overflow,
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t length)
{
    FuzzedDataProvider in(input, length);
    const std::int64_t growBy = in.ConsumeIntegralInRange<std::int32_t>(1, 130);
    ByteBuffer b(static_cast<std::int32_t>(growBy));
    Model m;

    while (in.remaining_bytes() > 0) {
        const Op op = in.ConsumeEnum<Op>();
        // Sometimes the next allocation, or the one after, is made to fail.
        const std::uint8_t failChoice = in.ConsumeIntegral<std::uint8_t>();
        const bool failing = failChoice < 32;
        if (failing)
            FailAllocationsAfter(failChoice % 2);

        const Snapshot before(b);
        const Model old = m;
        const std::int32_t size = b.Size();
        bool expectOk = true; // whether the model accepts the arguments
        bool ok = false;
        std::vector<std::uint8_t> src(static_cast<std::size_t>(in.ConsumeIntegralInRange<int>(0, 300)));
        for (auto& c : src)
            c = in.ConsumeIntegral<std::uint8_t>();
        const auto srcCount = static_cast<std::int32_t>(src.size());

        switch (op) {
        case Op::Clear:
            b.Clear();
            ok = true;
            m = Model{};
            break;
        case Op::ReserveMore: {
            const std::int32_t n = SmallNumber(in, 300);
            ok = b.ReserveMore(n);
            expectOk = n >= 1;
            m.capacity += expectOk ? RoundUp(n, growBy) : 0;
            break;
        }
        case Op::SetCapacity: {
            const std::int32_t n = SmallNumber(in, size + 300);
            ok = b.SetCapacity(n);
            expectOk = n >= 0;
            if (expectOk) {
                m.capacity = n;
                if (static_cast<std::int32_t>(m.bytes.size()) > n)
                    m.bytes.resize(static_cast<std::size_t>(n));
            }
            break;
        }
        case Op::SetSize: {
            const std::int32_t n = SmallNumber(in, b.Capacity());
            ok = b.SetSize(n);
            expectOk = n >= 0 && n <= b.Capacity();
            if (expectOk) {
                // Uncovered bytes keep what the block held: whatever they are,
                // the model takes them.
                m.bytes.assign(b.Data(), b.Data() + n);
            }
            break;
        }
        case Op::SetAtGrow: {
            const std::int32_t pos = SmallNumber(in, size);
            const std::uint8_t value = in.ConsumeIntegral<std::uint8_t>();
            ok = b.SetAtGrow(pos, value);
            expectOk = pos >= 0;
            if (expectOk) {
                m.capacity = StepsToHold(m.capacity, growBy, pos);
                GrowTo(m.bytes, std::int64_t{ pos } + 1);
                m.bytes[static_cast<std::size_t>(pos)] = value;
            }
            break;
        }
        case Op::InsertAt: {
            const std::int32_t pos = SmallNumber(in, size);
            const std::int32_t srcOffset = in.ConsumeIntegralInRange<std::int32_t>(0, srcCount);
            const std::int32_t count = in.ConsumeIntegralInRange<std::int32_t>(-1, srcCount - srcOffset);
            ok = b.InsertAt(pos, src.data(), srcOffset, count);
            expectOk = pos >= 0 && count >= 1;
            if (expectOk) {
                if (pos < size) {
                    if (m.capacity < size + count)
                        m.capacity += RoundUp(count, growBy);
                    m.bytes.insert(
                        m.bytes.begin() + pos, src.begin() + srcOffset, src.begin() + srcOffset + count);
                } else {
                    m.capacity = StepsToHold(m.capacity, growBy, std::int64_t{ pos } + count - 1);
                    GrowTo(m.bytes, pos);
                    m.bytes.insert(m.bytes.end(), src.begin() + srcOffset, src.begin() + srcOffset + count);
                }
            }
            break;
        }
        case Op::RemoveAt: {
            const std::int32_t pos = SmallNumber(in, size);
            const std::int32_t count = SmallNumber(in, size);
            ok = b.RemoveAt(pos, count);
            expectOk = pos >= 0 && pos < size && count >= 1;
            if (expectOk)
                m.bytes.erase(m.bytes.begin() + pos, m.bytes.begin() + std::min(size, pos + count));
            break;
        }
        case Op::Replace: {
            const std::int32_t pos = SmallNumber(in, size);
            const std::int32_t oldCount = SmallNumber(in, size);
            const std::int32_t newCount = in.ConsumeIntegralInRange<std::int32_t>(-1, srcCount);
            ok = b.Replace(pos, oldCount, src.data(), newCount);
            expectOk = pos >= 0 && oldCount >= 0 && newCount >= 0;
            if (expectOk) {
                GrowTo(m.bytes, pos);
                const auto first = m.bytes.begin() + pos;
                const std::int32_t oldInData
                    = std::min<std::int32_t>(oldCount, static_cast<std::int32_t>(m.bytes.size()) - pos);
                m.bytes.erase(first, first + oldInData);
                m.bytes.insert(m.bytes.begin() + pos, src.begin(), src.begin() + newCount);
                // The growth of a replacement is checked loosely: the block
                // holds the data, grows only when it must, in whole steps.
                const auto newSize = static_cast<std::int64_t>(m.bytes.size());
                if (ok) {
                    FUZZ_CHECK(b.Capacity() >= newSize);
                    FUZZ_CHECK(newSize > before.capacity ? (b.Capacity() - before.capacity) % growBy == 0
                                                         : b.Capacity() == before.capacity);
                }
                m.capacity = b.Capacity();
            }
            break;
        }
        case Op::AssignText: {
            std::string text(src.begin(), src.end());
            text = text.c_str(); // up to the first zero
            const bool done = b.AssignText(text.c_str());
            if (done) {
                FUZZ_CHECK(std::strcmp(b.Text(), text.c_str()) == 0);
                FUZZ_CHECK(b.UpperBound() == static_cast<std::int32_t>(text.size()));
                m.bytes.assign(text.begin(), text.end());
                m.bytes.push_back(0);
                m.capacity = text.empty() ? growBy
                                          : growBy
                        + (static_cast<std::int64_t>(text.size()) + 1 > growBy
                                ? RoundUp(static_cast<std::int64_t>(text.size()), growBy)
                                : 0);
            } else {
                // Out of storage: whatever is left must still read as text.
                FUZZ_CHECK(failing);
                FUZZ_CHECK(b.Text()[0] == 0);
                m.bytes.assign(b.Data(), b.Data() + b.Size());
                m.capacity = b.Capacity();
            }
            ResetAllocationFailures();
            CheckAgainstModel(b, m);
            continue;
        }
        case Op::Move: {
            ByteBuffer other(7);
            other = std::move(b);
            ByteBuffer moved(std::move(other));
            FUZZ_CHECK(other.Data() == nullptr && other.Size() == 0);
            b = std::move(moved);
            FUZZ_CHECK(b.GrowBy() == growBy);
            ok = true;
            break;
        }
        case Op::Overflow: {
            // Arguments whose result would not fit in 31 bits: refused before
            // anything is allocated or touched.
            const std::int32_t r = in.ConsumeIntegralInRange<std::int32_t>(0, 1000);
            switch (in.ConsumeIntegralInRange<int>(0, 4)) {
            case 0: ok = b.InsertAt(kMax - r, src.data(), 0, r + 1); break;
            case 1:
                ok = size > 0 && b.InsertAt(0, src.data(), 0, kMax - size + 1 + std::min(r, size - 1));
                break;
            case 2: ok = b.Replace(kMax - r, 0, src.data(), r + 1); break;
            case 3: ok = b.SetAtGrow(kMax, 1); break;
            default: ok = b.Capacity() > 0 && b.ReserveMore(kMax); break;
            }
            expectOk = false;
            break;
        }
        }
        ResetAllocationFailures();

        if (!expectOk) {
            FUZZ_CHECK(!ok);
            m = old;
        } else if (!ok) {
            // Good arguments fail only for lack of storage.
            FUZZ_CHECK(failing);
            m = old;
        }
        if (!ok) {
            FUZZ_CHECK(Snapshot(b) == before);
        }
        CheckAgainstModel(b, m);
        if (m.bytes.size() > kMaxModelSize) {
            b.Clear();
            m = Model{};
        }
    }
    return 0;
}
