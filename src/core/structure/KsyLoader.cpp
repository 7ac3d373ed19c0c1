/*
 * Turns Kaitai Struct YAML into a KsySchema by recursive descent over yaml-cpp nodes. Both entry
 * points end in Load, which has a Loader fill a local schema, then runs ResolveNames over it and
 * moves it to the caller. Within the Loader, LoadText parses a file and hands its top map to
 * ReadType, which calls itself for nested types and comes back to LoadText through ReadMeta and
 * Import for imported files. That re-entry is why the current file name and the table of loaded
 * files are shared state. Faults travel up as KsyError exceptions and leave Load as a false
 * result.
 */
#include "core/structure/KsyLoader.h"

#include <sstream>
#include <yaml-cpp/yaml.h>

#include "core/structure/KsyImports.h"
#include "core/structure/KsyResolve.h"
#include "core/structure/KsyTypeName.h"

namespace tavix {
std::string KsyError::Text() const
{
    std::string text = where.file;
    if (where.line > 0)
        text += ":" + std::to_string(where.line) + ":" + std::to_string(where.column);
    return text + ": " + message;
}

namespace {
// Reads the YAML of each file into the model, one file at a time; faults
// are thrown as KsyError and caught by the entry points.
class Loader {
public:
    // Both arguments are held by reference, so they must outlive the loader; in Load they do, as
    // the loader is a local of its try block.
    Loader(const std::vector<std::string>& importPath, KsySchema& schema)
        : importPath_(importPath)
        , schema_(schema)
    {
    }

    // Reads the file `path` holds `text`; an import of it later finds it
    // read, so that circular imports end.
    const KsyFile* LoadText(const std::string& text, const std::string& path)
    {
        // The file is owned through a unique_ptr, so `f` and the pointers to its root stay valid
        // while schema_.files grows and when the whole schema is moved.
        auto file = std::make_unique<KsyFile>();
        file->path = path;
        file->folder = FolderOf(path);
        KsyFile* f = file.get();
        // The file is appended before its imports are read, which puts the main file at the front,
        // where KsySchema::Root looks for it.
        schema_.files.push_back(std::move(file));
        // Registered before parsing: when an import leads back here, Import finds this entry and
        // returns the half-filled file instead of recursing without end.
        loaded_[CanonicalPath(path)] = f;
        YAML::Node doc;
        try {
            doc = YAML::Load(text);
        } catch (const YAML::Exception& e) {
            // yaml-cpp counts lines and columns from 0 and KsyPos from 1, hence the +1 here and
            // wherever a mark is used.
            throw KsyError{ { path, e.mark.line + 1, e.mark.column + 1 }, "not YAML: " + e.msg };
        }
        // An import re-enters LoadText in the middle of the importing file. The name is put back
        // afterwards so that later faults and positions in the importer name the importer. A throw
        // skips this, but it also ends the whole load.
        const std::string saved = file_;
        file_ = path;
        if (!doc.IsMap())
            Fail(doc, "not a Kaitai Struct description (no map at the top)");
        f->root.file = f;
        ReadType(doc, f->root, nullptr, f);
        file_ = saved;
        return f;
    }

private:
    // The position combines file_ with the node's mark, so file_ must name the file that the node
    // came from.
    [[noreturn]] void Fail(const YAML::Node& node, const std::string& message) const
    {
        const YAML::Mark m = node.Mark();
        throw KsyError{ { file_, m.line + 1, m.column + 1 }, message };
    }

    KsyPos PosOf(const YAML::Node& node) const
    {
        return { file_, node.Mark().line + 1, node.Mark().column + 1 };
    }

    // Returns the text exactly as written, whatever YAML would make of it, so numbers and booleans
    // arrive as strings too. A null, list or map is a fault; `what` opens the message.
    std::string Scalar(const YAML::Node& node, const char* what) const
    {
        if (!node.IsScalar())
            Fail(node, std::string(what) + " must be a single value");
        return node.Scalar();
    }

    // The result is non-null, since a parse failure throws. Callers can therefore use a null
    // ExprPtr to mean that a key was not given, or for the `_` case of a switch.
    ExprPtr Expression(const YAML::Node& node) const
    {
        const std::string text = Scalar(node, "an expression");
        std::string error;
        int offset = 0;
        ExprPtr e = ParseExpr(text, error, offset);
        if (!e) {
            KsyPos at = PosOf(node);
            // yaml-cpp tags a plain scalar "?" and a quoted one "!". In plain text the parser's
            // offset moves the column to the fault itself; in quoted text the quote and escapes
            // would shift it, so the start of the value is reported.
            if (node.Tag() == "?")
                at.column += offset;
            throw KsyError{ at, "bad expression '" + text + "': " + error };
        }
        return e;
    }

    // The comparison is exact and case-sensitive: "True" or "1" is a fault.
    bool Flag(const YAML::Node& node) const
    {
        const std::string s = Scalar(node, "a flag");
        if (s == "true" || s == "yes")
            return true;
        if (s == "false" || s == "no")
            return false;
        Fail(node, "expected true or false, not '" + s + "'");
    }

    // An integer constant: a literal, possibly negated.
    KsInt Constant(const YAML::Node& node) const
    {
        ExprPtr e = Expression(node);
        bool negative = false;
        // A minus sign parses as a Unary node around the literal, so -5 arrives as "-" over Int 5.
        // It is unwrapped here and the sign applied on return.
        if (e->kind == Expr::Kind::Unary && e->text == "-") {
            negative = true;
            e = e->args[0];
        }
        // A boolean literal counts as an integer too, which lets an enum use true and false as its
        // values.
        if (e->kind == Expr::Kind::Bool)
            return e->i;
        if (e->kind != Expr::Kind::Int)
            Fail(node, "expected an integer, not '" + node.Scalar() + "'");
        return negative ? -e->i : e->i;
    }

    // The range check comes before the narrowing to int, so 256 or -1 is reported and not cut
    // down. Callers rely on it: Attr uses -1 for "no terminator" and "no padding".
    int ByteValue(const YAML::Node& node) const
    {
        const KsInt v = Constant(node);
        if (v < 0 || v > 255)
            Fail(node, "expected a byte value (0 to 255)");
        return static_cast<int>(v);
    }

    // Keys that carry no meaning for reading: documentation, and extensions marked by a leading
    // '-', such as "-orig-id". Callers test this last or skip early, so that other unfamiliar keys
    // can be refused as misspellings.
    static bool Ignored(const std::string& key)
    {
        return key.empty() || key[0] == '-' || key == "doc" || key == "doc-ref";
    }

    // `file` is null for nested types. They may set encoding and byte order, but title and
    // file-extension are then passed over, and imports are refused. Unlike in a type or an
    // attribute, an unknown key here is no fault.
    void ReadMeta(const YAML::Node& meta, TypeDef& t, KsyFile* file)
    {
        if (!meta.IsMap())
            Fail(meta, "meta must be a map");
        for (auto it = meta.begin(); it != meta.end(); ++it) {
            const std::string key = it->first.Scalar();
            const YAML::Node v = it->second; // a copy: the iterator hands out a temporary
            if (key == "id")
                t.name = Scalar(v, "meta/id");
            else if (key == "encoding")
                t.encoding = Scalar(v, "meta/encoding");
            else if (key == "endian")
                ReadEndian(v, t);
            else if (key == "bit-endian") {
                const std::string s = Scalar(v, "meta/bit-endian");
                if (s != "le" && s != "be")
                    Fail(v, "bit-endian must be le or be");
                t.bitEndian = s == "le" ? DataType::Endian::Le : DataType::Endian::Be;
            } else if (key == "title" && file)
                file->title = Scalar(v, "meta/title");
            else if (key == "file-extension" && file) {
                // One extension may be given as a single value or several as a list; both end up
                // in the same vector.
                if (v.IsSequence())
                    for (const YAML::Node& e : v)
                        file->extensions.push_back(Scalar(e, "meta/file-extension"));
                else
                    file->extensions.push_back(Scalar(v, "meta/file-extension"));
            } else if (key == "imports") {
                if (!file)
                    Fail(v, "imports belong in the top level's meta");
                if (!v.IsSequence())
                    Fail(v, "imports must be a list");
                // Imports are loaded depth-first in list order. That order is kept in
                // file->imports, and it decides which file wins when a type name is looked up.
                for (const YAML::Node& imp : v)
                    file->imports.push_back(Import(imp, *file));
            }
        }
    }

    const KsyFile* Import(const YAML::Node& node, const KsyFile& from)
    {
        const std::string name = Scalar(node, "an import");
        const std::string path = FindImport(name, from.folder, importPath_);
        if (path.empty())
            Fail(node, "cannot find the import '" + name + "'");
        // The canonical path is the key, so a file reached as "a/../b.ksy" and as "b.ksy" is read
        // once and shared.
        const std::string key = CanonicalPath(path);
        // The file found may still be in the middle of being read if the imports form a circle.
        // Just its pointer is taken here; its contents are not looked at until ResolveNames runs.
        if (const auto it = loaded_.find(key); it != loaded_.end())
            return it->second;
        std::string text;
        if (!ReadWholeFile(path, text))
            Fail(node, "cannot read the import '" + path + "'");
        return LoadText(text, path);
    }

    // Accepts either a fixed order or a switch decided by an expression. For a switch the cases
    // keep their order in the file.
    void ReadEndian(const YAML::Node& v, TypeDef& t)
    {
        if (v.IsScalar()) {
            if (v.Scalar() != "le" && v.Scalar() != "be")
                Fail(v, "endian must be le, be or a switch");
            t.endian = v.Scalar() == "le" ? TypeDef::EndianKind::Le : TypeDef::EndianKind::Be;
            return;
        }
        if (!v.IsMap() || !v["switch-on"] || !v["cases"] || !v["cases"].IsMap())
            Fail(v, "endian must be le, be or a map of switch-on and cases");
        t.endian = TypeDef::EndianKind::Switch;
        t.endianOn = Expression(v["switch-on"]);
        for (auto it = v["cases"].begin(); it != v["cases"].end(); ++it) {
            const std::string e = Scalar(it->second, "an endianness");
            if (e != "le" && e != "be")
                Fail(it->second, "endian must be le or be");
            // A null key stands for the `_` case. The bool is true for little-endian, so a case
            // "1: le" becomes the pair (1, true).
            ExprPtr key = it->first.Scalar() == "_" ? nullptr : Expression(it->first);
            t.endianCases.emplace_back(key, e == "le");
        }
    }

    // `parent` is null for the top level of a file, and `file` is null for the types nested in it.
    // The caller sets the name of a nested type first; a top level gets its name from meta/id.
    void ReadType(const YAML::Node& n, TypeDef& t, const TypeDef* parent, KsyFile* file)
    {
        t.where = PosOf(n);
        t.parent = parent;
        // Defaults are copied from the enclosing type before this type's own meta is read, so that
        // meta can override them.
        if (parent) {
            t.file = parent->file;
            t.encoding = parent->encoding;
            t.bitEndian = parent->bitEndian;
            // A switched byte order is not copied: the nested type stays Unset and takes the order
            // of the object that creates it, since the outcome is not known while loading.
            if (parent->endian == TypeDef::EndianKind::Le || parent->endian == TypeDef::EndianKind::Be)
                t.endian = parent->endian;
        }
        if (!n.IsMap())
            Fail(n, "a type must be a map");
        // meta goes first wherever it stands in the map. Fields and nested types copy the encoding
        // and orders from `t` as they are read, so a later meta would come too late for them.
        if (const YAML::Node meta = n["meta"])
            ReadMeta(meta, t, file);
        // A top level is found by this name from other types and importing files, so it cannot do
        // without one.
        if (!parent && t.name.empty())
            Fail(n, "meta/id is missing");
        for (auto it = n.begin(); it != n.end(); ++it) {
            const std::string key = it->first.Scalar();
            const YAML::Node v = it->second; // a copy: the iterator hands out a temporary
            if (key == "meta" || key == "to-string" || Ignored(key))
                continue;
            if (key == "seq") {
                if (!v.IsSequence())
                    Fail(v, "seq must be a list");
                // Counts just the fields without an id: for a, (none), b, (none) the names are a,
                // _unnamed0, b, _unnamed1.
                int unnamed = 0;
                for (const YAML::Node& a : v) {
                    t.seq.emplace_back();
                    ReadAttr(a, t.seq.back(), t, false);
                    if (t.seq.back().id.empty())
                        t.seq.back().id = "_unnamed" + std::to_string(unnamed++);
                }
            } else if (key == "instances") {
                if (!v.IsMap())
                    Fail(v, "instances must be a map");
                for (auto i = v.begin(); i != v.end(); ++i) {
                    t.instances.emplace_back();
                    t.instances.back().id = i->first.Scalar();
                    ReadAttr(i->second, t.instances.back(), t, true);
                }
            } else if (key == "types") {
                if (!v.IsMap())
                    Fail(v, "types must be a map");
                for (auto i = v.begin(); i != v.end(); ++i) {
                    // Each nested type gets its own allocation, because its children keep a
                    // `parent` pointer to it; held by value, growth of the vector would leave
                    // those pointers dangling.
                    t.types.push_back(std::make_unique<TypeDef>());
                    t.types.back()->name = i->first.Scalar();
                    ReadType(i->second, *t.types.back(), &t, nullptr);
                }
            } else if (key == "enums") {
                if (!v.IsMap())
                    Fail(v, "enums must be a map");
                for (auto i = v.begin(); i != v.end(); ++i)
                    t.enums.push_back(ReadEnum(i->first.Scalar(), i->second));
            } else if (key == "params") {
                if (!v.IsSequence())
                    Fail(v, "params must be a list");
                for (const YAML::Node& p : v)
                    t.params.push_back(ReadParam(p));
            } else {
                Fail(it->first, "unknown key '" + key + "' in a type");
            }
        }
    }

    // Fills both directions, value to name and name to value. If a name is given to two values,
    // `names` has both entries while `values` keeps the later one.
    std::unique_ptr<EnumDef> ReadEnum(const std::string& name, const YAML::Node& v) const
    {
        if (!v.IsMap())
            Fail(v, "an enum must be a map of values to names");
        auto e = std::make_unique<EnumDef>();
        e->name = name;
        for (auto it = v.begin(); it != v.end(); ++it) {
            const KsInt value = Constant(it->first);
            // A value maps either to a bare name, "1: tcp", or to a map whose `id` is the name,
            // "1: { id: tcp }". Other keys in that map are not looked at.
            const YAML::Node id = it->second.IsMap() ? it->second["id"] : it->second;
            if (!id)
                Fail(it->second, "an enum value needs an id");
            const std::string ident = Scalar(id, "an enum value's name");
            e->names[value] = ident;
            e->values[ident] = value;
        }
        return e;
    }

    // `type` is accepted but not stored, as Param has no place for it; `enum` is kept as written
    // until ResolveNames finds its definition.
    Param ReadParam(const YAML::Node& p) const
    {
        if (!p.IsMap() || !p["id"])
            Fail(p, "a parameter must be a map with an id");
        Param param;
        param.id = Scalar(p["id"], "a parameter's id");
        param.where = PosOf(p);
        for (auto it = p.begin(); it != p.end(); ++it) {
            const std::string key = it->first.Scalar();
            if (key == "enum")
                param.enumName = Scalar(it->second, "enum");
            else if (key != "id" && key != "type" && !Ignored(key))
                Fail(it->first, "unknown key '" + key + "' in a parameter");
        }
        return param;
    }

    // Fills `type` from a name or a switch. The position is kept because an unknown user type is
    // found out only in ResolveNames, when the YAML node is gone.
    void ReadTypeName(const YAML::Node& v, DataType& type) const
    {
        type.where = PosOf(v);
        if (v.IsMap()) {
            if (!v["switch-on"] || !v["cases"] || !v["cases"].IsMap())
                Fail(v, "a switch type needs switch-on and a map of cases");
            type.kind = DataType::Kind::Switch;
            type.switchOn = Expression(v["switch-on"]);
            for (auto it = v["cases"].begin(); it != v["cases"].end(); ++it) {
                SwitchCase c;
                c.key = it->first.Scalar() == "_" ? nullptr : Expression(it->first);
                // Each case goes through the same reading, so it may be built in, a user type with
                // arguments, or another switch.
                ReadTypeName(it->second, c.type);
                type.cases.push_back(std::move(c));
            }
            return;
        }
        const std::string name = Scalar(v, "type");
        // Built-in names are tried first, so a user type of the same name cannot be reached.
        if (ParseBuiltinType(name, type))
            return;
        type.kind = DataType::Kind::User;
        // From here on the name is a user type, perhaps with arguments: "net::packet(4, true)"
        // gives the path {net, packet} and the arguments 4 and true. Without a parenthesis, substr
        // takes the whole name.
        const std::size_t paren = name.find('(');
        std::string base = name.substr(0, paren);
        while (!base.empty() && base.back() == ' ')
            base.pop_back();
        for (std::size_t start = 0;;) {
            // On the last part `sep` is npos; the length is then larger than what is left, and
            // substr stops at the end of the string.
            const std::size_t sep = base.find("::", start);
            type.userPath.push_back(base.substr(start, sep - start));
            if (sep == std::string::npos)
                break;
            start = sep + 2;
        }
        if (paren != std::string::npos) {
            // The last ')' closes the list, so parentheses inside an argument, as in "t((a + 1) *
            // 2)", stay part of it.
            const std::size_t close = name.rfind(')');
            if (close == std::string::npos || close < paren)
                Fail(v, "the arguments of '" + name + "' lack their closing parenthesis");
            std::string error;
            int offset = 0;
            // Brackets turn the arguments into one array literal, so the expression parser does
            // the splitting at commas, nested ones included, and its elements become the
            // arguments.
            ExprPtr list = ParseExpr("[" + name.substr(paren + 1, close - paren - 1) + "]", error, offset);
            if (!list)
                Fail(v, "bad arguments in '" + name + "': " + error);
            type.args = list->args;
        }
    }

    void ReadValid(const YAML::Node& v, Attr& a) const
    {
        // The short form "valid: 5" means the same as "valid: { eq: 5 }".
        if (!v.IsMap()) {
            a.valid.eq = Expression(v);
            return;
        }
        for (auto it = v.begin(); it != v.end(); ++it) {
            const std::string key = it->first.Scalar();
            if (key == "eq")
                a.valid.eq = Expression(it->second);
            else if (key == "min")
                a.valid.min = Expression(it->second);
            else if (key == "max")
                a.valid.max = Expression(it->second);
            else if (key == "expr")
                a.valid.expr = Expression(it->second);
            else if (key == "in-enum")
                a.valid.inEnum = Flag(it->second);
            else if (key == "any-of") {
                // A copy: the node behind the iterator lives only as long as the expression.
                const YAML::Node list = it->second;
                if (!list.IsSequence())
                    Fail(list, "any-of must be a list");
                for (const YAML::Node& e : list)
                    a.valid.anyOf.push_back(Expression(e));
            } else if (!Ignored(key))
                Fail(it->first, "unknown key '" + key + "' in valid");
        }
    }

    // Splits "xor(0x5f)" at its parentheses into the name xor and the argument text 0x5f, which is
    // parsed as an expression of its own.
    void ReadProcess(const YAML::Node& v, Attr& a) const
    {
        const std::string s = Scalar(v, "process");
        const std::size_t paren = s.find('(');
        const std::string name = s.substr(0, paren);
        if (name == "zlib")
            a.process.kind = Processing::Kind::Zlib;
        else if (name == "xor")
            a.process.kind = Processing::Kind::Xor;
        else if (name == "rol")
            a.process.kind = Processing::Kind::Rol;
        else if (name == "ror")
            a.process.kind = Processing::Kind::Ror;
        else
            Fail(v, "unknown process '" + name + "' (known: xor, rol, ror, zlib)");
        // zlib takes no argument, so `arg` stays null; for the other kinds it is set whenever this
        // method returns.
        if (a.process.kind == Processing::Kind::Zlib)
            return;
        const std::size_t close = s.rfind(')');
        if (paren == std::string::npos || close == std::string::npos || close < paren)
            Fail(v, "process " + name + " needs an argument in parentheses");
        std::string error;
        int offset = 0;
        a.process.arg = ParseExpr(s.substr(paren + 1, close - paren - 1), error, offset);
        if (!a.process.arg)
            Fail(v, "bad argument of process " + name + ": " + error);
    }

    // Joins all parts into one byte string. For example [0x50, K, "1"] gives the three bytes of
    // "PK1".
    void ReadContents(const YAML::Node& v, Attr& a) const
    {
        std::string bytes;
        auto add = [&](const YAML::Node& e) {
            if (!e.IsScalar())
                Fail(e, "contents holds strings and byte values");
            // Only unquoted text can be a byte value: 49 is one byte, while "49" in quotes is two
            // characters. An unquoted integer above 255 is a fault and does not fall back to text.
            if (e.Tag() == "?") {
                std::string error;
                int offset = 0;
                ExprPtr x = ParseExpr(e.Scalar(), error, offset);
                if (x && x->kind == Expr::Kind::Int) {
                    bytes += static_cast<char>(ByteValue(e));
                    return;
                }
            }
            bytes += e.Scalar();
        };
        if (v.IsSequence())
            for (const YAML::Node& e : v)
                add(e);
        else
            add(v);
        a.contents = bytes;
    }

    // Reads a seq field or, with `instance` set, an entry of `instances`. `id` belongs to the
    // first, as an instance is named by its map key; pos, io and value belong to the second. Used
    // in the wrong place they are reported as unknown keys.
    void ReadAttr(const YAML::Node& n, Attr& a, const TypeDef& t, bool instance)
    {
        if (!n.IsMap())
            Fail(n, "an attribute must be a map");
        a.where = PosOf(n);
        a.encoding = t.encoding;
        for (auto it = n.begin(); it != n.end(); ++it) {
            const std::string key = it->first.Scalar();
            const YAML::Node v = it->second; // a copy: the iterator hands out a temporary
            if (key == "id" && !instance)
                a.id = Scalar(v, "id");
            else if (key == "type") {
                ReadTypeName(v, a.type);
                // The default kind of a DataType is Bytes, so this flag is what tells a given type
                // from none.
                a.typed = true;
            } else if (key == "size")
                a.size = Expression(v);
            else if (key == "size-eos")
                a.sizeEos = Flag(v);
            else if (key == "terminator")
                a.terminator = ByteValue(v);
            else if (key == "include")
                a.include = Flag(v);
            else if (key == "consume")
                a.consume = Flag(v);
            else if (key == "eos-error")
                a.eosError = Flag(v);
            else if (key == "pad-right")
                a.padRight = ByteValue(v);
            else if (key == "contents")
                ReadContents(v, a);
            else if (key == "encoding")
                a.encoding = Scalar(v, "encoding");
            else if (key == "repeat") {
                const std::string r = Scalar(v, "repeat");
                if (r == "eos")
                    a.repeat = Attr::Repeat::Eos;
                else if (r == "expr")
                    a.repeat = Attr::Repeat::Expr;
                else if (r == "until")
                    a.repeat = Attr::Repeat::Until;
                else
                    Fail(v, "repeat must be eos, expr or until");
            } else if (key == "repeat-expr" || key == "repeat-until")
                a.repeatExpr = Expression(v);
            else if (key == "if")
                a.ifExpr = Expression(v);
            else if (key == "enum")
                a.enumName = Scalar(v, "enum");
            else if (key == "valid")
                ReadValid(v, a);
            else if (key == "process")
                ReadProcess(v, a);
            else if (key == "parent")
                a.parent = Expression(v);
            else if (key == "pos" && instance)
                a.pos = Expression(v);
            else if (key == "io" && instance)
                a.io = Expression(v);
            else if (key == "value" && instance)
                a.value = Expression(v);
            else if (!Ignored(key))
                Fail(it->first, "unknown key '" + key + "' in " + (instance ? "an instance" : "a seq field"));
        }
        // These defaults wait until the loop is done because keys come in any order. A strz ends
        // at a zero byte unless its own terminator was given; -1 means there was none.
        if (a.type.kind == DataType::Kind::Str && a.type.zeroTerminated && a.terminator < 0)
            a.terminator = 0;
        // Ensures that repeatExpr is non-null whenever repeat is Expr or Until.
        if (a.repeat != Attr::Repeat::None && a.repeat != Attr::Repeat::Eos && !a.repeatExpr)
            Fail(n, "repeat needs repeat-expr or repeat-until");
        // Applies when neither the field nor its type or an enclosing type named an encoding, so a
        // string field has one in the finished model.
        if (a.type.kind == DataType::Kind::Str && a.encoding.empty())
            a.encoding = "UTF-8";
    }

    const std::vector<std::string>& importPath_;
    KsySchema& schema_;
    // Canonical path to file; the schema owns the files.
    std::map<std::string, const KsyFile*> loaded_;
    // Path of the file being read, used in every position and message.
    std::string file_;
};

bool Load(const std::string& text, const std::string& path, const std::vector<std::string>& importPath,
    KsySchema& out, KsyError& error)
{
    // Everything is built in a local schema, so `out` keeps its old contents when loading fails.
    KsySchema schema;
    try {
        Loader loader(importPath, schema);
        loader.LoadText(text, path);
        // Names can be resolved only once all files are read: with circular imports, a file may
        // refer to types of one that was still incomplete when it was read itself.
        ResolveNames(schema);
    } catch (const KsyError& e) {
        error = e;
        // Covers faults from reading and from resolving names alike.
        return false;
    } catch (const YAML::Exception& e) {
        error = KsyError{ { path, e.mark.line + 1, e.mark.column + 1 }, e.msg };
        return false;
    }
    // Moving hands over the same allocations, so the pointers between types, files and enums
    // remain valid.
    out = std::move(schema);
    return true;
}
} // namespace

bool LoadKsyFile(
    const std::string& path, const std::vector<std::string>& importPath, KsySchema& out, KsyError& error)
{
    std::string text;
    if (!ReadWholeFile(path, text)) {
        error = KsyError{ { path, 0, 0 }, "cannot read the file" };
        return false;
    }
    return Load(text, path, importPath, out, error);
}

// `name` also serves as a path: its folder is where relative imports are looked for, and its
// canonical form marks this text as loaded.
bool LoadKsyText(const std::string& text, const std::string& name, const std::vector<std::string>& importPath,
    KsySchema& out, KsyError& error)
{
    return Load(text, name, importPath, out, error);
}

std::vector<std::string> SplitImportPath(const std::string& list)
{
    std::vector<std::string> out;
    std::stringstream in(list);
    // Empty parts are dropped, so "a::b:" gives a and b, and an empty list gives no folders.
    for (std::string dir; std::getline(in, dir, ':');)
        if (!dir.empty())
            out.push_back(dir);
    return out;
}
} // namespace tavix
