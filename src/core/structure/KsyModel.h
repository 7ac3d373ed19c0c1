#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/structure/Expr.h"

namespace tavix {
struct TypeDef;
struct KsyFile;

// Where something stands in a .ksy file (line and column count from 1).
struct KsyPos {
    std::string file;
    int line = 0;
    int column = 0;
};

struct EnumDef {
    std::string name;
    std::map<KsInt, std::string> names; // value to identifier
    std::map<std::string, KsInt> values; // identifier to value
};

struct SwitchCase;

// What an attribute reads.
struct DataType {
    enum class Kind { Bytes, Int, Float, Bits, Str, User, Switch };
    enum class Endian { Default, Le, Be };
    Kind kind = Kind::Bytes;
    int width = 0; // bytes of an Int or Float, bits of Bits
    bool isSigned = false;
    Endian endian = Endian::Default; // byte order of Int and Float, bit order of Bits
    bool zeroTerminated = false; // strz
    std::vector<std::string> userPath; // User: the type's name, split at "::"
    std::vector<ExprPtr> args; // User: its arguments
    const TypeDef* user = nullptr; // User: resolved
    KsyPos where; // where the type is named, for messages
    ExprPtr switchOn; // Switch
    std::vector<SwitchCase> cases; // Switch; a null key is the `_` case
    bool isBool() const { return kind == Kind::Bits && width == 1; }
};

struct SwitchCase {
    ExprPtr key;
    DataType type;
};

struct Validation {
    ExprPtr eq, min, max, expr;
    std::vector<ExprPtr> anyOf;
    bool inEnum = false;
    bool any() const { return eq || min || max || expr || !anyOf.empty() || inEnum; }
};

struct Processing {
    enum class Kind { None, Xor, Rol, Ror, Zlib };
    Kind kind = Kind::None;
    ExprPtr arg;
};

// A field of `seq` or an entry of `instances`.
struct Attr {
    enum class Repeat { None, Eos, Expr, Until };
    std::string id;
    KsyPos where;
    DataType type;
    bool typed = false; // `type` was given (else the attribute is bytes)
    ExprPtr size;
    bool sizeEos = false;
    int terminator = -1;
    bool include = false;
    bool consume = true;
    bool eosError = true;
    int padRight = -1;
    std::optional<std::string> contents;
    std::string encoding;
    Repeat repeat = Repeat::None;
    ExprPtr repeatExpr; // the count, or the condition of `until`
    ExprPtr ifExpr;
    std::string enumName; // as written; `enumDef` once resolved
    const EnumDef* enumDef = nullptr;
    Validation valid;
    Processing process;
    ExprPtr parent; // `parent`: the _parent the user type sees
    // Instances only.
    ExprPtr pos;
    ExprPtr io;
    ExprPtr value;
};

struct Param {
    std::string id;
    KsyPos where;
    std::string enumName;
    const EnumDef* enumDef = nullptr;
};

// A user type: the top level of a file or one of `types`.
struct TypeDef {
    enum class EndianKind { Unset, Le, Be, Switch };
    std::string name;
    KsyPos where;
    const TypeDef* parent = nullptr; // the type this one is declared in
    const KsyFile* file = nullptr;
    std::vector<Attr> seq;
    std::vector<Attr> instances;
    std::vector<Param> params;
    std::vector<std::unique_ptr<TypeDef>> types;
    std::vector<std::unique_ptr<EnumDef>> enums;
    EndianKind endian = EndianKind::Unset; // Unset: as the object that made this one
    ExprPtr endianOn;
    std::vector<std::pair<ExprPtr, bool>> endianCases; // key (null for `_`), little-endian
    DataType::Endian bitEndian = DataType::Endian::Default;
    std::string encoding;
};

struct KsyFile {
    std::string path;
    std::string folder;
    TypeDef root;
    std::vector<const KsyFile*> imports;
    std::string title; // meta/title
    std::vector<std::string> extensions; // meta/file-extension, without the dot
};

// A description with every file it imports.
struct KsySchema {
    std::vector<std::unique_ptr<KsyFile>> files; // the main file first
    const TypeDef& Root() const { return files.front()->root; }
};
} // namespace tavix
