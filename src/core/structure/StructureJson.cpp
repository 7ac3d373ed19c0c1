/*
 * Writes a value tree as JSON by recursion, appending to one string. Write picks the form by the
 * kind of the value and comes back through WriteField for the fields of an object. Both pass along
 * the objects now being written, so a value that leads back to one of them ends as null instead of
 * recursing for ever.
 */
#include "core/structure/StructureJson.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace tavix {
namespace {
void WriteInt(KsInt v, std::string& out)
{
    const bool negative = v < 0;
    // The magnitude is taken in unsigned arithmetic, where negation wraps: negating the lowest
    // signed value would overflow.
    unsigned __int128 u = static_cast<unsigned __int128>(v);
    if (negative)
        u = 0 - u;
    char buf[48];
    int n = 0;
    // Digits come out last first, 120 as "021", and are copied backwards below. The body runs once
    // even for 0, which must print a digit.
    do {
        buf[n++] = static_cast<char>('0' + static_cast<int>(u % 10));
        u /= 10;
    } while (u != 0);
    if (negative)
        out += '-';
    while (n > 0)
        out += buf[--n];
}

void WriteString(const std::string& s, std::string& out)
{
    out += '"';
    for (const char c : s) {
        // Where char is signed, bytes from 0x80 up are negative and would pass for control
        // characters. As unsigned they go out unchanged, so UTF-8 text stays as it is.
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", u);
            out += buf;
        } else {
            out += c;
        }
    }
    out += '"';
}

void Write(const KsValue& v, std::string& out, std::vector<const KsObject*>& path);

void WriteField(const std::string& name, const KsField& f, bool& first, std::string& out,
    std::vector<const KsObject*>& path)
{
    // A skipped field leaves `first` alone, so no comma is written ahead of the first field that
    // is printed.
    if (!f.set || f.value.kind == KsValue::Kind::None || name.empty() || name[0] == '_')
        return;
    if (!first)
        out += ',';
    first = false;
    WriteString(name, out);
    out += ':';
    Write(f.value, out, path);
}

void Write(const KsValue& v, std::string& out, std::vector<const KsObject*>& path)
{
    switch (v.kind) {
    case KsValue::Kind::None:
    case KsValue::Kind::Stream: out += "null"; break;
    case KsValue::Kind::Bool: out += v.i ? "true" : "false"; break;
    case KsValue::Kind::Int: WriteInt(v.i, out); break;
    case KsValue::Kind::Float:
        // JSON has no infinity or NaN, so these become null. Seventeen significant digits are
        // enough to read the same double back.
        if (std::isfinite(v.f)) {
            char buf[40];
            std::snprintf(buf, sizeof buf, "%.17g", v.f);
            out += buf;
        } else {
            out += "null";
        }
        break;
    case KsValue::Kind::Str: WriteString(v.s, out); break;
    case KsValue::Kind::Bytes:
        out += '[';
        for (std::size_t i = 0; i < v.s.size(); ++i) {
            if (i)
                out += ',';
            WriteInt(static_cast<unsigned char>(v.s[i]), out);
        }
        out += ']';
        break;
    case KsValue::Kind::Enum: {
        const auto it = v.enumDef->names.find(v.i);
        if (it != v.enumDef->names.end())
            WriteString(it->second, out);
        else
            WriteInt(v.i, out);
        break;
    }
    case KsValue::Kind::Array:
        out += '[';
        for (std::int64_t i = 0; i < v.arr->Size(); ++i) {
            if (i)
                out += ',';
            Write(v.arr->At(i), out, path);
        }
        out += ']';
        break;
    case KsValue::Kind::Object: {
        const KsObject& o = *v.obj;
        // An instance whose value is an object around it (`_parent`, `_root`) is not printed again.
        for (const KsObject* p : path)
            if (p == &o) {
                out += "null";
                return;
            }
        // Holds only the objects still open, so one reached twice side by side is written both
        // times.
        path.push_back(&o);
        bool first = true;
        out += '{';
        for (std::size_t i = 0; i < o.seq.size(); ++i)
            WriteField(o.type->seq[i].id, o.seq[i], first, out, path);
        for (std::size_t i = 0; i < o.instances.size(); ++i)
            WriteField(o.type->instances[i].id, o.instances[i], first, out, path);
        out += '}';
        path.pop_back();
        break;
    }
    }
}
} // namespace

void WriteStructureJson(const KsValue& value, std::string& out)
{
    std::vector<const KsObject*> path;
    Write(value, out, path);
}
} // namespace tavix
