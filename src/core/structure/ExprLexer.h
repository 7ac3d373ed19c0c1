#pragma once

#include <string>
#include <vector>

#include "core/structure/Expr.h"

namespace tavix {
struct ExprToken {
    enum class Kind { Int, Float, Str, Format, Name, Op, End };
    Kind kind = Kind::End;
    std::string text; // a name, an operator, or a string's decoded bytes
    KsInt i = 0;
    double f = 0;
    int offset = 0;
    // Format: the literal texts (decoded) and the `{...}` expressions (as
    // written), in turn; `parts[k].first` tells an expression.
    std::vector<std::pair<bool, std::string>> parts;
};

// Splits an expression into tokens; false, with `error` and `errorOffset`
// set, on a character or literal that is not of the language.
bool LexExpr(const std::string& text, std::vector<ExprToken>& out, std::string& error, int& errorOffset);
} // namespace tavix
