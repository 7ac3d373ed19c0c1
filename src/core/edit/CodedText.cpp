#include "core/edit/CodedText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

#include "core/app/SettingsRecord.h"
#include "core/base/Allocation.h"
#include "core/base/ByteOrder.h"
#include "core/doc/ByteStore.h"
#include "core/doc/StoreSlices.h"
#include "core/platform/CodePage.h"
#include "core/platform/IntegerText.h"

namespace tavix {
namespace {
// Encoding: the text of each byte value, padded to eight characters so that
// the encoder can copy a whole word and advance by the real length.
struct EncodedByte {
    char text[8];
    std::uint8_t length;
};

constexpr std::array<EncodedByte, 256> MakeEncoding()
{
    std::array<EncodedByte, 256> table{};
    for (int b = 0; b < 256; ++b) {
        EncodedByte& e = table[b];
        if (b == '<' || b == '\\') {
            e.text[0] = '\\';
            e.text[1] = static_cast<char>(b);
            e.length = 2;
        } else if ((b >= 0x20 && b <= 0x7E) || b == 0x0A || b == 0x0D) {
            e.text[0] = static_cast<char>(b);
            e.length = 1;
        } else {
            const char code[8] = { '<', 'b', 'h', ':', kHexDigits[b >> 4], kHexDigits[b & 15], '>', 0 };
            for (int i = 0; i < 8; ++i)
                e.text[i] = code[i];
            e.length = 7;
        }
    }
    return table;
}

constexpr std::array<EncodedByte, 256> kEncoding = MakeEncoding();

std::int64_t EncodedLength(const std::uint8_t* bytes, std::int64_t n)
{
    std::int64_t length = 0;
    for (std::int64_t i = 0; i < n; ++i)
        length += kEncoding[bytes[i]].length;
    return length;
}

// Writes the coded text of `n` bytes at `out` and returns its end. `after`
// more bytes follow in the same text, so the text goes on for at least
// `after` characters and the terminator.
char* EncodeRun(const std::uint8_t* bytes, std::int64_t n, std::int64_t after, char* out)
{
    // While at least seven more bytes follow, each of them and the terminator
    // take at least one character, so writing all eight padded characters
    // stays inside the text.
    const std::int64_t words = std::min(n, n + after - 7);
    std::int64_t i = 0;
    for (; i < words; ++i) {
        const EncodedByte& e = kEncoding[bytes[i]];
        std::memcpy(out, e.text, 8);
        out += e.length;
    }
    for (; i < n; ++i) {
        const EncodedByte& e = kEncoding[bytes[i]];
        std::memcpy(out, e.text, e.length);
        out += e.length;
    }
    return out;
}

// Decoding.
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

int TypeWidth(char type)
{
    switch (type) {
    case 'b': return 1;
    case 'w': return 2;
    case 'l': return 4;
    case 'f': return 4;
    case 'd': return 8;
    default: return 0;
    }
}

bool IsNotation(char notation)
{
    return notation == 'd' || notation == 'h' || notation == 'l' || notation == 'o';
}

// Whether a character may appear in the value text of a notation. ">" is
// allowed by none, so the value text ends at the first character that is not
// allowed, and a candidate code never scans past the next "<".
bool AllowedInValue(char notation, char c)
{
    if (IsDigit(c))
        return true;
    switch (notation) {
    case 'd': return c == '-';
    case 'h': return c >= 'a' && c <= 'f';
    default: return c == '-' || c == '.' || c == 'e' || c == 'E';
    }
}

struct Code {
    int width = 0; // 0: no code
    std::int64_t length = 0; // characters from "<" to ">", both included
};

Code RecogniseCode(const char* text, std::int64_t left)
{
    if (left < 2 || text[0] != '<')
        return {};
    const int width = TypeWidth(text[1]);
    if (width == 0 || left < 3 || !IsNotation(text[2]) || left < 4 || text[3] != ':')
        return {};
    std::int64_t i = 4;
    while (i < left && AllowedInValue(text[2], text[i]))
        ++i;
    if (i == 4 || i == left || text[i] != '>')
        return {};
    return { width, i + 1 };
}

// A value text read by its notation. Integers are kept modulo 2^32 (the low
// 32 bits of the exact value), whatever their length.
struct Value {
    enum Kind { None, Signed, Unsigned, Single, Double } kind = None;
    std::uint32_t bits = 0;
    float single = 0;
    double real = 0;
};

bool ReadDecimal(const char* p, const char* end, std::uint32_t& value)
{
    const bool negative = p < end && *p == '-';
    if (negative)
        ++p;
    if (p == end || !IsDigit(*p))
        return false;
    std::uint32_t v = 0;
    for (; p < end && IsDigit(*p); ++p)
        v = v * 10 + static_cast<std::uint32_t>(*p - '0');
    value = negative ? 0u - v : v;
    return true;
}

std::uint32_t ReadHex(const char* p, const char* end)
{
    std::uint32_t v = 0;
    for (; p < end; ++p)
        v = v * 16 + static_cast<std::uint32_t>(HexDigitValue(*p));
    return v;
}

// Whether a decimal number text (a prefix that reads as a number) lies above
// 1 in magnitude: decides between overflow and underflow of a number out of
// range.
bool AboveOne(const char* p, const char* end)
{
    if (p < end && *p == '-')
        ++p;
    bool nonZero = false;
    std::int64_t magnitude = 0; // decimal exponent of the first non-zero digit
    for (; p < end && IsDigit(*p); ++p) {
        if (nonZero)
            ++magnitude;
        else if (*p != '0')
            nonZero = true;
    }
    if (p < end && *p == '.') {
        ++p;
        for (std::int64_t k = 1; p < end && IsDigit(*p); ++p, ++k)
            if (!nonZero && *p != '0') {
                nonZero = true;
                magnitude = -k;
            }
    }
    if (!nonZero)
        return false;
    std::int64_t exponent = 0;
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        const bool negative = p < end && *p == '-';
        if (negative)
            ++p;
        for (; p < end && IsDigit(*p); ++p)
            if (exponent < 1'000'000'000)
                exponent = exponent * 10 + (*p - '0');
        if (negative)
            exponent = -exponent;
    }
    return magnitude + exponent >= 0;
}

// Reads the longest prefix that is a decimal number; out of range it gives
// infinity or zero of the number's sign, as formatted input does.
template <class T> bool ReadReal(const char* p, const char* end, T& value)
{
    const auto [stop, error] = std::from_chars(p, end, value, std::chars_format::general);
    if (error == std::errc())
        return true;
    if (error != std::errc::result_out_of_range)
        return false;
    value = AboveOne(p, stop) ? std::numeric_limits<T>::infinity() : T(0);
    if (p < end && *p == '-')
        value = -value;
    return true;
}

Value ReadValue(char notation, const char* p, const char* end)
{
    Value v;
    switch (notation) {
    case 'd':
        if (ReadDecimal(p, end, v.bits))
            v.kind = Value::Signed;
        break;
    case 'h':
        v.bits = ReadHex(p, end);
        v.kind = Value::Unsigned;
        break;
    case 'l':
        if (ReadReal(p, end, v.single))
            v.kind = Value::Single;
        break;
    default:
        if (ReadReal(p, end, v.real))
            v.kind = Value::Double;
        break;
    }
    return v;
}

// A real number as an integer type: truncated towards zero, then taken
// modulo 2^32 like an integer text; infinity gives 0.
std::uint32_t RealToBits(double x)
{
    if (!std::isfinite(x))
        return 0;
    constexpr double kWrap = 4294967296.0;
    double r = std::fmod(std::trunc(x), kWrap);
    if (r < 0)
        r += kWrap;
    return static_cast<std::uint32_t>(r);
}

std::uint32_t AsInteger(const Value& v)
{
    switch (v.kind) {
    case Value::Signed:
    case Value::Unsigned: return v.bits;
    case Value::Single: return RealToBits(v.single);
    case Value::Double: return RealToBits(v.real);
    case Value::None: break;
    }
    return 0;
}

double AsDouble(const Value& v)
{
    switch (v.kind) {
    case Value::Signed: return static_cast<std::int32_t>(v.bits);
    case Value::Unsigned: return v.bits;
    case Value::Single: return v.single;
    case Value::Double: return v.real;
    case Value::None: break;
    }
    return 0;
}

float AsSingle(const Value& v)
{
    if (v.kind == Value::Single)
        return v.single;
    const double d = AsDouble(v);
    // Beyond the largest single (and half a step above it) the value rounds
    // to infinity.
    constexpr double kLimit = 0x1.ffffffp+127;
    if (d >= kLimit)
        return std::numeric_limits<float>::infinity();
    if (d <= -kLimit)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(d);
}

const std::array<std::uint8_t, 256>& OemOfAnsi()
{
    static const std::array<std::uint8_t, 256> table = [] {
        std::array<std::uint8_t, 256> t{};
        for (int b = 0; b < 256; ++b)
            t[b] = AnsiToOem(static_cast<std::uint8_t>(b));
        return t;
    }();
    return table;
}

// The one walk over a text that both passes share, so that they always
// agree: with `out` null it only counts.
std::int64_t WalkCodedText(
    std::uint8_t* out, const char* text, std::int64_t length, int charSet, bool bigEndian)
{
    const std::array<std::uint8_t, 256>* oem = charSet == kCharSetOem ? &OemOfAnsi() : nullptr;
    std::int64_t count = 0;
    std::int64_t i = 0;
    while (i < length) {
        const Code code = RecogniseCode(text + i, length - i);
        if (code.width != 0) {
            if (out)
                StoreCode(out + count, text + i, length - i, bigEndian);
            count += code.width;
            i += code.length;
            continue;
        }
        const auto c = static_cast<std::uint8_t>(text[i]);
        std::uint8_t b = c;
        if (c == '\\') {
            // An escaped "<" or backslash is one byte; any other backslash
            // stands for itself and the next character is read on its own.
            const bool escape = i + 1 < length && (text[i + 1] == '<' || text[i + 1] == '\\');
            if (escape)
                b = static_cast<std::uint8_t>(text[++i]);
        } else if (oem) {
            b = (*oem)[c];
        }
        if (out)
            out[count] = b;
        ++count;
        ++i;
    }
    return count;
}
} // namespace

std::int64_t EncodedTextSize(const ByteStore& data, std::int64_t pos, std::int64_t n, Progress* progress)
{
    std::int64_t size = 1;
    const bool read = ScanSlices(
        data, pos, n,
        [&size](const std::uint8_t* bytes, std::size_t length) {
            size += EncodedLength(bytes, static_cast<std::int64_t>(length));
        },
        progress);
    return read ? size : -1;
}

std::int64_t EncodeCodedText(
    const ByteStore& data, std::int64_t pos, std::int64_t n, char* text, Progress* progress)
{
    char* out = text;
    std::int64_t after = n;
    const bool read = ScanSlices(
        data, pos, n,
        [&](const std::uint8_t* bytes, std::size_t length) {
            after -= static_cast<std::int64_t>(length);
            out = EncodeRun(bytes, static_cast<std::int64_t>(length), after, out);
        },
        progress);
    if (!read)
        return -1;
    *out = 0;
    return out - text;
}

int CodeWidth(const char* text, std::int64_t left)
{
    return RecogniseCode(text, left).width;
}

void StoreCode(std::uint8_t* out, const char* text, std::int64_t left, bool bigEndian)
{
    const Code code = RecogniseCode(text, left);
    if (code.width == 0)
        return;
    const Value v = ReadValue(text[2], text + 4, text + code.length - 1);
    switch (text[1]) {
    case 'f': WriteInOrder(out, std::bit_cast<std::uint32_t>(AsSingle(v)), 4, bigEndian); break;
    case 'd': WriteInOrder(out, std::bit_cast<std::uint64_t>(AsDouble(v)), 8, bigEndian); break;
    default: WriteInOrder(out, AsInteger(v), code.width, bigEndian); break;
    }
}

std::int64_t DecodedSize(const char* text, std::int64_t length)
{
    return WalkCodedText(nullptr, text, length, kCharSetAnsi, false);
}

std::int64_t TranslateCodedText(
    std::uint8_t* out, const char* text, std::int64_t length, int charSet, bool bigEndian)
{
    return WalkCodedText(out, text, length, charSet, bigEndian);
}

std::int64_t DecodeCodedText(
    const char* text, std::int64_t length, int charSet, bool bigEndian, std::uint8_t** block)
{
    *block = nullptr;
    const std::int64_t size = DecodedSize(text, length);
    if (size < 1)
        return 0;
    auto* out = static_cast<std::uint8_t*>(AllocateBlock(static_cast<std::size_t>(size)));
    if (!out)
        return -1;
    TranslateCodedText(out, text, length, charSet, bigEndian);
    *block = out;
    return size;
}
} // namespace tavix
