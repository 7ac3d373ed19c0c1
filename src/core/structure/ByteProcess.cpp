/*
 * Decodes a field's raw bytes into a new string and leaves the input as it was. Zlib data runs
 * through a streaming loop into a growing string, while xor and rotation rewrite a copy in place,
 * so its length stays the same. Bad input ends in ThrowFault, so a caller gets a whole result or
 * none.
 */
#include "core/structure/ByteProcess.h"

#include <zlib.h>

#include "core/structure/StructureFault.h"
#include "core/structure/ValueOps.h"

namespace tavix {
namespace {
std::string Inflate(const std::string& in, std::int64_t maxOut)
{
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        ThrowFault(-1, "zlib cannot start");
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    std::string out;
    char buf[16384];
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        z.next_out = reinterpret_cast<Bytef*>(buf);
        z.avail_out = sizeof buf;
        rc = inflate(&z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) {
            const std::string why = z.msg ? z.msg : "incomplete data";
            inflateEnd(&z);
            ThrowFault(-1, "zlib: " + why);
        }
        out.append(buf, sizeof buf - z.avail_out);
        // Tested after each append, so `out` passes maxOut by at most one `buf` before the fault.
        if (static_cast<std::int64_t>(out.size()) > maxOut) {
            inflateEnd(&z);
            ThrowFault(-1, "zlib: the data inflates to more than " + std::to_string(maxOut) + " bytes");
        }
        // Input used up with room left in `buf` means the stream stops before its end. A full
        // `buf` may leave output pending, so inflate is then called again.
        if (rc == Z_OK && z.avail_in == 0 && z.avail_out != 0) {
            inflateEnd(&z);
            ThrowFault(-1, "zlib: the compressed data ends early");
        }
    }
    inflateEnd(&z);
    return out;
}
} // namespace

std::string ProcessBytes(
    Processing::Kind kind, const KsValue& arg, const std::string& bytes, std::int64_t maxOut)
{
    std::string out = bytes;
    switch (kind) {
    case Processing::Kind::None: break;
    case Processing::Kind::Zlib: return Inflate(bytes, maxOut);
    case Processing::Kind::Xor: {
        const std::string key = arg.kind == KsValue::Kind::Bytes
            ? arg.s
            : std::string(1, static_cast<char>(ToInt(arg, "the xor key") & 0xFF));
        if (key.empty())
            ThrowFault(-1, "xor with an empty key");
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = static_cast<char>(out[i] ^ key[i % key.size()]);
        break;
    }
    case Processing::Kind::Rol:
    case Processing::Kind::Ror: {
        // Negative counts wrap into 0 to 7: -3 % 8 is -3, then 5. A right rotation by 3 becomes a
        // left one by 5.
        int n = static_cast<int>(((ToInt(arg, "the rotation") % 8) + 8) % 8);
        if (kind == Processing::Kind::Ror)
            n = (8 - n) % 8;
        for (char& c : out) {
            const unsigned b = static_cast<unsigned char>(c);
            c = static_cast<char>(((b << n) | (b >> (8 - n))) & 0xFF);
        }
        break;
    }
    }
    return out;
}
} // namespace tavix
