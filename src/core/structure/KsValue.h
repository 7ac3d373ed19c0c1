#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/structure/Expr.h"
#include "core/structure/KsStream.h"
#include "core/structure/KsyModel.h"
#include "core/structure/StructureFault.h"

namespace tavix {
struct KsObject;
struct KsArray;

// A value of the language.
struct KsValue {
    enum class Kind { None, Bool, Int, Float, Str, Bytes, Enum, Object, Array, Stream };
    Kind kind = Kind::None;
    KsInt i = 0; // Bool, Int, Enum
    double f = 0;
    std::string s; // Str (UTF-8), Bytes
    const EnumDef* enumDef = nullptr;
    std::shared_ptr<KsObject> obj;
    std::shared_ptr<KsArray> arr;
    std::shared_ptr<KsStream> io;

    static KsValue Int(KsInt v)
    {
        KsValue x;
        x.kind = Kind::Int;
        x.i = v;
        return x;
    }
    static KsValue Bool(bool v)
    {
        KsValue x;
        x.kind = Kind::Bool;
        x.i = v;
        return x;
    }
    static KsValue Float(double v)
    {
        KsValue x;
        x.kind = Kind::Float;
        x.f = v;
        return x;
    }
    static KsValue Text(Kind kind, std::string v)
    {
        KsValue x;
        x.kind = kind;
        x.s = std::move(v);
        return x;
    }
    static KsValue Enum(KsInt v, const EnumDef* def)
    {
        KsValue x;
        x.kind = Kind::Enum;
        x.i = v;
        x.enumDef = def;
        return x;
    }
};

// A value that refers to the objects and arrays of `v` without owning them.
// The tree owns its objects through the fields that read them; every value
// taken out of it for an expression is borrowed, so that a value stored back
// into the tree (an instance, a parameter) never owns an object around it.
KsValue Borrowed(const KsValue& v);

// An array: its elements held, or, for elements of one fixed size, read
// on demand from (stream, offset, stride, count) and never held.
struct KsArray {
    std::vector<KsValue> items;
    std::int64_t lazyCount = 0;
    std::function<KsValue(std::int64_t)> lazyAt; // set for an array read on demand
    // Of an array walked with checkpoints: the elements from one to the next.
    // Reading element i parses those from the checkpoint before it, or from
    // the element after the one read last, when that lies between.
    std::int64_t checkpointStep = 0;

    std::int64_t Size() const { return lazyAt ? lazyCount : static_cast<std::int64_t>(items.size()); }
    KsValue At(std::int64_t i) const
    {
        return lazyAt ? lazyAt(i) : Borrowed(items[static_cast<std::size_t>(i)]);
    }
};

// An attribute's value in an object, with the bytes it came from.
struct KsField {
    KsValue value;
    std::int64_t start = -1; // position in the object's stream
    std::int64_t end = -1;
    bool set = false; // parsed (or evaluated) and present
};

// An object of a user type.
struct KsObject {
    enum class InstanceState : std::uint8_t { NotYet, Running, Done };
    const TypeDef* type = nullptr;
    KsObject* parent = nullptr;
    KsObject* root = nullptr;
    std::shared_ptr<KsStream> io;
    int littleEndian = -1; // 1 little, 0 big, -1 not decided
    int depth = 0; // objects above this one in the tree
    std::vector<KsValue> params;
    std::vector<KsField> seq; // one per attribute of type->seq
    std::vector<KsField> instances; // one per instance
    std::vector<InstanceState> instanceState;
    std::int64_t start = 0;
    std::int64_t end = -1;
    bool deferred = false; // its sequence is parsed when first asked for
    std::optional<StructureFault> fault; // where that parse stopped
};

inline KsValue Borrowed(const KsValue& v)
{
    KsValue out = v;
    // An alias of an empty pointer: it points at the object and owns nothing.
    if (out.obj)
        out.obj = std::shared_ptr<KsObject>(std::shared_ptr<KsObject>(), out.obj.get());
    if (out.arr)
        out.arr = std::shared_ptr<KsArray>(std::shared_ptr<KsArray>(), out.arr.get());
    return out;
}
} // namespace tavix
