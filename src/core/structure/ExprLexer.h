#pragma once

#include <string>
#include <vector>

#include "core/structure/Expr.h"

namespace tavix {
struct ExprToken {
    enum class Kind { Int, Float, Str, Name, Op, End };
    Kind kind = Kind::End;
    std::string text; // a name, an operator, or a string's decoded bytes
    KsInt i = 0;
    double f = 0;
    int offset = 0;
};

// Splits an expression into tokens; false, with `error` and `errorOffset`
// set, on a character or literal that is not of the language.
bool LexExpr(const std::string& text, std::vector<ExprToken>& out, std::string& error, int& errorOffset);
} // namespace tavix
