#include "core/structure/TextEncoding.h"

#include <cctype>
#include <cerrno>
#include <iconv.h>

namespace tavix {
namespace {
std::string Upper(const std::string& s)
{
    std::string out;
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
    explicit Converter(const std::string& from)
        : cd(iconv_open("UTF-8", from.c_str()))
    {
    }
    ~Converter()
    {
        if (cd != reinterpret_cast<iconv_t>(-1))
            iconv_close(cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
};
} // namespace

int CodeUnitSize(const std::string& encoding)
{
    const std::string u = Upper(encoding);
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
        if (name == "ASCII") {
            out = bytes;
            return true;
        }
    }
    Converter conv(name);
    if (conv.cd == reinterpret_cast<iconv_t>(-1)) {
        error = "unknown encoding '" + encoding + "'";
        return false;
    }
    out.clear();
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char buf[4096];
    while (inLeft > 0) {
        char* o = buf;
        std::size_t oLeft = sizeof buf;
        const std::size_t r = iconv(conv.cd, &in, &inLeft, &o, &oLeft);
        out.append(buf, static_cast<std::size_t>(o - buf));
        if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
            error = "the bytes from " + std::to_string(bytes.size() - inLeft) + " on are not " + encoding
                + " text";
            return false;
        }
    }
    return true;
}
} // namespace tavix
