/*
 * Evaluates expression trees against an object tree and its type definitions. Eval switches on the
 * node kind and recurses into the node's args; bare names go through EvalName and dotted ones
 * through Member, and both fall back to FindMember, which searches an object's parameters,
 * sequence attributes and instances. FindMember calls Unfold and may call Instance, so evaluating
 * a name can do work on the object besides reading it. Type sizes take another path: StaticBits
 * and StaticBitsOfAttr call each other and read definitions alone, with no parsed object involved.
 */
#include "core/structure/KsyResolve.h"
#include "core/structure/KsyTypeName.h"
#include "core/structure/StructureParser.h"
#include "core/structure/ValueOps.h"

namespace tavix {
namespace {
// Joins the names for error messages: {"a", "b"} gives "a::b", and an empty path gives an empty
// string.
std::string PathText(const std::vector<std::string>& path)
{
    std::string out;
    for (const std::string& p : path)
        out += (out.empty() ? "" : "::") + p;
    return out;
}

// `_parent` or `_root`: borrowed, as every value taken out of the tree.
KsValue ObjectValue(KsObject* obj)
{
    KsValue v;
    if (obj) {
        v.kind = KsValue::Kind::Object;
        // The aliasing constructor with an empty owner makes a pointer that counts no references
        // and deletes nothing. The object therefore has to outlive the value.
        v.obj = std::shared_ptr<KsObject>(std::shared_ptr<KsObject>(), obj);
    }
    return v;
}

KsValue StreamValue(std::shared_ptr<KsStream> io)
{
    KsValue v;
    v.kind = KsValue::Kind::Stream;
    v.io = std::move(io);
    return v;
}

std::int64_t ObjectSize(const KsObject& o)
{
    // While `end` is negative, the stream's current position stands in for it, so the size is what
    // has been read so far: start 16 and position 20 give 4.
    return (o.end >= 0 ? o.end : o.io->Pos()) - o.start;
}
} // namespace

KsValue StructureParser::Eval(const Expr& e, const EvalScope& scope)
{
    switch (e.kind) {
    case Expr::Kind::Int: return KsValue::Int(e.i);
    case Expr::Kind::Float: return KsValue::Float(e.f);
    case Expr::Kind::Str: return KsValue::Text(KsValue::Kind::Str, e.text);
    case Expr::Kind::Bool: return KsValue::Bool(e.i != 0);
    case Expr::Kind::Name: return EvalName(e.text, scope);
    case Expr::Kind::EnumLit: {
        // The last path element names the enum and those before it the enclosing types. For
        // `a::b::c` the parser leaves path {a, b} and text "c", so this looks in type `a` for enum
        // `b` and then for its value `c`. The parser stores at least one element, which keeps
        // `end() - 1` valid.
        std::vector<std::string> typePath(e.path.begin(), e.path.end() - 1);
        const EnumDef* def = FindEnum(*scope.self->type, typePath, e.path.back());
        if (!def)
            ThrowDescriptionFault("unknown enum '" + PathText(e.path) + "'");
        const auto it = def->values.find(e.text);
        if (it == def->values.end())
            ThrowDescriptionFault("enum " + def->name + " has no value '" + e.text + "'");
        return KsValue::Enum(it->second, def);
    }
    case Expr::Kind::Unary: return ApplyUnary(e.text, Eval(*e.args[0], scope));
    case Expr::Kind::Binary:
        // `and` and `or` are handled ahead of ApplyBinary because that call would evaluate both
        // operands first. Here the right one is skipped once the left one decides, so it may hold
        // something that would fault otherwise. The result is a Bool, not one of the operands.
        if (e.text == "and")
            return KsValue::Bool(Truthy(Eval(*e.args[0], scope)) && Truthy(Eval(*e.args[1], scope)));
        if (e.text == "or")
            return KsValue::Bool(Truthy(Eval(*e.args[0], scope)) || Truthy(Eval(*e.args[1], scope)));
        return ApplyBinary(e.text, Eval(*e.args[0], scope), Eval(*e.args[1], scope));
    // Only the chosen branch is evaluated: args[1] when the condition holds, args[2] when not.
    case Expr::Kind::Ternary: return Eval(*e.args[Truthy(Eval(*e.args[0], scope)) ? 1 : 2], scope);
    case Expr::Kind::Member:
        // Caught before the operand is evaluated, since SizeOfField needs the expression that
        // names the attribute; the attribute's value no longer tells which bytes it came from.
        if (e.text == "_sizeof")
            return SizeOfField(*e.args[0], scope);
        return Member(Eval(*e.args[0], scope), e.text);
    case Expr::Kind::Call: {
        const KsValue base = Eval(*e.args[0], scope);
        std::vector<KsValue> args;
        // args[0] is the receiver, so the call's own arguments start at 1.
        for (std::size_t i = 1; i < e.args.size(); ++i)
            args.push_back(Eval(*e.args[i], scope));
        return ApplyMethod(base, e.text, args);
    }
    case Expr::Kind::Index: {
        const KsValue base = Eval(*e.args[0], scope);
        // The index stays a KsInt until its range has been checked. Narrowing it first could turn
        // a huge index into one that looks valid.
        const KsInt i = ToInt(Eval(*e.args[1], scope), "an index");
        if (base.kind == KsValue::Kind::Array) {
            if (i < 0 || i >= base.arr->Size())
                ThrowFault(-1,
                    "index " + std::to_string(static_cast<long long>(i)) + " outside an array of "
                        + std::to_string(base.arr->Size()));
            return base.arr->At(static_cast<std::int64_t>(i));
        }
        if (base.kind == KsValue::Kind::Bytes) {
            if (i < 0 || i >= static_cast<KsInt>(base.s.size()))
                ThrowFault(-1,
                    "index " + std::to_string(static_cast<long long>(i)) + " outside a byte array of "
                        + std::to_string(base.s.size()));
            // The detour through unsigned char keeps bytes of 128 and up positive where char is
            // signed: 0xFF gives 255, not -1.
            return KsValue::Int(static_cast<unsigned char>(base.s[static_cast<std::size_t>(i)]));
        }
        ThrowDescriptionFault(std::string("cannot index ") + KindName(base));
    }
    case Expr::Kind::List: {
        std::vector<KsValue> items;
        // A list whose items are all integers from 0 to 255 becomes a byte string, and one other
        // item makes the whole list an array: [1, 2] is bytes, [1, 256] an array. An empty list
        // leaves the flag set and so gives empty bytes.
        bool bytes = true;
        for (const ExprPtr& a : e.args) {
            items.push_back(Eval(*a, scope));
            bytes = bytes && items.back().kind == KsValue::Kind::Int && items.back().i >= 0
                && items.back().i <= 255;
        }
        if (bytes) {
            std::string s;
            for (const KsValue& v : items)
                s += static_cast<char>(v.i);
            return KsValue::Text(KsValue::Kind::Bytes, s);
        }
        KsValue v;
        v.kind = KsValue::Kind::Array;
        v.arr = std::make_shared<KsArray>();
        v.arr->items = std::move(items);
        return v;
    }
    case Expr::Kind::SizeOf: {
        DataType builtin;
        std::int64_t bits = 0;
        // A built-in name wins over a declared type of the same name. Bit types carry their width
        // in bits, the other built-ins in bytes, hence the factor 8. Strings and byte arrays are
        // excluded here and fall through to the lookup of declared types.
        if (e.path.size() == 1 && ParseBuiltinType(e.path[0], builtin) && builtin.kind != DataType::Kind::Str
            && builtin.kind != DataType::Kind::Bytes)
            bits = builtin.kind == DataType::Kind::Bits ? builtin.width : builtin.width * 8;
        else if (const TypeDef* t = FindType(*scope.self->type, e.path))
            bits = StaticBits(*t, 0);
        else
            ThrowDescriptionFault("unknown type '" + PathText(e.path) + "'");
        // `e.i` is set for bitsizeof. A type of 12 bits gives 12 there, while sizeof rounds up to
        // whole bytes: (12 + 7) / 8 = 2.
        return KsValue::Int(e.i ? bits : (bits + 7) / 8);
    }
    // A cast yields its operand's value unchanged; the type path in the node is not consulted.
    case Expr::Kind::Cast: return Eval(*e.args[0], scope);
    case Expr::Kind::Format: {
        std::string text;
        for (const ExprPtr& a : e.args) {
            const KsValue v = Eval(*a, scope);
            text += v.kind == KsValue::Kind::Str ? v.s : ApplyMethod(v, "to_s", {}).s;
        }
        return KsValue::Text(KsValue::Kind::Str, text);
    }
    }
    ThrowDescriptionFault("an expression of an unknown kind");
}

// The built-in names are tested before the object's own members, so a member with the same id is
// not reachable by its bare name. `_index` and `_` depend on what the caller put into the scope
// and fault when it is absent.
KsValue StructureParser::EvalName(const std::string& name, const EvalScope& scope)
{
    KsObject& self = *scope.self;
    if (name == "_io")
        return StreamValue(self.io);
    if (name == "_parent")
        return ObjectValue(self.parent);
    if (name == "_root")
        return ObjectValue(self.root);
    if (name == "_index") {
        if (scope.index < 0)
            ThrowDescriptionFault("_index outside a repeated attribute");
        return KsValue::Int(scope.index);
    }
    if (name == "_") {
        if (!scope.underscore)
            ThrowDescriptionFault("_ outside repeat-until and valid");
        return Borrowed(*scope.underscore);
    }
    if (name == "_sizeof")
        return KsValue::Int(ObjectSize(self));
    if (name == "_is_le")
        return KsValue::Bool(self.littleEndian == 1);
    KsValue out;
    if (!FindMember(self, name, out))
        ThrowDescriptionFault("unknown name '" + name + "' in type " + self.type->name);
    return out;
}

// Tells whether the type declares `name`, not whether a value exists: a declared member without a
// value returns true with a default KsValue in `out`. Parameters are searched first, then sequence
// attributes, then instances, and the first match wins.
bool StructureParser::FindMember(KsObject& obj, const std::string& name, KsValue& out)
{
    Unfold(obj);
    const TypeDef& t = *obj.type;
    for (std::size_t i = 0; i < t.params.size(); ++i)
        if (t.params[i].id == name) {
            out = i < obj.params.size() ? Borrowed(obj.params[i]) : KsValue();
            return true;
        }
    for (std::size_t i = 0; i < t.seq.size(); ++i)
        if (t.seq[i].id == name) {
            // An attribute that is not set yet, such as one placed later in the sequence, yields a
            // default value instead of an unknown-name fault.
            out = i < obj.seq.size() && obj.seq[i].set ? Borrowed(obj.seq[i].value) : KsValue();
            return true;
        }
    for (std::size_t i = 0; i < t.instances.size(); ++i)
        if (t.instances[i].id == name) {
            out = i < obj.instances.size() ? Instance(obj, i) : KsValue();
            return true;
        }
    return false;
}

// On anything but an object, a member is a method call without arguments, so `x.to_s` and
// `x.to_s()` do the same there. `_sizeof` does not arrive here from an expression, as Eval takes
// it first.
KsValue StructureParser::Member(const KsValue& base, const std::string& name)
{
    if (base.kind != KsValue::Kind::Object)
        return ApplyMethod(base, name, {});
    KsObject& o = *base.obj;
    if (name == "_io")
        return StreamValue(o.io);
    if (name == "_parent")
        return ObjectValue(o.parent);
    if (name == "_root")
        return ObjectValue(o.root);
    KsValue out;
    if (!FindMember(o, name, out))
        ThrowDescriptionFault("type " + o.type->name + " has no field '" + name + "'");
    return out;
}

KsValue StructureParser::SizeOfField(const Expr& of, const EvalScope& scope)
{
    // The bytes an attribute took, when `of` names one; else an object's size.
    KsObject* owner = nullptr;
    std::string name;
    // Names with a leading underscore are left to the evaluation at the end, so `_parent._sizeof`
    // measures the object that `_parent` yields.
    if (of.kind == Expr::Kind::Name && of.text[0] != '_') {
        owner = scope.self;
        name = of.text;
    } else if (of.kind == Expr::Kind::Member && of.text[0] != '_') {
        const KsValue base = Eval(*of.args[0], scope);
        if (base.kind == KsValue::Kind::Object) {
            owner = base.obj.get();
            name = of.text;
        }
    }
    if (owner) {
        Unfold(*owner);
        const TypeDef& t = *owner->type;
        for (std::size_t i = 0; i < t.seq.size(); ++i)
            if (t.seq[i].id == name && owner->seq[i].set)
                return KsValue::Int(owner->seq[i].end - owner->seq[i].start);
        // Instances defined by a value expression are passed over here and go on to the general
        // case below, where only an object has a size.
        for (std::size_t i = 0; i < t.instances.size(); ++i)
            if (t.instances[i].id == name && !t.instances[i].value) {
                // Called for its effect: the instance's start and end are read only after it has
                // run.
                Instance(*owner, i);
                return KsValue::Int(owner->instances[i].end - owner->instances[i].start);
            }
    }
    const KsValue v = Eval(of, scope);
    if (v.kind != KsValue::Kind::Object)
        ThrowDescriptionFault(std::string("_sizeof of ") + KindName(v));
    Unfold(*v.obj);
    return KsValue::Int(ObjectSize(*v.obj));
}

std::int64_t StructureParser::StaticBitsOfAttr(const TypeDef& scope, const Attr& a, int depth)
{
    // Stays -1 when no case below finds a fixed width, which the check after them turns into a
    // fault. Fixed contents come first, then a literal size, then the type's own width. The bound
    // on the literal keeps its product with 8 below 2^62.
    std::int64_t one = -1;
    if (a.contents)
        one = static_cast<std::int64_t>(a.contents->size()) * 8;
    else if (a.size && a.size->kind == Expr::Kind::Int && a.size->i < (KsInt{ 1 } << 59))
        one = static_cast<std::int64_t>(a.size->i) * 8;
    else if (a.type.kind == DataType::Kind::Int || a.type.kind == DataType::Kind::Float)
        one = a.type.width * 8;
    else if (a.type.kind == DataType::Kind::Bits)
        one = a.type.width;
    else if (a.type.kind == DataType::Kind::User && !a.size && !a.sizeEos && a.terminator < 0)
        one = StaticBits(*a.type.user, depth + 1);
    // A condition or an open-ended repeat makes the size depend on the data, so it is refused even
    // when a single element has a known width.
    if (one < 0 || a.ifExpr || a.repeat == Attr::Repeat::Eos || a.repeat == Attr::Repeat::Until)
        ThrowDescriptionFault("sizeof<" + scope.name + ">: " + a.id + " has no fixed size");
    KsInt bits = one;
    if (a.repeat == Attr::Repeat::Expr) {
        // Only a literal count will do: 32 bits repeated 3 times give 96.
        if (a.repeatExpr->kind != Expr::Kind::Int)
            ThrowDescriptionFault("sizeof<" + scope.name + ">: " + a.id + " has no fixed count");
        bits *= a.repeatExpr->i;
    }
    if (bits > (KsInt{ 1 } << 62))
        ThrowDescriptionFault("sizeof<" + scope.name + ">: " + a.id + " is too large");
    return static_cast<std::int64_t>(bits);
}

// Adds up the sequence in bits. A 3-bit attribute followed by a 4-byte one gives 3, rounded up to
// 8, plus 32, so 40. The total itself is not rounded; Eval does that for sizeof.
std::int64_t StructureParser::StaticBits(const TypeDef& t, int depth)
{
    // A type that holds itself by value would recurse without end; the depth, raised by one for
    // each nested type, stops it.
    if (depth > limits_.maxDepth)
        ThrowDescriptionFault("sizeof<" + t.name + ">: the type contains itself");
    std::int64_t bits = 0;
    for (const Attr& a : t.seq) {
        // A byte-sized attribute after bit-sized ones starts on the next byte.
        if (a.type.kind != DataType::Kind::Bits || a.contents)
            bits = (bits + 7) / 8 * 8;
        bits += StaticBitsOfAttr(t, a, depth);
        if (bits > (std::int64_t{ 1 } << 62))
            ThrowDescriptionFault("sizeof<" + t.name + ">: too large");
    }
    return bits;
}
} // namespace tavix
