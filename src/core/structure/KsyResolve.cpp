/*
 * Replaces the type and enum names in a loaded schema with pointers to their definitions.
 * ResolveNames starts at the root of each file, and ResolveIn goes down through nested types,
 * using each type as the scope for its own names. FindType and FindEnum do the searching, from the
 * scope outward. It needs all files read beforehand, and an unknown name is thrown as a KsyError,
 * which the loader catches.
 */
#include "core/structure/KsyResolve.h"

#include "core/structure/KsyLoader.h"

namespace tavix {
namespace {
// Looks at direct children only; of two with the same name the first declared wins.
const TypeDef* Child(const TypeDef& t, const std::string& name)
{
    for (const auto& c : t.types)
        if (c->name == name)
            return c.get();
    return nullptr;
}

// The file's top level and those of every file it imports, transitively.
const TypeDef* FindTopLevel(const KsyFile* file, const std::string& name, std::vector<const KsyFile*>& seen)
{
    if (!file)
        return nullptr;
    // Ends the search on circular imports and spares a file imported by several others a second
    // visit.
    for (const KsyFile* s : seen)
        if (s == file)
            return nullptr;
    seen.push_back(file);
    // The file itself comes before its imports, which are searched depth-first in the order
    // listed.
    if (file->root.name == name)
        return &file->root;
    for (const KsyFile* imp : file->imports)
        if (const TypeDef* t = FindTopLevel(imp, name, seen))
            return t;
    return nullptr;
}

// "a::b" gives {a, b}. The result has at least one part, which ResolveEnum relies on when it takes
// the last.
std::vector<std::string> SplitPath(const std::string& name)
{
    std::vector<std::string> path;
    for (std::size_t start = 0;;) {
        const std::size_t sep = name.find("::", start);
        path.push_back(name.substr(start, sep - start));
        if (sep == std::string::npos)
            return path;
        start = sep + 2;
    }
}

void ResolveType(const TypeDef& scope, DataType& type)
{
    if (type.kind == DataType::Kind::User) {
        type.user = FindType(scope, type.userPath);
        if (!type.user) {
            std::string name;
            for (const std::string& p : type.userPath)
                name += (name.empty() ? "" : "::") + p;
            throw KsyError{ type.where, "unknown type '" + name + "'" };
        }
    }
    // `cases` is empty except for a switch, whose cases may be switches in turn.
    for (SwitchCase& c : type.cases)
        ResolveType(scope, c.type);
}

const EnumDef* ResolveEnum(const TypeDef& scope, const std::string& name, const KsyPos& where)
{
    // In "a::b::c" the enum is c and {a, b} is the path of the type that holds it.
    std::vector<std::string> path = SplitPath(name);
    const std::string last = path.back();
    path.pop_back();
    const EnumDef* e = FindEnum(scope, path, last);
    if (!e)
        throw KsyError{ where, "unknown enum '" + name + "'" };
    return e;
}

void ResolveIn(TypeDef& t)
{
    for (std::vector<Attr>* list : { &t.seq, &t.instances })
        for (Attr& a : *list) {
            ResolveType(t, a.type);
            if (!a.enumName.empty())
                a.enumDef = ResolveEnum(t, a.enumName, a.where);
        }
    for (Param& p : t.params)
        if (!p.enumName.empty())
            p.enumDef = ResolveEnum(t, p.enumName, p.where);
    for (auto& c : t.types)
        ResolveIn(*c);
}
} // namespace

const TypeDef* FindType(const TypeDef& scope, const std::vector<std::string>& path)
{
    if (path.empty())
        return nullptr;
    const TypeDef* found = nullptr;
    // The innermost match wins, so a nested type hides an outer one of the same name.
    for (const TypeDef* s = &scope; s && !found; s = s->parent)
        found = Child(*s, path[0]);
    if (!found) {
        std::vector<const KsyFile*> seen;
        found = FindTopLevel(scope.file, path[0], seen);
    }
    // Just the first part is searched for outward. The rest must be direct children, and a miss
    // does not send the search back to another match of the first part.
    for (std::size_t i = 1; found && i < path.size(); ++i)
        found = Child(*found, path[i]);
    return found;
}

const EnumDef* FindEnum(const TypeDef& scope, const std::vector<std::string>& path, const std::string& name)
{
    auto inType = [&](const TypeDef& t) -> const EnumDef* {
        for (const auto& e : t.enums)
            if (e->name == name)
                return e.get();
        return nullptr;
    };
    // With a path, the enum must be in exactly that type; without one, the scope and its enclosing
    // types are tried, but not imported files.
    if (!path.empty()) {
        const TypeDef* t = FindType(scope, path);
        return t ? inType(*t) : nullptr;
    }
    for (const TypeDef* s = &scope; s; s = s->parent)
        if (const EnumDef* e = inType(*s))
            return e;
    return nullptr;
}

void ResolveNames(KsySchema& schema)
{
    for (auto& f : schema.files)
        ResolveIn(f->root);
}
} // namespace tavix
