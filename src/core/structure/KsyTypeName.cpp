/*
 * Decodes a built-in type name by its shape: the whole words first, then one letter, a decimal
 * width and an optional byte order suffix. The parts are taken from left to right, each helper
 * leaving the rest of the name to the next check. `type` is written only once a name has passed
 * its checks, so a false return leaves it as it was.
 */
#include "core/structure/KsyTypeName.h"

#include <cctype>

namespace tavix {
namespace {
// Reads an "le" or "be" suffix at `rest`, or none.
bool ParseEndianSuffix(const std::string& rest, DataType::Endian& endian)
{
    if (rest.empty())
        endian = DataType::Endian::Default;
    else if (rest == "le")
        endian = DataType::Endian::Le;
    else if (rest == "be")
        endian = DataType::Endian::Be;
    else
        return false;
    return true;
}

// The decimal number at the start of `s` and where it ends; 0 when none.
int LeadingNumber(const std::string& s, std::size_t& end)
{
    int n = 0;
    end = 0;
    // The bound keeps `n` from overflowing on a long run of digits. "u99999" stops at 9999 and
    // leaves "9", which is no byte order, so the name is refused.
    while (end < s.size() && std::isdigit(static_cast<unsigned char>(s[end])) && n < 1000)
        n = n * 10 + (s[end++] - '0');
    return n;
}
} // namespace

bool ParseBuiltinType(const std::string& name, DataType& type)
{
    if (name == "str" || name == "strz") {
        type.kind = DataType::Kind::Str;
        type.zeroTerminated = name == "strz";
        return true;
    }
    if (name == "bytes") {
        type.kind = DataType::Kind::Bytes;
        return true;
    }
    if (name.size() < 2 || !std::isdigit(static_cast<unsigned char>(name[1])))
        return false;
    std::size_t end = 0;
    const int n = LeadingNumber(name.substr(1), end);
    const std::string rest = name.substr(1 + end);
    DataType::Endian endian;
    if (!ParseEndianSuffix(rest, endian))
        return false;
    switch (name[0]) {
    case 'u':
    case 's':
        // Widths of `u`, `s` and `f` count bytes, those of `b` count bits: "s2be" gives a signed 2
        // with Be, "b12" gives 12 with Default.
        if (n != 1 && n != 2 && n != 4 && n != 8)
            return false;
        type.kind = DataType::Kind::Int;
        type.isSigned = name[0] == 's';
        break;
    case 'f':
        if (n != 4 && n != 8)
            return false;
        type.kind = DataType::Kind::Float;
        break;
    case 'b':
        if (n < 1 || n > 64)
            return false;
        type.kind = DataType::Kind::Bits;
        break;
    default: return false;
    }
    type.width = n;
    type.endian = endian;
    return true;
}
} // namespace tavix
