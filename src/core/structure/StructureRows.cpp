/*
 * Turns a parsed structure into the rows a tree view shows, and finds the path of rows that leads
 * to a byte offset. RowsBelow makes the rows under one object or array, with FieldRow describing
 * an object's fields and the array's own row supplying the layout of plain numbers. RowPathAt
 * descends from a given row by calling RowsBelow level by level, with ElementAt narrowing an array
 * to one index. Reading rows can parse more of the data, so a StructureFault may arise midway; it
 * comes back through `fault` beside the rows already built.
 */
#include "core/structure/StructureRows.h"

#include <cstdio>

#include "core/structure/ValueOps.h"

namespace tavix {
namespace {
std::string TypeText(const Attr& a, const DataType& t, const KsValue& v)
{
    // The suffix shows only an order written on the type itself: a signed 4-byte integer reads
    // "s4le", or just "s4" when the order is left to the object.
    const char* endian = t.endian == DataType::Endian::Le ? "le"
        : t.endian == DataType::Endian::Be                ? "be"
                                                          : "";
    switch (t.kind) {
    case DataType::Kind::Int: return (t.isSigned ? "s" : "u") + std::to_string(t.width) + endian;
    case DataType::Kind::Float: return "f" + std::to_string(t.width) + endian;
    case DataType::Kind::Bits: return "b" + std::to_string(t.width) + endian;
    case DataType::Kind::Str: return t.zeroTerminated ? "strz" : "str";
    case DataType::Kind::Bytes: return a.value ? KindName(v) : "bytes";
    case DataType::Kind::User: return t.user ? t.user->name : "";
    case DataType::Kind::Switch: return v.kind == KsValue::Kind::Object ? v.obj->type->name : KindName(v);
    }
    return "";
}

std::string ValueText(const KsValue& v)
{
    switch (v.kind) {
    case KsValue::Kind::Bool: return v.i ? "true" : "false";
    case KsValue::Kind::Int: return std::to_string(static_cast<long long>(v.i));
    case KsValue::Kind::Float: {
        char buf[40];
        // Seventeen significant digits are enough to read back the same double, so 0.1 shows as
        // 0.10000000000000001.
        std::snprintf(buf, sizeof buf, "%.17g", v.f);
        return buf;
    }
    case KsValue::Kind::Str: return "\"" + v.s + "\"";
    case KsValue::Kind::Bytes: {
        std::string out;
        for (std::size_t i = 0; i < v.s.size() && i < 16; ++i) {
            char buf[4];
            // Without the cast a byte from 0x80 up could be sign-extended and print more than two
            // digits; a space, two digits and the final zero just fill `buf`.
            std::snprintf(buf, sizeof buf, "%s%02X", i ? " " : "", static_cast<unsigned char>(v.s[i]));
            out += buf;
        }
        return v.s.size() > 16 ? out + " ..." : out;
    }
    case KsValue::Kind::Enum: {
        const auto it = v.enumDef->names.find(v.i);
        const std::string number = std::to_string(static_cast<long long>(v.i));
        return it != v.enumDef->names.end() ? it->second + " (" + number + ")" : number;
    }
    default: return "";
    }
}

// Where bytes [start, end) of `io` lie in `data`; none when `io` reads other bytes.
void Place(
    const ByteSource& data, const KsStream& io, std::int64_t start, std::int64_t end, StructureRow& row)
{
    // Positions in another source mean nothing in `data`, so the sources are compared by address.
    // On return here `row` keeps offset -1, which callers read as having no place. An empty field,
    // with `end` equal to `start`, is still placed.
    if (io.Source().get() != &data || start < 0 || end < start)
        return;
    row.offset = io.Absolute(start);
    row.size = end - start;
}

// How `a` of `o` is written from text; Kind::None when it cannot be.
FieldEncoding EncodingOf(const Attr& a, const KsObject& o)
{
    FieldEncoding e;
    const DataType& t = a.type;
    if (a.value || a.io || a.process.kind != Processing::Kind::None)
        return e;
    if (t.kind == DataType::Kind::Int || t.kind == DataType::Kind::Float) {
        // The object's order is 1 for little, 0 for big and negative when undecided; a single byte
        // needs none. A 2-byte integer of default order in an undecided object therefore stays
        // Kind::None instead of being written in a guessed order.
        const bool decided = t.endian != DataType::Endian::Default || o.littleEndian >= 0 || t.width == 1;
        if (!decided)
            return e;
        e.kind = t.kind == DataType::Kind::Int ? FieldEncoding::Kind::Int : FieldEncoding::Kind::Float;
        e.width = t.width;
        e.isSigned = t.isSigned;
        e.little
            = t.endian == DataType::Endian::Default ? o.littleEndian == 1 : t.endian == DataType::Endian::Le;
    } else if (t.kind == DataType::Kind::Str && !t.zeroTerminated && a.size
        && a.repeat == Attr::Repeat::None) {
        e.kind = FieldEncoding::Kind::Str;
        e.encoding = a.encoding;
        // The terminator serves as the pad byte where no right padding is given.
        e.pad = a.padRight >= 0 ? a.padRight : a.terminator;
    }
    return e;
}

std::string EditText(const KsValue& v)
{
    if (v.kind == KsValue::Kind::Int || v.kind == KsValue::Kind::Enum)
        return std::to_string(static_cast<long long>(v.i));
    if (v.kind == KsValue::Kind::Str)
        return v.s;
    return ValueText(v);
}

StructureRow FieldRow(const Attr& a, const KsField& f, const KsObject& o, const ByteSource& data)
{
    const KsStream& io = *o.io;
    StructureRow row;
    row.name = a.id;
    const KsValue& v = f.value;
    if (v.kind == KsValue::Kind::Array) {
        // The first element names the type for the whole array; an empty array passes a default
        // value, so no missing element is read.
        row.type = TypeText(a, a.type, v.arr->Size() ? v.arr->At(0) : KsValue()) + "[]";
        row.below = Borrowed(v);
    } else {
        row.type = TypeText(a, a.type, v);
        row.value = ValueText(v);
        if (v.kind == KsValue::Kind::Object)
            row.below = Borrowed(v);
    }
    // Placing goes through the object's own stream, so a computed value, or a field read from
    // another stream, must not be placed by its positions.
    if (!a.value && !a.io)
        Place(data, io, f.start, f.end, row);
    // Numbers side by side, each where its index puts it.
    const bool numbers = a.type.kind == DataType::Kind::Int || a.type.kind == DataType::Kind::Float;
    // Ten 4-byte numbers must take exactly 40 bytes for the stride to be 4. Otherwise it stays 0
    // and RowsBelow gives the elements neither offsets nor an encoding, since index times width
    // could point at the wrong bytes.
    if (v.kind == KsValue::Kind::Array && numbers && row.offset >= 0 && v.arr->Size() > 0
        && row.size == v.arr->Size() * a.type.width)
        row.stride = a.type.width;
    // A number array's encoding is its elements'.
    if (row.offset >= 0 && (v.kind != KsValue::Kind::Array || row.stride > 0)) {
        row.edit = EncodingOf(a, o);
        row.editText = EditText(v);
    }
    return row;
}
} // namespace

StructureRow FaultRow(const StructureFault& fault)
{
    // The name is cleared in a copy, so the text built from it cannot repeat what `row.name`
    // already shows.
    StructureFault reason = fault;
    reason.field.clear();
    StructureRow row;
    row.name = fault.field;
    row.value = reason.Text();
    row.fault = true;
    return row;
}

std::vector<StructureRow> RowsBelow(StructureParser& parser, const ByteSource& data,
    const StructureRow& parent, std::int64_t first, std::int64_t count, std::optional<StructureFault>& fault)
{
    const KsValue& node = parent.below;
    std::vector<StructureRow> rows;
    try {
        if (node.kind == KsValue::Kind::Array) {
            // The window is cut to the array: of 10 elements, `first` 8 and `count` 5 give
            // elements 8 and 9. Objects ignore both numbers.
            const std::int64_t end = std::min(node.arr->Size(), first + count);
            for (std::int64_t i = std::max<std::int64_t>(first, 0); i < end; ++i) {
                const KsValue v = node.arr->At(i);
                StructureRow row;
                row.name = "[" + std::to_string(i) + "]";
                row.value = ValueText(v);
                if (v.kind == KsValue::Kind::Object) {
                    row.type = v.obj->type->name;
                    Place(data, *v.obj->io, v.obj->start, v.obj->end, row);
                    row.below = v;
                } else {
                    row.type = KindName(v);
                    if (parent.stride > 0) {
                        // `i` counts from the start of the array, not from `first`: with the array
                        // at 100 and a stride of 4, element 3 lies at 112.
                        row.offset = parent.offset + i * parent.stride;
                        row.size = parent.stride;
                        row.edit = parent.edit;
                        row.editText = EditText(v);
                    }
                }
                rows.push_back(std::move(row));
            }
        } else if (node.kind == KsValue::Kind::Object) {
            // The fields parsed before a fault are shown with it.
            KsObject& o = *node.obj;
            const bool parsed = parser.Unfold(o, fault);
            // An absent or empty-valued field gets no row, so a row's index can be lower than its
            // field's: without the second of three fields, the third is row 1.
            for (std::size_t i = 0; i < o.seq.size(); ++i)
                if (o.seq[i].set && o.seq[i].value.kind != KsValue::Kind::None)
                    rows.push_back(FieldRow(o.type->seq[i], o.seq[i], o, data));
            for (std::size_t i = 0; parsed && i < o.instances.size(); ++i) {
                parser.Instance(o, i);
                if (o.instances[i].set && o.instances[i].value.kind != KsValue::Kind::None)
                    rows.push_back(FieldRow(o.type->instances[i], o.instances[i], o, data));
            }
        }
    } catch (const StructureFault& f) {
        fault = f;
    }
    return rows;
}

namespace {
bool Holds(const StructureRow& row, std::int64_t offset)
{
    // Subtracting after the order check avoids the sum of offset and size, which could overflow. A
    // row at 10 of size 4 holds 10 to 13; an empty row holds nothing.
    return row.offset >= 0 && row.size > 0 && offset >= row.offset && offset - row.offset < row.size;
}

// The element of the array of `at` that holds `offset`, by its offsets
// (elements follow each other); -1 when none does.
std::int64_t ElementAt(StructureParser& parser, const ByteSource& data, const StructureRow& at,
    std::int64_t offset, StructureRow& found, std::optional<StructureFault>& fault)
{
    const auto element = [&](std::int64_t i, StructureRow& row) {
        // Reads one element alone. False stands for a fault as well as for an element without an
        // offset, since a search by offsets cannot go on with either.
        std::vector<StructureRow> rows = RowsBelow(parser, data, at, i, 1, fault);
        if (rows.empty())
            return false;
        row = std::move(rows.front());
        return row.offset >= 0;
    };
    const std::int64_t count = at.below.arr->Size();
    std::int64_t index = -1;
    if (at.stride > 0) {
        // In an array at 100 with a stride of 4, offset 110 gives index 2. An offset just before
        // the array also divides to 0, as division truncates, and is left for Holds to reject.
        index = (offset - at.offset) / at.stride;
        if (index < 0 || index >= count || !element(index, found))
            return -1;
    } else {
        // The last element that starts at or before the offset: of an array
        // walked with checkpoints, found among the elements at them (each
        // read alone), then among those after in order.
        const std::int64_t step = std::max<std::int64_t>(at.below.arr->checkpointStep, 1);
        // `lo` and `hi` count checkpoints, not elements: 10 elements with a step of 4 give 0, 4
        // and 8. The search relies on offsets that do not fall as the index rises.
        std::int64_t lo = 0, hi = (count - 1) / step;
        StructureRow row;
        while (lo <= hi && !fault) {
            const std::int64_t mid = lo + (hi - lo) / 2;
            if (!element(mid * step, row))
                return -1;
            if (row.offset <= offset) {
                index = mid * step;
                found = row;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        // The next checkpoint is known to start past the offset, so from element 4 at most 5, 6
        // and 7 are read. When even element 0 starts too late, nothing is.
        const std::int64_t end = index < 0 ? 0 : std::min(count, index + step);
        for (std::int64_t i = index + 1; i < end && !fault; ++i) {
            if (!element(i, row))
                return -1;
            if (row.offset > offset)
                break;
            index = i;
            found = row;
        }
    }
    // Starting at or before the offset is not enough, as the offset may lie beyond the element's
    // end.
    if (index < 0 || !Holds(found, offset))
        return -1;
    return index;
}
} // namespace

std::vector<std::int64_t> RowPathAt(StructureParser& parser, const ByteSource& data, const StructureRow& top,
    std::int64_t offset, std::optional<StructureFault>& fault)
{
    std::vector<std::int64_t> path;
    StructureRow at = top;
    // After a fault, the rows read before it can still add one index, but nothing below that row
    // is read. The length limit ends the descent in an extremely deep tree.
    while (!fault && path.size() < 1024) {
        StructureRow next;
        std::int64_t index = -1;
        if (at.below.kind == KsValue::Kind::Object) {
            std::vector<StructureRow> rows = RowsBelow(parser, data, at, 0, 0, fault);
            // Of the fields that hold it (instances may overlap), the smallest.
            for (std::size_t i = 0; i < rows.size(); ++i)
                if (Holds(rows[i], offset) && (index < 0 || rows[i].size < next.size)) {
                    index = static_cast<std::int64_t>(i);
                    next = rows[i];
                }
        } else if (at.below.kind == KsValue::Kind::Array && at.below.arr->Size() > 0) {
            index = ElementAt(parser, data, at, offset, next, fault);
        }
        if (index < 0)
            break;
        path.push_back(index);
        at = std::move(next);
    }
    return path;
}
} // namespace tavix
