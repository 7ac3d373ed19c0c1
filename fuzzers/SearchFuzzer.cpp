// The byte search and Replace All, of texts and of byte patterns with
// wildcards (and the count of a pattern's matches), over a byte store cut
// into pieces, against plain transcriptions of their rules that look at one
// candidate at a time. The data is an exactly sized heap block, and each
// piece of the store lies in a block of its own, so AddressSanitizer sees any
// read past their ends by the fast scan. Inputs come from a small alphabet
// of letters of both cases, word and non-word bytes and zero, so that
// matches, near misses and word boundaries are common.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/base/Allocation.h"
#include "core/base/ByteBuffer.h"
#include "core/doc/ByteStore.h"
#include "core/platform/CodePage.h"
#include "core/search/ReplaceAllStore.h"
#include "core/search/SearchPattern.h"
#include "core/search/SearchStore.h"
#include "search/NaiveSearch.h"
#include "support/FuzzCheck.h"

using namespace tavix;

namespace {
constexpr std::uint8_t kAlphabet[] = { 'a', 'A', 'b', 'B', '_', ' ', '-', 0xC0, 0xE0, 0x8A, 0x9A, 0x81, 0 };

std::uint8_t Letter(std::uint8_t b, bool small, bool zeroAllowed)
{
    std::uint8_t c = small ? kAlphabet[b % (sizeof kAlphabet - (zeroAllowed ? 0 : 1))] : b;
    return c == 0 && !zeroAllowed ? 'z' : c;
}

std::string Text(FuzzedDataProvider& in, bool small, std::size_t maxLength)
{
    std::string s = in.ConsumeRandomLengthString(maxLength);
    for (char& c : s)
        c = static_cast<char>(Letter(static_cast<std::uint8_t>(c), small, false));
    return s;
}

std::vector<std::uint8_t> Contents(const ByteStore& store)
{
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(store.Size()));
    FUZZ_CHECK(store.Read(0, store.Size(), bytes.data()));
    return bytes;
}

// Inserts this large get a chunk of the add buffer of their own.
constexpr std::int64_t kOwnChunk = 9000;

// A store of `data` cut at offsets the input gives: the loaded block with
// every second stretch between the cuts inserted anew, each at the end of a
// chunk of its own, or as a zero piece when it is all zero.
ByteStore Fragmented(const std::vector<std::uint8_t>& data, FuzzedDataProvider& in)
{
    const auto size = static_cast<std::int64_t>(data.size());
    ByteBuffer loaded(100);
    FUZZ_CHECK(loaded.SetCapacity(static_cast<std::int32_t>(size))
        && loaded.SetSize(static_cast<std::int32_t>(size)));
    if (size > 0)
        std::memcpy(loaded.Data(), data.data(), data.size());
    ByteStore store;
    FUZZ_CHECK(ByteStore::FromLoaded(loaded, store));
    std::vector<std::int64_t> cuts(in.ConsumeIntegralInRange<std::size_t>(0, 40));
    for (auto& c : cuts)
        c = in.ConsumeIntegralInRange<std::int64_t>(0, size);
    cuts.push_back(size);
    std::sort(cuts.begin(), cuts.end());
    std::int64_t start = 0;
    for (std::size_t i = 0; i < cuts.size(); start = cuts[i++]) {
        const std::int64_t count = cuts[i] - start;
        if (i % 2 == 0 || count == 0)
            continue;
        const std::uint8_t* at = data.data() + start;
        const std::uint8_t zero = 0;
        if (std::all_of(at, at + count, [](std::uint8_t b) { return b == 0; })) {
            FUZZ_CHECK(store.Remove(start, count) && store.InsertRepeated(start, &zero, 1, count));
            continue;
        }
        // Large enough for a chunk of its own, with padding in front that is
        // then removed, so that the piece ends where its chunk does.
        const std::int64_t padding = std::max<std::int64_t>(kOwnChunk - count, 0);
        std::vector<std::uint8_t> own(static_cast<std::size_t>(padding), 'z');
        own.insert(own.end(), at, at + count);
        FUZZ_CHECK(store.Replace(start, count, own.data(), static_cast<std::int64_t>(own.size()))
            && store.Remove(start, padding));
    }
    FUZZ_CHECK(Contents(store) == data);
    return store;
}

// Replace All one match at a time: replace, then look for the next match
// from just behind the inserted text, in the bytes as they now stand.
std::vector<std::uint8_t> NaiveReplaceAll(std::vector<std::uint8_t> d, std::int32_t q,
    const std::string& text, const std::string& with, bool matchCase, bool wholeWord, std::int32_t& lastStart)
{
    const auto length = static_cast<std::int32_t>(text.size());
    while (q >= 0) {
        d.erase(d.begin() + q, d.begin() + q + length);
        d.insert(d.begin() + q, with.begin(), with.end());
        lastStart = q;
        std::int32_t next = -1;
        for (std::int32_t p = q + static_cast<std::int32_t>(with.size());
             next < 0 && p + length <= static_cast<std::int32_t>(d.size()); ++p)
            if (NaiveMatches(d, p, text, matchCase, wholeWord, AnsiLeadBytes()))
                next = p;
        q = next;
    }
    return d;
}

void CheckSearch(const std::vector<std::uint8_t>& data, FuzzedDataProvider& in, bool small)
{
    const auto size = static_cast<std::int32_t>(data.size());
    const std::string text = Text(in, small, 8);
    const auto lo = in.ConsumeIntegralInRange<std::int32_t>(-1, size + 1);
    const bool down = in.ConsumeBool(), matchCase = in.ConsumeBool(), wholeWord = in.ConsumeBool();
    LeadByteTable leads;
    if (in.ConsumeBool()) {
        // A double-byte code page: some letters of the alphabet lead.
        for (std::uint8_t b : { 0x81, 0xC0, 0xE0 })
            leads.lead[b] = in.ConsumeBool();
    }

    const std::int32_t found = NaiveSearch(data, lo, text, down, matchCase, wholeWord, leads);
    const ByteStore store = Fragmented(data, in);
    FUZZ_CHECK(SearchStore(store, lo, text.c_str(), down, matchCase, wholeWord, leads) == found);
}

// A pattern of up to 8 bytes, zero bytes allowed, with wildcards where the
// input says.
SearchPattern Pattern(FuzzedDataProvider& in, bool small)
{
    SearchPattern p;
    for (std::uint8_t b : in.ConsumeBytes<std::uint8_t>(in.ConsumeIntegralInRange<std::size_t>(1, 8)))
        p.bytes.push_back(Letter(b, small, true));
    const auto wildcards = in.ConsumeIntegral<std::uint8_t>();
    if (in.ConsumeBool())
        for (std::size_t i = 0; i < p.bytes.size(); ++i)
            p.mask.push_back(wildcards >> i & 1 ? 0 : 0xFF);
    return p;
}

// Replace All of a pattern one match at a time, as NaiveReplaceAll.
std::vector<std::uint8_t> NaivePatternReplaceAll(std::vector<std::uint8_t> d, std::int32_t q,
    const SearchPattern& p, const std::vector<std::uint8_t>& with, std::int64_t& count,
    std::int64_t& lastStart)
{
    const std::int32_t length = p.Length();
    for (count = 0; q >= 0; ++count) {
        d.erase(d.begin() + q, d.begin() + q + length);
        d.insert(d.begin() + q, with.begin(), with.end());
        lastStart = q;
        std::int32_t next = -1;
        for (std::int32_t r = q + static_cast<std::int32_t>(with.size());
             next < 0 && r + length <= static_cast<std::int32_t>(d.size()); ++r)
            if (NaivePatternMatches(d, r, p.bytes, p.mask))
                next = r;
        q = next;
    }
    return d;
}

void CheckPattern(const std::vector<std::uint8_t>& data, FuzzedDataProvider& in, bool small)
{
    const auto size = static_cast<std::int32_t>(data.size());
    const SearchPattern pattern = Pattern(in, small);
    const auto lo = in.ConsumeIntegralInRange<std::int32_t>(-1, size + 1);
    const bool down = in.ConsumeBool();
    std::vector<std::uint8_t> with;
    for (std::uint8_t b : in.ConsumeBytes<std::uint8_t>(in.ConsumeIntegralInRange<std::size_t>(0, 8)))
        with.push_back(Letter(b, small, true));
    ByteStore store = Fragmented(data, in);

    FUZZ_CHECK(SearchStore(store, lo, pattern, down)
        == NaivePatternSearch(data, lo, pattern.bytes, pattern.mask, down));
    std::int64_t count = -1;
    FUZZ_CHECK(CountMatches(store, pattern, &count)
        && count == NaivePatternCount(data, pattern.bytes, pattern.mask));

    const std::int32_t first = NaivePatternSearch(data, -1, pattern.bytes, pattern.mask, true);
    if (first < 0)
        return;
    std::int64_t expectedCount = 0, expectedLast = -1;
    const std::vector<std::uint8_t> expected
        = NaivePatternReplaceAll(data, first, pattern, with, expectedCount, expectedLast);
    ReplaceAllResult result;
    FUZZ_CHECK(ReplaceAllInStore(
        store, first, pattern, with.data(), static_cast<std::int64_t>(with.size()), &result));
    FUZZ_CHECK(store.Valid() && Contents(store) == expected && result.count == expectedCount
        && result.lastStart == expectedLast);
}

void CheckReplaceAll(const std::vector<std::uint8_t>& data, FuzzedDataProvider& in, bool small)
{
    const std::string text = Text(in, small, 6);
    const std::string with = Text(in, small, 8);
    const bool matchCase = in.ConsumeBool(), wholeWord = in.ConsumeBool();
    if (text.empty())
        return;
    // Replace All starts from a match the search has found.
    const std::int32_t first = NaiveSearch(data, -1, text, true, matchCase, wholeWord, AnsiLeadBytes());
    if (first < 0)
        return;

    std::int32_t expectedLast = -1;
    const std::vector<std::uint8_t> expected
        = NaiveReplaceAll(data, first, text, with, matchCase, wholeWord, expectedLast);

    ByteStore store = Fragmented(data, in);
    const ByteStore kept = store;
    std::int64_t storeLast = -1;
    const long storeFailAfter = in.ConsumeIntegralInRange<long>(-1, 8);
    FailAllocationsAfter(storeFailAfter);
    const bool storeOk
        = ReplaceAllInStore(store, first, text.c_str(), with.c_str(), matchCase, wholeWord, &storeLast);
    ResetAllocationFailures();
    FUZZ_CHECK(store.Valid() && Contents(kept) == data);
    FUZZ_CHECK(storeOk ? Contents(store) == expected && storeLast == expectedLast
                       : storeFailAfter >= 0 && Contents(store) == data);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t length)
{
    FuzzedDataProvider in(input, length);
    const bool replace = in.ConsumeBool();
    const bool small = in.ConsumeBool();
    std::vector<std::uint8_t> data
        = in.ConsumeBytes<std::uint8_t>(in.ConsumeIntegralInRange<std::size_t>(0, 600));
    for (auto& b : data)
        b = Letter(b, small, true);
    if (!replace) {
        if (in.ConsumeBool())
            CheckPattern(data, in, small);
        else
            CheckSearch(data, in, small);
        return 0;
    }
    // Long runs of a byte outside the alphabet keep matches far apart, so
    // that Replace All on a store makes several edits.
    for (int runs = in.ConsumeIntegralInRange(0, 2); runs > 0; --runs) {
        const auto at = in.ConsumeIntegralInRange<std::size_t>(0, data.size());
        const auto count = in.ConsumeIntegralInRange<std::size_t>(2000, 5000);
        data.insert(data.begin() + static_cast<std::ptrdiff_t>(at), count, '.');
    }
    CheckReplaceAll(data, in, small);
    return 0;
}
