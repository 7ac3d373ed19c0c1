/*
 * Turns the bytes behind one attribute into a value. ReadOne picks the reader by type, ReadUser
 * builds nested objects, and ReadRawBytes fetches the sized or terminated bytes that strings, byte
 * arrays and some objects are made from; Validate then checks the result against the attribute's
 * rules. Arrays of plain fixed-width numbers can take another path, where ReadLazyArray records
 * where the elements lie and decodes one when it is asked for. The readers share the stream's
 * position, so a read starts where the previous one left it, and data that does not fit is
 * reported by throwing.
 */
#include "core/structure/ByteProcess.h"
#include "core/structure/StructureParser.h"
#include "core/structure/TextEncoding.h"
#include "core/structure/ValueOps.h"

namespace tavix {
namespace {
// Shared by ReadOne and the on-demand arrays, so that both decode a number alike. A float ignores
// `enumDef`.
KsValue ReadNumber(KsStream& io, const DataType& type, bool littleEndian, const EnumDef* enumDef)
{
    if (type.kind == DataType::Kind::Float)
        return KsValue::Float(io.ReadFloat(type.width, littleEndian));
    const KsInt v = io.ReadInt(type.width, type.isSigned, littleEndian);
    return enumDef ? KsValue::Enum(v, enumDef) : KsValue::Int(v);
}

std::string Hex(const std::string& bytes)
{
    std::string out;
    for (std::size_t i = 0; i < bytes.size() && i < 32; ++i) {
        static const char digits[] = "0123456789abcdef";
        // Where char is signed, a byte such as 0xe3 would be negative and index before the table;
        // as unsigned it splits into 14 and 3, giving "e3".
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        out += (i ? " " : "");
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out + (bytes.size() > 32 ? " ..." : "");
}

// Cuts sized bytes at the terminator (a unit of `unit` bytes equal to it),
// or, without one, takes the padding off their end.
void PadAndTerminate(std::string& b, const Attr& a, int unit)
{
    // Steps by whole units, so with a unit of 2 the bytes 61 00 00 62 hold no zero terminator: the
    // two zeros straddle two units. A negative terminator means there is none and skips the loop.
    for (std::size_t i = 0; a.terminator >= 0 && i + unit <= b.size(); i += unit) {
        bool isTerm = true;
        for (int k = 0; k < unit; ++k)
            isTerm = isTerm && static_cast<unsigned char>(b[i + k]) == a.terminator;
        if (isTerm) {
            b.resize(i + (a.include ? unit : 0));
            return;
        }
    }
    if (a.padRight >= 0)
        while (!b.empty() && static_cast<unsigned char>(b.back()) == a.padRight)
            b.pop_back();
}
} // namespace

// Tells whether elements can be located by arithmetic alone. Until has to look at values to know
// where to stop, rules and contents need each element checked, and a size, terminator or
// processing changes which bytes an element is made of.
bool StructureParser::PlainRepeat(const Attr& a) const
{
    return a.repeat != Attr::Repeat::Until && !a.valid.any() && !a.contents && !HasSizeOrTerm(a)
        && a.process.kind == Processing::Kind::None;
}

// Counts the whole elements that fit and moves past them without reading any. `stride` must be
// positive.
void StructureParser::LayOutView(
    KsObject& obj, const Attr& a, KsStream& io, std::int64_t stride, KsArray& arr)
{
    const std::int64_t base = io.Pos();
    const std::int64_t fits = (io.Size() - base) / stride;
    const KsInt count = a.repeat == Attr::Repeat::Expr ? RepeatCount(obj, a, io) : fits;
    const std::int64_t held = static_cast<std::int64_t>(std::min<KsInt>(count, fits));
    // Set before the fault below can be thrown, so the array keeps the elements that are whole.
    arr.lazyCount = held;
    io.Seek(base + held * stride);
    // Too few bytes for the count, or a remainder at the end. With 10 bytes, a stride of 4 and
    // Eos, 2 elements fit, the position is 8, and Need(4) throws because 2 bytes are left; the
    // fault is then marked as element [2].
    if (count > held || (a.repeat == Attr::Repeat::Eos && io.Pos() < io.Size())) {
        try {
            io.Need(stride);
        } catch (StructureFault& f) {
            f.field = "[" + std::to_string(held) + "]";
            throw;
        }
    }
}

// Returns false, with stream and slot untouched, when the elements must be read one by one.
// Otherwise `slot.arr` must already point to an array.
bool StructureParser::ReadLazyArray(
    KsObject& obj, const Attr& a, const std::shared_ptr<KsStream>& io, KsValue& slot)
{
    const DataType& type = a.type;
    const bool fixedNumber = type.kind == DataType::Kind::Int || type.kind == DataType::Kind::Float;
    if (!fixedNumber || !PlainRepeat(a))
        return false;
    io->AlignToByte();
    const std::int64_t base = io->Pos();
    // Byte order is decided once here and holds for all elements.
    const bool le = LittleEndian(obj, type, io->Absolute(base));
    const std::int64_t stride = type.width;
    KsArray& arr = *slot.arr;
    const std::shared_ptr<KsStream> window = io;
    const EnumDef* enumDef = a.enumDef;
    // Opens a stream of its own over the same source, so that reading an element leaves the
    // position and leftover bits of the parsing stream alone. With base 16 and stride 4, element 3
    // is read at 28. The captured window keeps the source alive; `enumDef` is a bare pointer and
    // must outlive the array.
    arr.lazyAt = [window, base, stride, type, le, enumDef](std::int64_t i) {
        KsStream s(window->Source(), window->Absolute(0), window->Size());
        s.Seek(base + i * stride);
        return ReadNumber(s, type, le, enumDef);
    };
    LayOutView(obj, a, *io, stride, arr);
    return true;
}

// The order is fixed: take the bytes, cut or trim them, then undo the processing. Only text uses
// the encoding's unit size when looking for a terminator.
std::string StructureParser::ReadRawBytes(
    KsObject& obj, const Attr& a, KsStream& io, std::int64_t index, bool isText)
{
    io.AlignToByte();
    const int unit = isText ? CodeUnitSize(a.encoding) : 1;
    std::string b;
    if (a.size || a.sizeEos) {
        std::int64_t n = io.Size() - io.Pos();
        if (a.size) {
            const KsInt asked = ToInt(Eval(*a.size, { &obj, nullptr, index }), "size");
            // Need throws for both cases and words the message. The size is compared and capped as
            // a KsInt first, since narrowing a huge value could turn it into one that seems to
            // fit.
            if (asked < 0 || asked > io.Size() - io.Pos())
                io.Need(asked < 0 ? -1 : static_cast<std::int64_t>(std::min<KsInt>(asked, INT64_MAX)));
            n = static_cast<std::int64_t>(asked);
        }
        // Checked before ReadBytes allocates the string.
        if (n > limits_.maxBytes)
            ThrowFault(io.Absolute(io.Pos()), std::to_string(n) + " bytes are too many to hold");
        b = io.ReadBytes(n);
        // The stream has already moved past the full size, so a terminator found early shortens
        // the value but not the space the field takes up.
        PadAndTerminate(b, a, unit);
    } else if (a.terminator >= 0) {
        b = io.ReadBytesTerm(a.terminator, a.include, a.consume, a.eosError, unit);
    } else {
        ThrowDescriptionFault("a byte array or string needs size, size-eos or terminator");
    }
    if (a.process.kind != Processing::Kind::None) {
        const KsValue arg = a.process.arg ? Eval(*a.process.arg, { &obj, nullptr, index }) : KsValue();
        b = ProcessBytes(a.process.kind, arg, b, limits_.maxBytes);
    }
    return b;
}

void StructureParser::ReadOne(KsObject& obj, const Attr& a, const DataType& type,
    const std::shared_ptr<KsStream>& io, std::int64_t index, KsValue& slot)
{
    // Taken before any read, so that faults point at the start of the field.
    const std::int64_t offset = io->Absolute(io->Pos());
    CountItem(offset);
    if (a.contents) {
        io->AlignToByte();
        const std::string got = io->ReadBytes(static_cast<std::int64_t>(a.contents->size()));
        if (got != *a.contents)
            ThrowFault(offset, "expected the contents [" + Hex(*a.contents) + "], found [" + Hex(got) + "]");
        slot = KsValue::Text(KsValue::Kind::Bytes, got);
        Validate(obj, a, slot, offset);
        return;
    }
    switch (type.kind) {
    case DataType::Kind::Switch: {
        const KsValue on = Eval(*type.switchOn, { &obj, nullptr, index });
        const DataType* chosen = nullptr;
        // The first case whose key equals the value wins; later keys are not evaluated.
        for (const SwitchCase& c : type.cases)
            if (c.key && ValuesEqual(on, Eval(*c.key, { &obj, nullptr, index }))) {
                chosen = &c.type;
                break;
            }
        // The case without a key is the default. It is looked for only after the keys have failed,
        // so its place in the list does not matter.
        for (const SwitchCase& c : type.cases)
            if (!chosen && !c.key)
                chosen = &c.type;
        if (chosen) {
            // The same attribute is passed on, so its size, enum and rules apply to the chosen
            // type. The inner call does the validating, hence the return.
            ReadOne(obj, a, *chosen, io, index, slot);
            return;
        }
        // With no case chosen, a field of known extent is still read as raw bytes, which keeps the
        // following fields in place. Without an extent, nothing is read and the slot stays as it
        // was.
        if (HasSizeOrTerm(a))
            slot = KsValue::Text(KsValue::Kind::Bytes, ReadRawBytes(obj, a, *io, index, false));
        return;
    }
    case DataType::Kind::User: ReadUser(obj, a, type, io, index, slot); return;
    case DataType::Kind::Int:
    case DataType::Kind::Float:
        io->AlignToByte();
        // No enum is passed, because the conversion after the switch handles Int and Bits alike.
        slot = ReadNumber(*io, type, LittleEndian(obj, type, offset), nullptr);
        break;
    case DataType::Kind::Bits: {
        // An order given on the type itself goes before the one of the enclosing type.
        const DataType::Endian order
            = type.endian != DataType::Endian::Default ? type.endian : obj.type->bitEndian;
        const std::uint64_t v = io->ReadBits(type.width, order == DataType::Endian::Le);
        slot = type.isBool() && !a.enumDef ? KsValue::Bool(v != 0) : KsValue::Int(static_cast<KsInt>(v));
        break;
    }
    case DataType::Kind::Str: {
        const std::string raw = ReadRawBytes(obj, a, *io, index, true);
        std::string text, error;
        if (!DecodeText(raw, a.encoding, text, error))
            ThrowFault(offset, error);
        slot = KsValue::Text(KsValue::Kind::Str, text);
        break;
    }
    case DataType::Kind::Bytes:
        slot = KsValue::Text(KsValue::Kind::Bytes, ReadRawBytes(obj, a, *io, index, false));
        break;
    }
    // Must come before Validate, whose enum check accepts only values of kind Enum.
    if (a.enumDef && (slot.kind == KsValue::Kind::Int || slot.kind == KsValue::Kind::Bool))
        slot = KsValue::Enum(slot.i, a.enumDef);
    Validate(obj, a, slot, offset);
}

void StructureParser::ReadUser(KsObject& obj, const Attr& a, const DataType& type,
    const std::shared_ptr<KsStream>& io, std::int64_t index, KsValue& slot)
{
    const TypeDef& def = *type.user;
    // The loop below indexes the parameters by argument, so the counts must agree.
    if (type.args.size() != def.params.size())
        ThrowDescriptionFault("type " + def.name + " takes " + std::to_string(def.params.size())
            + " arguments, not " + std::to_string(type.args.size()));
    auto child = std::make_shared<KsObject>();
    child->type = &def;
    for (std::size_t i = 0; i < type.args.size(); ++i) {
        // Arguments are evaluated in the enclosing object, not in the new one.
        KsValue v = Eval(*type.args[i], { &obj, nullptr, index });
        if (def.params[i].enumDef && v.kind == KsValue::Kind::Int)
            v = KsValue::Enum(v.i, def.params[i].enumDef);
        child->params.push_back(std::move(v));
    }
    child->parent = &obj;
    if (a.parent) {
        const KsValue p = Eval(*a.parent, { &obj, nullptr, index });
        // The parent is a bare pointer, so that object must outlive the child. A value that is no
        // object leaves the child without a parent.
        child->parent = p.kind == KsValue::Kind::Object ? p.obj.get() : nullptr;
    }
    child->root = obj.root;
    child->depth = obj.depth + 1;
    child->littleEndian = obj.littleEndian;
    child->io = io;
    const bool sized = a.size || a.sizeEos;
    if (sized && a.terminator < 0 && a.padRight < 0 && a.process.kind == Processing::Kind::None) {
        // A window of the parent's bytes: nothing is copied.
        io->AlignToByte();
        KsInt n = io->Size() - io->Pos();
        if (a.size)
            n = ToInt(Eval(*a.size, { &obj, nullptr, index }), "size");
        // Clamps into -1 .. INT64_MAX, so that an out-of-range size still fails here: -5 becomes
        // -1 and is refused as negative. Past this line the cast of `n` is exact.
        io->Need(static_cast<std::int64_t>(std::max<KsInt>(std::min<KsInt>(n, INT64_MAX), -1)));
        child->io = io->Substream(static_cast<std::int64_t>(n));
    } else if (HasSizeOrTerm(a) || a.process.kind != Processing::Kind::None) {
        // The cut or processed bytes are a copy in memory, so offsets inside this child count from
        // 0 of that copy, not from the parent's source.
        std::string bytes = ReadRawBytes(obj, a, *io, index, false);
        const std::int64_t n = static_cast<std::int64_t>(bytes.size());
        child->io = std::make_shared<KsStream>(
            std::make_shared<MemorySource>(std::vector<std::uint8_t>(bytes.begin(), bytes.end())), 0, n);
    }
    // Stored before parsing, so that the slot already holds the object if ParseObject throws.
    slot.kind = KsValue::Kind::Object;
    slot.obj = child;
    // In a window of its own, the object's size is known without parsing it.
    if (limits_.onDemand && child->io != io && !a.valid.any()) {
        // An object sharing the parent's stream cannot be put off, since the next field starts
        // where its parse ends. Nor can one with rules, which are checked right after the parse.
        child->deferred = true;
        return;
    }
    ParseObject(*child);
    Validate(obj, a, slot, child->io->Absolute(0));
}

// The rules are tried in turn and the first that fails throws.
void StructureParser::Validate(KsObject& obj, const Attr& a, const KsValue& v, std::int64_t offset)
{
    const Validation& c = a.valid;
    if (!c.any())
        return;
    // Hands the value itself to the expressions, so that a rule can refer to it.
    const EvalScope scope{ &obj, &v, -1 };
    if (c.eq && !ValuesEqual(v, Eval(*c.eq, scope)))
        ThrowFault(offset, "not valid: not equal to the expected value");
    // Both bounds are inclusive: with a minimum of 3 and a maximum of 5, the values 3 and 5 pass.
    if (c.min && CompareValues(v, Eval(*c.min, scope)) < 0)
        ThrowFault(offset, "not valid: less than the minimum");
    if (c.max && CompareValues(v, Eval(*c.max, scope)) > 0)
        ThrowFault(offset, "not valid: greater than the maximum");
    if (!c.anyOf.empty()) {
        bool found = false;
        // Once a match is found, the remaining expressions are not evaluated.
        for (const ExprPtr& e : c.anyOf)
            found = found || ValuesEqual(v, Eval(*e, scope));
        if (!found)
            ThrowFault(offset, "not valid: none of the allowed values");
    }
    // A plain integer fails even if its number is in some enum.
    if (c.inEnum && (v.kind != KsValue::Kind::Enum || !v.enumDef->names.count(v.i)))
        ThrowFault(offset, "not valid: not a value of the enum");
    if (c.expr && !Truthy(Eval(*c.expr, scope)))
        ThrowFault(offset, "not valid: the check is false");
}
} // namespace tavix
