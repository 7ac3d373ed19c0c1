#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tavix {
// Integers of the expression language: wide enough for every u8 and s8 value
// and for the arithmetic between them.
using KsInt = __int128;

// One node of a parsed expression.
struct Expr {
    enum class Kind {
        Int, // `i`
        Float, // `f`
        Str, // `text`
        Bool, // `i` is 0 or 1
        Name, // `text`: a field, instance, parameter or `_io`, `_parent`, `_root`, `_index`, `_`
        EnumLit, // `path` is the enum's path, `text` the value's name
        Unary, // `text` is "-", "~" or "not"; args[0]
        Binary, // `text` is the operator; args[0], args[1]
        Ternary, // args: condition, then, else
        Member, // args[0].text
        Call, // args[0].text(args[1..])
        Index, // args[0][args[1]]
        List, // [args...]
        SizeOf, // sizeof<path> (bits when `i` is 1)
        Cast, // args[0].as<path>
        Format, // f"...": the texts of args, Str nodes and expressions, joined
    };
    Kind kind = Kind::Int;
    KsInt i = 0;
    double f = 0;
    std::string text;
    std::vector<std::string> path;
    std::vector<std::shared_ptr<const Expr>> args;
    int offset = 0; // where the node starts in the expression's text
};
using ExprPtr = std::shared_ptr<const Expr>;

// Parses `text`. On a syntax error: null, with `error` and `errorOffset` set.
ExprPtr ParseExpr(const std::string& text, std::string& error, int& errorOffset);
} // namespace tavix
