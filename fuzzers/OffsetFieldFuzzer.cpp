// The offset fields of the dialogs: any text is read without a read past its
// end (an exactly sized copy), the result agrees with the C input formats
// "x%llx" and then "%lld" that the fields follow (numbers outside the signed
// 64-bit range are refused), a blank field leaves the value alone, and every
// pre-filled offset reads back as itself. The Go To field is checked on the
// same texts.

#include <fuzzer/FuzzedDataProvider.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/commands/OffsetField.h"
#include "support/FuzzCheck.h"

using namespace tavix;

namespace {
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
// A document beyond 32-bit offsets, small enough that caret + offset fits.
constexpr std::int64_t kLarge = std::int64_t{ 1 } << 62;

// Reads `text` (zero-terminated) with one numeric format. `digits` receives
// the length of the digit run the format would take, so that runs too long
// for a 64-bit reading can be left out of the comparison.
bool ScanNumber(const std::string& text, const char* format, std::size_t start, bool hex, long long& value,
    std::size_t& digits)
{
    std::size_t p = start;
    while (p < text.size() && std::isspace(static_cast<unsigned char>(text[p])))
        ++p;
    if (p < text.size() && (text[p] == '+' || text[p] == '-'))
        ++p;
    const std::size_t first = p;
    while (p < text.size()
        && (hex ? std::isxdigit(static_cast<unsigned char>(text[p]))
                : std::isdigit(static_cast<unsigned char>(text[p]))))
        ++p;
    digits = p - first;
    if (hex && digits == 1 && text[first] == '0' && p < text.size() && (text[p] == 'x' || text[p] == 'X'))
        digits = std::string::npos; // "0x" after the x: the C format takes it as a prefix
    if (digits > 15)
        return false;
    if (hex) {
        unsigned long long u = 0;
        int n = 0;
        const bool negative = text.find('-', start) < first;
        if (std::sscanf(text.c_str(), format, &u, &n) != 1)
            return false;
        value = negative ? -static_cast<long long>(-u) : static_cast<long long>(u);
        return true;
    }
    return std::sscanf(text.c_str(), format, &value) == 1;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t length)
{
    // Field texts hold no zero character.
    std::string text(reinterpret_cast<const char*>(input), length);
    for (char& c : text)
        if (c == 0)
            c = ' ';
    std::unique_ptr<char[]> exact(new char[length]);
    std::memcpy(exact.get(), text.data(), length);

    std::int64_t value = 12345;
    const OffsetRead read = ReadOffsetField(std::string_view(exact.get(), length), value);

    // Go To, on the same exact copy: a target lies in the data, and when the
    // text alone reads as an offset T, "+" or "-" before it lands T from the
    // caret or is refused as outside the data.
    for (const auto& [caret, size] : { std::pair<std::int64_t, std::int64_t>{ 500, 1000 },
             std::pair<std::int64_t, std::int64_t>{ 0x100000007, kLarge } }) {
        std::int64_t target = -1;
        if (ReadGoToField(std::string_view(exact.get(), length), caret, size, target) == GoToRead::Read)
            FUZZ_CHECK(target >= 0 && target <= size);
        std::int64_t t = -1;
        const bool plain
            = text[0] != '+' && text[0] != '-' && !std::isspace(static_cast<unsigned char>(text[0]));
        if (!plain || ReadGoToField(text, 0, kLarge, t) != GoToRead::Read)
            continue;
        for (const char sign : { '+', '-' }) {
            const std::int64_t want = sign == '+' ? caret + t : caret - t;
            target = -1;
            const GoToRead g = ReadGoToField(std::string(1, sign) + text, caret, size, target);
            if (want < 0)
                FUZZ_CHECK(g == GoToRead::BeforeStart);
            else if (want > size)
                FUZZ_CHECK(g == GoToRead::PastEnd);
            else
                FUZZ_CHECK(g == GoToRead::Read && target == want);
        }
    }

    bool blank = true;
    for (char c : text)
        blank = blank && std::isspace(static_cast<unsigned char>(c));
    if (blank) {
        FUZZ_CHECK(read == OffsetRead::Empty && value == 12345);
        return 0;
    }
    FUZZ_CHECK(read != OffsetRead::Empty);

    // Digit runs longer than 15 are beyond what the reference reads exactly.
    long long expected = 0;
    std::size_t digits = 0;
    bool scanned = false;
    if (text[0] == 'x' && ScanNumber(text, "x%llx%n", 1, true, expected, digits))
        scanned = expected >= kMin && expected <= kMax;
    if (digits > 15)
        return 0;
    if (!scanned) {
        long long decimal = 0;
        const bool read10 = ScanNumber(text, "%lld", 0, false, decimal, digits);
        if (digits > 15)
            return 0;
        if (read10) {
            scanned = decimal >= kMin && decimal <= kMax;
            expected = decimal;
        }
    }
    if (scanned) {
        FUZZ_CHECK(read == OffsetRead::Read);
        FUZZ_CHECK(value == expected);
    } else {
        FUZZ_CHECK(read == OffsetRead::Invalid);
    }

    // The pre-filled form of any offset reads back as that offset.
    if (length >= 8) {
        std::int64_t offset = 0;
        std::memcpy(&offset, input, sizeof offset);
        if (offset >= 0) {
            std::int64_t back = -1;
            FUZZ_CHECK(
                ReadOffsetField(FormatOffsetField(offset), back) == OffsetRead::Read && back == offset);
        }
    }
    return 0;
}
