#include "core/structure/WalkMemo.h"

#include <algorithm>
#include <set>
#include <utility>

namespace tavix {
namespace {
// Names that reach outside the object or at its stream.
bool Outside(const std::string& name)
{
    return name == "_io" || name == "_parent" || name == "_root";
}

// True when `e` reads nothing outside the object it is evaluated in. With
// `elementOnly`, it may name no field either, only `_` and `_index`: an
// expression of the array evaluated in the object around it.
bool Inside(const ExprPtr& e, bool elementOnly)
{
    if (!e)
        return true;
    if (e->kind == Expr::Kind::Name
        && (Outside(e->text) || (elementOnly && e->text != "_" && e->text != "_index")))
        return false;
    if (e->kind == Expr::Kind::Member && Outside(e->text))
        return false;
    return std::all_of(
        e->args.begin(), e->args.end(), [&](const ExprPtr& a) { return Inside(a, elementOnly); });
}

bool CheckInside(const Attr& a, bool elementOnly)
{
    const Validation& v = a.valid;
    if (a.parent || !Inside(a.size, elementOnly) || !Inside(a.process.arg, elementOnly)
        || !Inside(v.eq, elementOnly) || !Inside(v.min, elementOnly) || !Inside(v.max, elementOnly)
        || !Inside(v.expr, elementOnly))
        return false;
    for (const ExprPtr& e : v.anyOf)
        if (!Inside(e, elementOnly))
            return false;
    for (const ExprPtr& e : a.type.args)
        if (!Inside(e, elementOnly))
            return false;
    return true;
}

class TypeCheck {
public:
    // `bounded`: the object's stream is a window of the element's bytes, so
    // its end is the element's and not the data's.
    bool Type(const TypeDef& t, bool bounded)
    {
        if (!seen_.insert({ &t, bounded }).second)
            return true;
        if (t.endian == TypeDef::EndianKind::Switch) {
            if (!Inside(t.endianOn, false))
                return false;
            for (const auto& [key, le] : t.endianCases)
                if (!Inside(key, false))
                    return false;
        }
        for (const Attr& a : t.seq)
            if (!Field(a, bounded))
                return false;
        // Only values: an instance that reads reads wherever its position is.
        for (const Attr& a : t.instances)
            if (!a.value || a.pos || a.io || !Inside(a.value, false) || !Inside(a.ifExpr, false))
                return false;
        return true;
    }

private:
    bool Field(const Attr& a, bool bounded)
    {
        if (!bounded && (a.sizeEos || a.repeat == Attr::Repeat::Eos))
            return false;
        if (!CheckInside(a, false) || !Inside(a.ifExpr, false) || !Inside(a.repeatExpr, false))
            return false;
        const bool inner = bounded || a.size || a.terminator >= 0;
        return Data(a.type, inner);
    }
    bool Data(const DataType& d, bool bounded)
    {
        if (d.kind == DataType::Kind::User)
            return d.user && Type(*d.user, bounded);
        if (d.kind != DataType::Kind::Switch)
            return true;
        if (!Inside(d.switchOn, false))
            return false;
        for (const SwitchCase& c : d.cases)
            if (!Inside(c.key, false) || !Data(c.type, bounded))
                return false;
        return true;
    }

    std::set<std::pair<const TypeDef*, bool>> seen_;
};
} // namespace

WalkMemo WalkMemo::Before(std::int64_t pos) const
{
    WalkMemo out;
    out.schema = schema;
    for (const auto& [attr, at] : starts) {
        // An element before the last start kept may have looked at the byte
        // after it (a terminator not consumed): strictly before the edit.
        const auto end = std::lower_bound(at.begin(), at.end(), pos);
        if (end != at.begin())
            out.starts.emplace(attr, std::vector<std::int64_t>(at.begin(), end));
    }
    return out;
}

bool ElementsReadAlone(const TypeDef& root, const Attr& array)
{
    // The elements take the byte order decided for the object around them.
    if (root.endian == TypeDef::EndianKind::Switch || array.type.kind != DataType::Kind::User
        || !array.type.user || array.sizeEos || !CheckInside(array, true))
        return false;
    if (array.repeat == Attr::Repeat::Until && !Inside(array.repeatExpr, true))
        return false;
    return TypeCheck().Type(*array.type.user, array.size || array.terminator >= 0);
}
} // namespace tavix
