/*
 * Runs a description over bytes and builds a tree of objects. Parse starts at the root;
 * ParseObject reads the sequence field by field, and ReadAttr turns a repeat into an array or
 * hands it to an on-demand reader. Instances wait until Instance is called, and objects whose
 * parse was put off wait for Unfold. The parser's depth and item counts are shared by all of
 * these. A fault travels outwards as an exception, gaining one part of the field path at each
 * level, until a caller that takes an optional fault receives it.
 */
#include "core/structure/StructureParser.h"

#include <unordered_set>

#include "core/structure/ValueOps.h"

namespace tavix {
namespace {
// Counts how deep objects and instances are nested while one is parsed.
class DepthGuard {
public:
    DepthGuard(int& depth, int limit, std::int64_t offset)
        : depth_(depth)
    {
        // A constructor that throws gets no destructor call, so the count is taken back by hand.
        if (++depth_ > limit) {
            --depth_;
            ThrowFault(offset,
                "structures nested more than " + std::to_string(limit) + " deep (a recursion without end?)");
        }
    }
    ~DepthGuard() { --depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& depth_;
};

// Puts the attribute's name in front of the fault's field path, and its
// place in the description on a fault of the description.
void NameFault(StructureFault& f, const Attr& a)
{
    // The path grows from the inside out: "c" becomes "[3].c" in the array loop, then "b[3].c"
    // here, then "a.b[3].c" one object further out. An index joins without a dot.
    if (f.field.empty())
        f.field = a.id;
    else if (f.field[0] == '[')
        f.field = a.id + f.field;
    else
        f.field = a.id + "." + f.field;
    // The innermost attribute replaces the -1 mark with its own place, so the attributes around it
    // leave that place alone.
    if (f.where.line == -1)
        f.where = a.where;
}
// True when an object above `o` is of its type at the same place of the same
// bytes: evaluating its instances would only repeat that object's, without end.
bool RepeatsAncestor(const KsObject& o)
{
    for (const KsObject* p = o.parent; p; p = p->parent)
        if (p->type == o.type && p->io->Source() == o.io->Source()
            && p->io->Absolute(p->start) == o.io->Absolute(o.start))
            return true;
    return false;
}
} // namespace

std::shared_ptr<KsObject> StructureParser::Parse(
    std::shared_ptr<const ByteSource> source, std::optional<StructureFault>& fault)
{
    auto root = std::make_shared<KsObject>();
    root->type = &schema_.Root();
    root->root = root.get();
    // Taken before `source` is moved from in the next statement.
    const std::int64_t size = source->Size();
    root->io = std::make_shared<KsStream>(std::move(source), 0, size);
    try {
        ParseObject(*root);
    } catch (const StructureFault& f) {
        fault = f;
    }
    return root;
}

void StructureParser::CountItem(std::int64_t offset)
{
    // Relaxed order is enough, since the flag only asks to stop and publishes no other data.
    if (limits_.cancel && limits_.cancel->load(std::memory_order_relaxed))
        ThrowFault(offset, "cancelled");
    if (++items_ > limits_.maxItems)
        ThrowFault(offset, "more than " + std::to_string(limits_.maxItems) + " values");
}

void StructureParser::ParseObject(KsObject& obj)
{
    const std::int64_t here = obj.io->Absolute(obj.io->Pos());
    DepthGuard guard(depth_, limits_.maxDepth, here);
    // The guard above counts the calls now running. An object parsed later through Unfold may
    // start from a shallow stack however deep it lies in the tree, so its own depth is checked
    // too.
    if (obj.depth > limits_.maxDepth)
        ThrowFault(here,
            "objects nested more than " + std::to_string(limits_.maxDepth)
                + " deep (a recursion without end?)");
    const TypeDef& t = *obj.type;
    // The slots must exist before the first field is read, because expressions in the sequence may
    // already ask for fields and instances of this object.
    obj.seq.resize(t.seq.size());
    obj.instances.resize(t.instances.size());
    obj.instanceState.assign(t.instances.size(), KsObject::InstanceState::NotYet);
    obj.start = obj.io->Pos();
    DecideEndian(obj);
    for (std::size_t i = 0; i < t.seq.size(); ++i)
        ParseSeqField(obj, i);
    obj.end = obj.io->Pos();
}

void StructureParser::DecideEndian(KsObject& obj)
{
    const TypeDef& t = *obj.type;
    if (t.endian == TypeDef::EndianKind::Le || t.endian == TypeDef::EndianKind::Be) {
        obj.littleEndian = t.endian == TypeDef::EndianKind::Le;
        return;
    }
    // With no order of its own, the type keeps what `littleEndian` already holds.
    if (t.endian != TypeDef::EndianKind::Switch)
        return;
    // Stays -1 when no case matches, which becomes a fault only at a read of width above 1 without
    // its own order. Cases are tried in order and one without a key matches at once, so it hides
    // those after it.
    obj.littleEndian = -1;
    const KsValue on = Eval(*t.endianOn, { &obj });
    for (const auto& [key, le] : t.endianCases)
        if (!key || ValuesEqual(on, Eval(*key, { &obj }))) {
            obj.littleEndian = le;
            return;
        }
}

bool StructureParser::LittleEndian(const KsObject& obj, const DataType& type, std::int64_t offset) const
{
    if (type.endian != DataType::Endian::Default)
        return type.endian == DataType::Endian::Le;
    if (obj.littleEndian < 0 && type.width > 1)
        ThrowFault(offset, "the byte order is not decided (no endian, or no case of its switch matched)");
    return obj.littleEndian == 1;
}

void StructureParser::ParseSeqField(KsObject& obj, std::size_t i)
{
    const Attr& a = obj.type->seq[i];
    KsField& f = obj.seq[i];
    try {
        if (a.ifExpr && !Truthy(Eval(*a.ifExpr, { &obj })))
            return;
        f.start = obj.io->Pos();
        // Set before the read, so that a field that fails halfway still shows what it got.
        f.set = true;
        ReadAttr(obj, a, obj.io, f.value);
        f.end = obj.io->Pos();
    } catch (StructureFault& e) {
        f.end = obj.io->Pos();
        NameFault(e, a);
        throw;
    }
}

void StructureParser::ReadAttr(
    KsObject& obj, const Attr& a, const std::shared_ptr<KsStream>& io, KsValue& slot)
{
    if (a.repeat == Attr::Repeat::None) {
        ReadOne(obj, a, a.type, io, -1, slot);
        return;
    }
    slot.kind = KsValue::Kind::Array;
    slot.arr = std::make_shared<KsArray>();
    // The cheapest way that applies wins: a lazy array, then a view with a fixed stride, then a
    // walk that keeps checkpoints. A reader that returns false must leave the stream where it was
    // for the next one. The loop below holds every element.
    if (ReadLazyArray(obj, a, io, slot))
        return;
    if (limits_.onDemand && a.type.kind == DataType::Kind::User
        && (ReadObjectView(obj, a, io, slot) || WalkObjects(obj, a, io, slot)))
        return;
    KsArray& arr = *slot.arr;
    const KsInt count = a.repeat == Attr::Repeat::Expr ? RepeatCount(obj, a, *io) : 0;
    for (std::int64_t i = 0;; ++i) {
        if (a.repeat == Attr::Repeat::Eos && io->Eof())
            break;
        if (a.repeat == Attr::Repeat::Expr && i >= count)
            break;
        // The element joins the array once read (or when it fails, as far as it got).
        KsValue item;
        // An until-repeat tests its condition after the element has joined the array, so the
        // element that ends it is included and at least one is read.
        try {
            ReadOne(obj, a, a.type, io, i, item);
            arr.items.push_back(item);
            if (a.repeat == Attr::Repeat::Until && Truthy(Eval(*a.repeatExpr, { &obj, &item, i })))
                break;
        } catch (StructureFault& f) {
            // A size still equal to `i` means the read itself failed, and the partial element is
            // kept. If the until condition failed, the element is already in the array and must
            // not be added twice.
            if (arr.Size() == i && item.kind != KsValue::Kind::None)
                arr.items.push_back(item);
            f.field
                = "[" + std::to_string(i) + "]" + (f.field.empty() || f.field[0] == '[' ? "" : ".") + f.field;
            throw;
        }
    }
}

KsInt StructureParser::RepeatCount(KsObject& obj, const Attr& a, const KsStream& io)
{
    const KsInt count = ToInt(Eval(*a.repeatExpr, { &obj }), "repeat-expr");
    if (count < 0)
        ThrowFault(
            io.Absolute(io.Pos()), "negative repeat count " + std::to_string(static_cast<long long>(count)));
    return count;
}

KsValue StructureParser::Instance(KsObject& obj, std::size_t index)
{
    const Attr& a = obj.type->instances[index];
    KsField& f = obj.instances[index];
    if (obj.instanceState[index] == KsObject::InstanceState::Done)
        return Borrowed(f.value);
    // Reached when evaluating the instance asks for it again, as when `a` reads `b` and `b` reads
    // `a`.
    if (obj.instanceState[index] == KsObject::InstanceState::Running) {
        StructureFault e;
        e.reason = "the instance depends on itself";
        NameFault(e, a);
        throw e;
    }
    obj.instanceState[index] = KsObject::InstanceState::Running;
    try {
        DepthGuard guard(depth_, limits_.maxDepth, -1);
        // A false condition also counts as done: the field stays unset and the condition is not
        // evaluated again.
        if (a.ifExpr && !Truthy(Eval(*a.ifExpr, { &obj }))) {
            obj.instanceState[index] = KsObject::InstanceState::Done;
            return Borrowed(f.value);
        }
        if (a.value) {
            KsValue v = Eval(*a.value, { &obj });
            if (a.enumDef && (v.kind == KsValue::Kind::Int || v.kind == KsValue::Kind::Bool))
                v = KsValue::Enum(v.i, a.enumDef);
            f.value = v;
            f.set = true;
        } else {
            std::shared_ptr<KsStream> io = obj.io;
            if (a.io) {
                const KsValue s = Eval(*a.io, { &obj });
                if (s.kind != KsValue::Kind::Stream)
                    ThrowDescriptionFault(std::string("io must be a stream, not ") + KindName(s));
                io = s.io;
            }
            // An instance may be asked for while a sequence is being read from the same stream. If
            // the sequence stands at 10 and the instance reads at 100, the position must return to
            // 10 or the next field would start in the wrong place.
            const std::int64_t saved = io->Pos();
            if (a.pos)
                io->Seek(static_cast<std::int64_t>(ToInt(Eval(*a.pos, { &obj }), "pos")));
            f.start = io->Pos();
            f.set = true;
            ReadAttr(obj, a, io, f.value);
            f.end = io->Pos();
            io->Seek(saved);
        }
    } catch (StructureFault& e) {
        // Left at Running, a later request would be reported as an instance that depends on
        // itself.
        obj.instanceState[index] = KsObject::InstanceState::Done;
        NameFault(e, a);
        throw;
    }
    obj.instanceState[index] = KsObject::InstanceState::Done;
    return Borrowed(f.value);
}

void StructureParser::Unfold(KsObject& obj)
{
    if (obj.fault)
        throw *obj.fault;
    if (!obj.deferred)
        return;
    // Cleared before the parse, so that an expression in the sequence that comes back to this
    // object does not start it a second time.
    obj.deferred = false;
    try {
        ParseObject(obj);
    } catch (const StructureFault& f) {
        obj.fault = f;
        throw;
    }
}

bool StructureParser::Unfold(KsObject& obj, std::optional<StructureFault>& fault)
{
    try {
        Unfold(obj);
    } catch (const StructureFault& f) {
        fault = f;
        return false;
    }
    return true;
}

bool StructureParser::EvaluateAll(KsObject& obj, std::optional<StructureFault>& fault)
{
    // An instance can yield an object met before, such as its parent; each object is expanded
    // once.
    std::unordered_set<const KsObject*> seen;
    std::vector<KsObject*> todo{ &obj };
    try {
        // Depth first in the order the tree prints, without recursion.
        while (!todo.empty()) {
            KsObject* o = todo.back();
            todo.pop_back();
            if (!seen.insert(o).second)
                continue;
            Unfold(*o);
            std::vector<KsObject*> below;
            // Arrays read on demand are passed over: their elements are made anew on each read,
            // and `below` keeps bare pointers, which need an owner in the tree.
            auto collect = [&](const KsValue& v) {
                if (v.kind == KsValue::Kind::Object)
                    below.push_back(v.obj.get());
                else if (v.kind == KsValue::Kind::Array && !v.arr->lazyAt)
                    for (const KsValue& item : v.arr->items)
                        if (item.kind == KsValue::Kind::Object)
                            below.push_back(item.obj.get());
            };
            for (const KsField& f : o->seq)
                if (f.set)
                    collect(f.value);
            if (!RepeatsAncestor(*o))
                for (std::size_t i = 0; i < o->instances.size(); ++i)
                    collect(Instance(*o, i));
            // The stack gives back the last one pushed, so pushing in reverse makes the first
            // child come next: for A, B it pushes B, then A, and pops A.
            for (auto it = below.rbegin(); it != below.rend(); ++it)
                todo.push_back(*it);
        }
    } catch (const StructureFault& f) {
        fault = f;
        return false;
    }
    return true;
}
} // namespace tavix
