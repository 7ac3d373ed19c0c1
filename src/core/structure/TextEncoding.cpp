/*
 * Converts text between UTF-8 and a named encoding through iconv. DecodeText and EncodeText first
 * map the name to one for the converter, then open a Converter and run Convert over the whole
 * input, whose result is the offset of the first bad byte or -1. CodeUnitSize judges by the name
 * alone.
 */
#include "core/structure/TextEncoding.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <iconv.h>

namespace tavix {
namespace {
std::string Upper(const std::string& s)
{
    std::string out;
    // toupper is undefined for a negative char, hence the cast.
    for (const char c : s)
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// The converter's name for an encoding's usual names.
std::string ConverterName(const std::string& encoding)
{
    const std::string u = Upper(encoding);
    if (u == "WINDOWS-1252" || u == "CP1252")
        return "CP1252";
    if (u == "LATIN1" || u == "ISO8859-1")
        return "ISO-8859-1";
    if (u == "UTF8")
        return "UTF-8";
    return u;
}

// Releases the converter on every path.
struct Converter {
    iconv_t cd;
    Converter(const std::string& to, const std::string& from)
        : cd(iconv_open(to.c_str(), from.c_str()))
    {
    }
    ~Converter()
    {
        // iconv_open reports failure as -1, which must not be passed to iconv_close.
        if (cd != reinterpret_cast<iconv_t>(-1))
            iconv_close(cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
};

// Converts all of `bytes`; the offset of the first that does not convert, or -1.
std::int64_t Convert(const Converter& conv, const std::string& bytes, std::string& out)
{
    out.clear();
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char buf[4096];
    while (inLeft > 0) {
        char* o = buf;
        std::size_t oLeft = sizeof buf;
        const std::size_t r = iconv(conv.cd, &in, &inLeft, &o, &oLeft);
        out.append(buf, static_cast<std::size_t>(o - buf));
        // E2BIG only means that `buf` is full, so the loop goes on with the rest. Otherwise the
        // input stops at the bad or cut-off sequence: 3 of 10 bytes left gives offset 7.
        if (r == static_cast<std::size_t>(-1) && errno != E2BIG)
            return static_cast<std::int64_t>(bytes.size() - inLeft);
    }
    return -1;
}
} // namespace

int CodeUnitSize(const std::string& encoding)
{
    const std::string u = Upper(encoding);
    // Finding the name at position 0 is a prefix test, so UTF-16LE and UTF-16BE match too.
    if (u.rfind("UTF-16", 0) == 0 || u.rfind("UCS-2", 0) == 0)
        return 2;
    if (u.rfind("UTF-32", 0) == 0 || u.rfind("UCS-4", 0) == 0)
        return 4;
    return 1;
}

bool DecodeText(const std::string& bytes, const std::string& encoding, std::string& out, std::string& error)
{
    const std::string name = ConverterName(encoding);
    // ASCII and UTF-8 decode without the converter, as they are most common.
    if (name == "ASCII" || name == "UTF-8") {
        for (std::size_t i = 0; name == "ASCII" && i < bytes.size(); ++i)
            if (static_cast<unsigned char>(bytes[i]) >= 0x80) {
                error = "byte " + std::to_string(static_cast<unsigned char>(bytes[i])) + " at "
                    + std::to_string(i) + " is not ASCII";
                return false;
            }
        // Only ASCII is copied as it is; UTF-8 goes on through a UTF-8 to UTF-8 conversion, which
        // rejects malformed bytes.
        if (name == "ASCII") {
            out = bytes;
            return true;
        }
    }
    Converter conv("UTF-8", name);
    if (conv.cd == reinterpret_cast<iconv_t>(-1)) {
        error = "unknown encoding '" + encoding + "'";
        return false;
    }
    if (const std::int64_t bad = Convert(conv, bytes, out); bad >= 0) {
        error = "the bytes from " + std::to_string(bad) + " on are not " + encoding + " text";
        return false;
    }
    return true;
}

bool EncodeText(const std::string& utf8, const std::string& encoding, std::string& out)
{
    Converter conv(ConverterName(encoding), "UTF-8");
    // The converter is checked first, so Convert does not run on one that failed to open.
    return conv.cd != reinterpret_cast<iconv_t>(-1) && Convert(conv, utf8, out) < 0;
}
} // namespace tavix
