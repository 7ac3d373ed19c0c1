#include "core/structure/StructureParser.h"
#include "core/structure/ValueOps.h"

#include <algorithm>

namespace tavix {
namespace {
constexpr std::int64_t kCheckpointStep = 1024; // elements between two remembered starts

std::string IndexText(std::int64_t i)
{
    return "[" + std::to_string(i) + "]";
}

// The expression may have another value for each element: it reads the
// element's index, the element before, or a stream (whose position moves).
bool VariesByElement(const Expr& e)
{
    if (e.kind == Expr::Kind::Name && (e.text == "_index" || e.text == "_" || e.text == "_io"))
        return true;
    if (e.kind == Expr::Kind::Member && e.text == "_io")
        return true;
    for (const ExprPtr& arg : e.args)
        if (arg && VariesByElement(*arg))
            return true;
    return false;
}
} // namespace

std::int64_t StructureParser::ElementStride(KsObject& obj, const Attr& a, const KsStream& io)
{
    if (a.repeat == Attr::Repeat::Until || a.valid.any() || a.contents
        || a.process.kind != Processing::Kind::None)
        return 0;
    // Objects in windows of one size, whatever they hold.
    if (a.size && !a.sizeEos && a.terminator < 0) {
        if (VariesByElement(*a.size))
            return 0;
        try {
            const KsInt size = ToInt(Eval(*a.size, { &obj, nullptr, 0 }), "size");
            return size > 0 && size <= io.Size() ? static_cast<std::int64_t>(size) : 0;
        } catch (const StructureFault&) {
            return 0; // the walk names the fault at its element
        }
    }
    if (HasSizeOrTerm(a))
        return 0;
    try {
        const std::int64_t bits = StaticBits(*a.type.user, 0);
        return bits > 0 && bits % 8 == 0 ? bits / 8 : 0;
    } catch (const StructureFault&) {
        return 0; // no fixed size
    }
}

KsValue StructureParser::ReadElementAt(KsObject& obj, const Attr& a, const std::shared_ptr<KsStream>& window,
    std::int64_t& pos, std::int64_t index)
{
    // A stream of its own over the array's window, so that reading an
    // element moves no position of the tree; the values it counts are not held.
    auto io = std::make_shared<KsStream>(window->Source(), window->Absolute(0), window->Size());
    io->Seek(pos);
    const std::int64_t held = items_;
    KsValue item;
    try {
        ReadOne(obj, a, a.type, io, index, item);
    } catch (StructureFault& f) {
        items_ = held;
        f.field = IndexText(index) + (f.field.empty() || f.field[0] == '[' ? "" : ".") + f.field;
        throw;
    }
    items_ = held;
    pos = io->Pos();
    return item;
}

bool StructureParser::ReadObjectView(
    KsObject& obj, const Attr& a, const std::shared_ptr<KsStream>& io, KsValue& slot)
{
    const std::int64_t stride = ElementStride(obj, a, *io);
    if (stride <= 0)
        return false;
    io->AlignToByte();
    const std::int64_t base = io->Pos();
    KsArray& arr = *slot.arr;
    const std::shared_ptr<KsStream> window = io;
    arr.lazyAt = [this, &obj, &a, window, base, stride](std::int64_t i) {
        std::int64_t pos = base + i * stride;
        return ReadElementAt(obj, a, window, pos, i);
    };
    LayOutView(obj, a, *io, stride, arr);
    return true;
}

std::vector<std::int64_t> StructureParser::Resumable(
    const KsObject& obj, const Attr& a, const KsStream& io, bool& remember) const
{
    // The top-level object reads the data itself: its positions are the data's.
    remember = &obj == obj.root && !obj.parent && io.Absolute(0) == 0 && io.Size() == obj.io->Size()
        && std::any_of(obj.type->seq.begin(), obj.type->seq.end(), [&](const Attr& s) { return &s == &a; })
        && ElementsReadAlone(*obj.type, a);
    if (!remember || !prior_ || prior_->schema != &schema_)
        return {};
    const auto it = prior_->starts.find(&a);
    if (it == prior_->starts.end() || it->second.empty() || it->second.front() != io.Pos())
        return {};
    return it->second;
}

bool StructureParser::WalkObjects(
    KsObject& obj, const Attr& a, const std::shared_ptr<KsStream>& io, KsValue& slot)
{
    const KsInt count = a.repeat == Attr::Repeat::Expr ? RepeatCount(obj, a, *io) : 0;
    bool remember = false;
    auto starts = std::make_shared<std::vector<std::int64_t>>(Resumable(obj, a, *io, remember));
    KsArray& arr = *slot.arr;
    const std::shared_ptr<KsStream> window = io;
    // The element after the one read last and where it starts: elements
    // read in order parse each once.
    auto next = std::make_shared<std::pair<std::int64_t, std::int64_t>>(-1, 0);
    arr.checkpointStep = kCheckpointStep;
    arr.lazyAt = [this, &obj, &a, window, starts, next](std::int64_t i) {
        std::int64_t k = i / kCheckpointStep * kCheckpointStep;
        std::int64_t pos = (*starts)[static_cast<std::size_t>(i / kCheckpointStep)];
        if (next->first > k && next->first <= i) {
            k = next->first;
            pos = next->second;
        }
        for (;; ++k) {
            KsValue item = ReadElementAt(obj, a, window, pos, k);
            if (k == i) {
                *next = { k + 1, pos };
                return item;
            }
        }
    };
    // The elements before the last checkpoint taken over are as they were:
    // the walk goes on from it.
    if (a.repeat == Attr::Repeat::Expr)
        while (!starts->empty() && static_cast<KsInt>(starts->size() - 1) * kCheckpointStep > count)
            starts->pop_back();
    std::int64_t first = 0;
    if (!starts->empty()) {
        first = static_cast<std::int64_t>(starts->size() - 1) * kCheckpointStep;
        io->Seek(starts->back());
        arr.lazyCount = first;
    }
    // Each element is parsed once and let go; the array knows where every
    // 1024th starts. On a fault it holds the elements before the faulty one.
    try {
        for (std::int64_t i = first;; ++i) {
            if (a.repeat == Attr::Repeat::Eos && io->Eof())
                break;
            if (a.repeat == Attr::Repeat::Expr && i >= count)
                break;
            if (i == static_cast<std::int64_t>(starts->size()) * kCheckpointStep)
                starts->push_back(io->Pos());
            std::int64_t pos = io->Pos();
            ++walked_;
            const KsValue item = ReadElementAt(obj, a, window, pos, i);
            io->Seek(pos);
            arr.lazyCount = i + 1;
            if (a.repeat == Attr::Repeat::Until && Truthy(Eval(*a.repeatExpr, { &obj, &item, i })))
                break;
        }
    } catch (const StructureFault&) {
        if (remember)
            learnt_.starts[&a] = *starts;
        throw;
    }
    if (remember)
        learnt_.starts[&a] = *starts;
    return true;
}
} // namespace tavix
