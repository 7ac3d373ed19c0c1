// The search scan and the one-pass Replace All against plain transcriptions
// of their rules: every start position, direction and option, under the
// single-byte code page and a double-byte one.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "../tests/search/NaiveSearch.h"
#include "doc/ByteBuffer.h"
#include "search/ReplaceAllBytes.h"
#include "search/SearchBytes.h"
#include "support/FuzzCheck.h"

namespace {
const LeadByteTable& DoubleByte()
{
    static const LeadByteTable table{ { 0x81, 0x9F }, { 0xE0, 0xFC } };
    return table;
}

std::string Text(FuzzedDataProvider& in, std::size_t max)
{
    std::string text = in.ConsumeRandomLengthString(max);
    for (char& c : text)
        if (c == 0)
            c = 'a';
    return text;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t length)
{
    FuzzedDataProvider in(input, length);
    const std::uint8_t options = in.ConsumeIntegral<std::uint8_t>();
    const bool down = options & 1, matchCase = options & 2, wholeWord = options & 4;
    const LeadByteTable& leads = options & 8 ? DoubleByte() : AnsiLeadBytes();
    const std::string text = Text(in, 8);
    const std::string with = Text(in, 8);
    const std::vector<std::uint8_t> data = in.ConsumeBytes<std::uint8_t>(512);
    const auto size = static_cast<std::int32_t>(data.size());

    for (std::int32_t lo = 0; lo <= size; ++lo) {
        const std::int32_t r
            = SearchBytes(data.data(), size, lo, text.c_str(), down, matchCase, wholeWord, leads);
        FUZZ_CHECK(r == NaiveSearch(data, lo, text, down, matchCase, wholeWord, leads));
    }

    const std::int32_t first = NaiveSearch(data, 0, text, true, matchCase, wholeWord, leads);
    if (first < 0)
        return 0;
    std::vector<std::uint8_t> expected = data;
    const auto textLength = static_cast<std::int32_t>(text.size());
    std::int32_t expectedLast = -1;
    for (std::int32_t m = first; m >= 0;) {
        expected.erase(expected.begin() + m, expected.begin() + m + textLength);
        expected.insert(expected.begin() + m, with.begin(), with.end());
        expectedLast = m;
        std::int32_t q = m + static_cast<std::int32_t>(with.size());
        m = -1;
        for (; q + textLength <= static_cast<std::int32_t>(expected.size());
             q += leads.IsLeadByte(expected[q]) ? 2 : 1)
            if (NaiveMatches(expected, q, text, matchCase, wholeWord, leads)) {
                m = q;
                break;
            }
    }
    ByteBuffer b(16);
    FUZZ_CHECK(b.InsertAt(0, data.data(), 0, size));
    std::int32_t last = -1;
    FUZZ_CHECK(ReplaceAllBytes(b, first, text.c_str(), with.c_str(), matchCase, wholeWord, &last, leads));
    FUZZ_CHECK(last == expectedLast);
    FUZZ_CHECK(b.Size() == static_cast<std::int32_t>(expected.size()));
    FUZZ_CHECK(expected.empty() || std::equal(expected.begin(), expected.end(), b.data));
    return 0;
}
