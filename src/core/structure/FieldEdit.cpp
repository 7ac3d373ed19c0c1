/*
 * Turns the text of a new field value into the bytes to store, and words what a field accepts.
 * EncodeFieldText chooses an encoder by the row's FieldEncoding; numbers come out at exactly the
 * encoding's width and texts at exactly the row's size, and whatever does not fit gives nullopt.
 * FieldExpects derives its limits from the same width, sign and padding, so a change to the
 * accepted ranges has to be made in both.
 */
#include "core/structure/FieldEdit.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/structure/TextEncoding.h"

namespace tavix {
namespace {
std::string Trimmed(const std::string& s)
{
    const std::size_t b = s.find_first_not_of(" \t");
    const std::size_t e = s.find_last_not_of(" \t");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// The integer of `text`, with its sign apart; false when there is none.
bool ParseInteger(const std::string& text, bool& negative, std::uint64_t& magnitude)
{
    std::string t = Trimmed(text);
    negative = !t.empty() && t[0] == '-';
    // The sign is cut off so that the magnitude can reach 2^63, which the lowest 64-bit value
    // needs. A second sign is refused by from_chars.
    if (!t.empty() && (t[0] == '-' || t[0] == '+'))
        t.erase(0, 1);
    int base = 10;
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
        base = 16;
        t.erase(0, 2);
    }
    const char* end = t.data() + t.size();
    const auto [ptr, ec] = std::from_chars(t.data(), end, magnitude, base);
    // The number has to use up the whole text, so `12ab` fails, and so does a bare `0x`, which
    // stays decimal and stops at the `x`.
    return !t.empty() && ec == std::errc() && ptr == end;
}

std::string Bytes(std::uint64_t bits, const FieldEncoding& e)
{
    std::string out(static_cast<std::size_t>(e.width), '\0');
    for (int i = 0; i < e.width; ++i) {
        // `i` counts from the lowest byte. 0x1234 in two bytes gives 34 12 when little, 12 34
        // otherwise.
        const int place = e.little ? i : e.width - 1 - i;
        out[static_cast<std::size_t>(place)] = static_cast<char>(bits >> (8 * i));
    }
    return out;
}

std::optional<std::string> EncodeInt(const FieldEncoding& e, const std::string& text)
{
    bool negative = false;
    std::uint64_t magnitude = 0;
    if (!ParseInteger(text, negative, magnitude))
        return std::nullopt;
    const int bits = 8 * e.width;
    // Shifting a 64-bit value by 64 is undefined, so the full width has its own case. For one
    // signed byte the limits come out as 255, then 127 for positive and 128 for negative
    // magnitudes.
    const std::uint64_t unsignedMax = bits == 64 ? ~std::uint64_t{ 0 } : (std::uint64_t{ 1 } << bits) - 1;
    const std::uint64_t positiveMax = e.isSigned ? unsignedMax >> 1 : unsignedMax;
    const std::uint64_t negativeMax = e.isSigned ? positiveMax + 1 : 0;
    if ((!negative && magnitude > positiveMax) || (negative && magnitude > negativeMax))
        return std::nullopt;
    // Negating in unsigned arithmetic gives two's complement: for -2 the low byte is FE.
    return Bytes(negative ? ~magnitude + 1 : magnitude, e);
}

std::optional<std::string> EncodeFloat(const FieldEncoding& e, const std::string& text)
{
    const std::string t = Trimmed(text);
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it, so an old ERANGE would refuse a
    // good number.
    errno = 0;
    const double v = std::strtod(t.c_str(), &end);
    if (t.empty() || end != t.c_str() + t.size() || errno == ERANGE || std::isnan(v))
        return std::nullopt;
    if (e.width == 4) {
        const auto f = static_cast<float>(v);
        // A finite number such as 1e39 is too large for four bytes and is refused, while an
        // infinity written as such passes.
        if (std::isinf(f) && !std::isinf(v))
            return std::nullopt;
        std::uint32_t bits = 0;
        std::memcpy(&bits, &f, 4);
        return Bytes(bits, e);
    }
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, 8);
    return Bytes(bits, e);
}
} // namespace

std::optional<std::string> EncodeFieldText(const StructureRow& row, const std::string& text)
{
    const FieldEncoding& e = row.edit;
    if (row.offset < 0 || row.below.kind == KsValue::Kind::Array)
        return std::nullopt;
    switch (e.kind) {
    case FieldEncoding::Kind::Int: return EncodeInt(e, text);
    case FieldEncoding::Kind::Float: return EncodeFloat(e, text);
    case FieldEncoding::Kind::Str: {
        std::string bytes;
        const auto size = static_cast<std::size_t>(row.size);
        // A shorter text needs a pad byte: three bytes in a field of eight get five of them. With
        // a negative pad the length must match exactly, and the resize below then adds nothing.
        if (!EncodeText(text, e.encoding, bytes) || bytes.size() > size || (bytes.size() < size && e.pad < 0))
            return std::nullopt;
        bytes.resize(size, static_cast<char>(e.pad));
        return bytes;
    }
    case FieldEncoding::Kind::None: break;
    }
    return std::nullopt;
}

std::string FieldExpects(const StructureRow& row)
{
    const FieldEncoding& e = row.edit;
    switch (e.kind) {
    case FieldEncoding::Kind::Int: {
        const int bits = 8 * e.width;
        if (!e.isSigned)
            return "an integer from 0 to "
                + (bits == 64 ? std::string("18446744073709551615")
                              : std::to_string((std::uint64_t{ 1 } << bits) - 1));
        // Half the range fits in 64 unsigned bits even at full width. One byte gives 128, so the
        // text reads from -128 to 127.
        const std::uint64_t half = std::uint64_t{ 1 } << (bits - 1);
        return "an integer from -" + std::to_string(half) + " to " + std::to_string(half - 1);
    }
    case FieldEncoding::Kind::Float: return "a number";
    case FieldEncoding::Kind::Str:
        return (e.pad >= 0 ? "a text of at most " : "a text of exactly ") + std::to_string(row.size)
            + " bytes in " + e.encoding;
    case FieldEncoding::Kind::None: break;
    }
    return "a value";
}
} // namespace tavix
