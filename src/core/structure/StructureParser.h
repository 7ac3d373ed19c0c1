#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

#include "core/structure/ByteSource.h"
#include "core/structure/KsValue.h"
#include "core/structure/KsyModel.h"
#include "core/structure/StructureFault.h"
#include "core/structure/WalkMemo.h"

namespace tavix {
// Bounds that keep a parse of any data finite and its memory bounded.
struct StructureLimits {
    int maxDepth = 200; // objects inside objects, and instances evaluated inside instances
    std::int64_t maxItems = std::int64_t{ 1 } << 22; // values held, over the whole parse
    std::int64_t maxBytes = std::int64_t{ 1 } << 30; // bytes held by one value
    // Parse on demand: objects in a window of their own are parsed when first
    // asked for, and arrays of objects are read element by element and never
    // held (see StructureParser).
    bool onDemand = false;
    // Set from another thread to stop the parse with a fault.
    const std::atomic<bool>* cancel = nullptr;
};

// Where an expression is evaluated: the object, `_` and `_index`.
struct EvalScope {
    KsObject* self = nullptr;
    const KsValue* underscore = nullptr;
    std::int64_t index = -1;
};

// Interprets a description over bytes. The sequence of each object is
// parsed when the object is made; instances are evaluated when first asked
// for; arrays of one fixed-size number type are read on demand. Faults stop
// the parse and leave what was parsed in place.
//
// On demand (StructureLimits::onDemand), an object read from a window of
// its own (a sized user type) is parsed when something first asks for its
// fields (Unfold); an array of objects of one fixed size is a view of its
// bytes whose elements are parsed as they are read; an array of objects of
// varying size is walked once without holding its elements, keeping where
// every 1024th one starts, so reading any element later parses at most
// 1023 before it. Elements read on demand are made anew on every read and
// owned by whoever reads them. The tree and its values read through this
// parser, which must outlive them.
//
// The walks of the top-level arrays whose elements read nothing around them
// are remembered (Learnt), and a parse after an edit resumes them from what
// an earlier one remembered before the edit (Resume, WalkMemo::Before).
class StructureParser {
public:
    explicit StructureParser(const KsySchema& schema, StructureLimits limits = {})
        : schema_(schema)
        , limits_(limits)
    {
        learnt_.schema = &schema_;
    }

    // Walks resume where `prior`, learnt by a parse of this description
    // and cut at an edit, says; it is not changed and must outlive Parse.
    void Resume(std::shared_ptr<const WalkMemo> prior) { prior_ = std::move(prior); }
    // Where the walks of the top-level arrays found their checkpoints;
    // complete once Parse returns.
    const WalkMemo& Learnt() const { return learnt_; }
    // Elements parsed by the walks of arrays of varying size so far.
    std::int64_t Walked() const { return walked_; }

    // Parses the top-level type over `source`. The root is returned also on
    // a fault, holding what was parsed up to it.
    std::shared_ptr<KsObject> Parse(
        std::shared_ptr<const ByteSource> source, std::optional<StructureFault>& fault);
    // Evaluates every instance of `obj` and of every object below it, in order;
    // false, with `fault` set, at the first that fails.
    bool EvaluateAll(KsObject& obj, std::optional<StructureFault>& fault);

    // Parses the sequence of an object whose parse was put off; throws the
    // fault of that parse (also when it is asked for again).
    void Unfold(KsObject& obj);
    bool Unfold(KsObject& obj, std::optional<StructureFault>& fault);

    // Used by the evaluation of expressions.
    KsValue Instance(KsObject& obj, std::size_t index);
    KsValue Eval(const Expr& e, const EvalScope& scope);

private:
    void ParseObject(KsObject& obj);
    void DecideEndian(KsObject& obj);
    void ParseSeqField(KsObject& obj, std::size_t i);
    void ReadAttr(KsObject& obj, const Attr& a, const std::shared_ptr<KsStream>& io, KsValue& slot);
    // The count of `repeat-expr`, which must not be negative.
    KsInt RepeatCount(KsObject& obj, const Attr& a, const KsStream& io);
    // A repeat without checks or conversions, whose elements can be read alone.
    bool PlainRepeat(const Attr& a) const;
    // Gives `arr` the number of elements of `stride` bytes from the position
    // of `io` that the repeat holds and moves `io` past them; a fault names
    // the first element asked for that does not fit.
    void LayOutView(KsObject& obj, const Attr& a, KsStream& io, std::int64_t stride, KsArray& arr);
    bool ReadLazyArray(KsObject& obj, const Attr& a, const std::shared_ptr<KsStream>& io, KsValue& slot);
    // The bytes each element of a repeat of objects takes, when they are the
    // same for all: a fixed `size`, or a type of a fixed size; else 0.
    std::int64_t ElementStride(KsObject& obj, const Attr& a, const KsStream& io);
    bool ReadObjectView(KsObject& obj, const Attr& a, const std::shared_ptr<KsStream>& io, KsValue& slot);
    bool WalkObjects(KsObject& obj, const Attr& a, const std::shared_ptr<KsStream>& io, KsValue& slot);
    // The checkpoints a walk of `a` may start from: of the earlier parse,
    // when `a` is a top-level field whose elements read nothing around them
    // and its array starts where it did; else none.
    std::vector<std::int64_t> Resumable(
        const KsObject& obj, const Attr& a, const KsStream& io, bool& remember) const;
    // Reads element `index` of a repeated attribute at `pos` of `window`;
    // `pos` becomes where it ends.
    KsValue ReadElementAt(KsObject& obj, const Attr& a, const std::shared_ptr<KsStream>& window,
        std::int64_t& pos, std::int64_t index);
    void ReadOne(KsObject& obj, const Attr& a, const DataType& type, const std::shared_ptr<KsStream>& io,
        std::int64_t index, KsValue& slot);
    void ReadUser(KsObject& obj, const Attr& a, const DataType& type, const std::shared_ptr<KsStream>& io,
        std::int64_t index, KsValue& slot);
    bool HasSizeOrTerm(const Attr& a) const { return a.size || a.sizeEos || a.terminator >= 0; }
    std::string ReadRawBytes(KsObject& obj, const Attr& a, KsStream& io, std::int64_t index, bool isText);
    void Validate(KsObject& obj, const Attr& a, const KsValue& v, std::int64_t offset);
    bool LittleEndian(const KsObject& obj, const DataType& type, std::int64_t offset) const;
    void CountItem(std::int64_t offset);
    void EvaluateTree(const KsValue& v);

    // Expressions.
    KsValue EvalName(const std::string& name, const EvalScope& scope);
    KsValue Member(const KsValue& base, const std::string& name);
    bool FindMember(KsObject& obj, const std::string& name, KsValue& out);
    KsValue SizeOfField(const Expr& of, const EvalScope& scope);
    std::int64_t StaticBits(const TypeDef& t, int depth);
    std::int64_t StaticBitsOfAttr(const TypeDef& scope, const Attr& a, int depth);

    const KsySchema& schema_;
    StructureLimits limits_;
    std::int64_t items_ = 0;
    std::int64_t walked_ = 0;
    std::shared_ptr<const WalkMemo> prior_;
    WalkMemo learnt_;
    int depth_ = 0;
};
} // namespace tavix
