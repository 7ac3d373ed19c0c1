/*
 * Builds the expression tree from text. ParseExpr has the text cut into tokens and runs a Parser
 * over them, in which each precedence level is a method that calls the next tighter one for its
 * operands. All of them share the cursor `pos_`, which only moves forward. A null pointer means
 * failure and is passed up through every level, while the message stays in the parser. Expressions
 * inside an f-string go back through ParseExpr as texts of their own.
 */
#include "core/structure/Expr.h"
#include "core/structure/ExprLexer.h"

namespace tavix {
namespace {
// Recursive descent over the tokens, loosest binding first: ?:, or, and,
// not, comparisons, |, ^, &, shifts, + -, * / %, unary - ~, then member,
// call and index suffixes.
class Parser {
public:
    // The tokens must end with an End token, as LexExpr leaves them. Peek has no bounds check and
    // relies on it: no method steps past End, so the cursor stays inside the vector.
    explicit Parser(std::vector<ExprToken> tokens)
        : toks_(std::move(tokens))
    {
    }

    // The whole text has to be one expression. In `a b` the first name parses well, and the
    // leftover `b` is what makes it fail.
    ExprPtr Whole()
    {
        ExprPtr e = Ternary();
        if (e && Peek().kind != ExprToken::Kind::End)
            return Fail("unexpected '" + Peek().text + "'");
        return e;
    }

    std::string error;
    int errorOffset = 0;

private:
    const ExprToken& Peek() const { return toks_[pos_]; }
    // The kind is compared as well as the text, so a string literal "+" is not taken for an
    // operator. `and`, `or` and `not` arrive as Name tokens and need IsWord instead.
    bool IsOp(const char* op) const { return Peek().kind == ExprToken::Kind::Op && Peek().text == op; }
    bool IsWord(const char* w) const { return Peek().kind == ExprToken::Kind::Name && Peek().text == w; }
    bool Accept(const char* op)
    {
        if (!IsOp(op))
            return false;
        ++pos_;
        return true;
    }
    // Keeps the first message only, since that one is nearest to the cause; later calls on the way
    // out change nothing. The null result lets callers fail in a single return statement.
    ExprPtr Fail(const std::string& message)
    {
        if (error.empty()) {
            error = message;
            errorOffset = Peek().offset;
        }
        return nullptr;
    }
    bool Expect(const char* op)
    {
        if (Accept(op))
            return true;
        Fail(std::string("expected '") + op + "'");
        return false;
    }

    // For operator nodes `text` is the operator itself, which Eval passes on to ApplyUnary or
    // ApplyBinary. The spelling here must therefore match what those expect.
    static ExprPtr Node(Expr::Kind kind, int offset, std::string text, std::vector<ExprPtr> args)
    {
        auto e = std::make_shared<Expr>();
        e->kind = kind;
        e->offset = offset;
        e->text = std::move(text);
        e->args = std::move(args);
        return e;
    }

    // Both branches recurse into Ternary, which makes the operator group to the right: `a ? b : c
    // ? d : e` reads as `a ? b : (c ? d : e)`. Without a `?` the condition is returned as it is,
    // with no extra node.
    ExprPtr Ternary()
    {
        ExprPtr cond = Or();
        if (!cond || !IsOp("?"))
            return cond;
        const int at = Peek().offset;
        ++pos_;
        ExprPtr a = Ternary();
        if (!a || !Expect(":"))
            return nullptr;
        ExprPtr b = Ternary();
        if (!b)
            return nullptr;
        return Node(Expr::Kind::Ternary, at, "?", { cond, a, b });
    }

    // Parses one level of binary operators, with `next` as the method for the tighter level. Each
    // round wraps the tree so far as the left operand, so `10 - 3 - 2` becomes `(10 - 3) - 2`,
    // which is 5. `words` chooses between Name and Op tokens for the comparison.
    template <class Next> ExprPtr LeftAssoc(Next next, std::initializer_list<const char*> ops, bool words)
    {
        ExprPtr left = (this->*next)();
        while (left) {
            const char* found = nullptr;
            for (const char* op : ops)
                if (words ? IsWord(op) : IsOp(op))
                    found = op;
            if (!found)
                break;
            const int at = Peek().offset;
            ++pos_;
            ExprPtr right = (this->*next)();
            if (!right)
                return nullptr;
            left = Node(Expr::Kind::Binary, at, found, { left, right });
        }
        return left;
    }

    ExprPtr Or() { return LeftAssoc(&Parser::And, { "or" }, true); }
    ExprPtr And() { return LeftAssoc(&Parser::Not, { "and" }, true); }
    ExprPtr Not()
    {
        // `not` binds looser than comparisons, so `not a == b` negates the whole comparison. It
        // calls itself for the operand, which allows `not not a`.
        if (!IsWord("not"))
            return Compare();
        const int at = Peek().offset;
        ++pos_;
        ExprPtr operand = Not();
        return operand ? Node(Expr::Kind::Unary, at, "not", { operand }) : nullptr;
    }
    // Comparisons bind looser than the bit operators, unlike in C: `a & 1 == 0` means `(a & 1) ==
    // 0`. All six share one level, so `a < b < c` compares the result of `a < b` with `c`.
    ExprPtr Compare() { return LeftAssoc(&Parser::BitOr, { "==", "!=", "<", "<=", ">", ">=" }, false); }
    ExprPtr BitOr() { return LeftAssoc(&Parser::BitXor, { "|" }, false); }
    ExprPtr BitXor() { return LeftAssoc(&Parser::BitAnd, { "^" }, false); }
    ExprPtr BitAnd() { return LeftAssoc(&Parser::Shift, { "&" }, false); }
    ExprPtr Shift() { return LeftAssoc(&Parser::Add, { "<<", ">>" }, false); }
    ExprPtr Add() { return LeftAssoc(&Parser::Mul, { "+", "-" }, false); }
    ExprPtr Mul() { return LeftAssoc(&Parser::Unary, { "*", "/", "%" }, false); }

    // Suffixes bind tighter than the sign, so `-a.b` negates the member. A negative number is a
    // Unary node over a positive literal, not an Int node, and code that looks for literal sizes
    // or counts sees it as such.
    ExprPtr Unary()
    {
        if (!IsOp("-") && !IsOp("~"))
            return Postfix();
        const std::string op = Peek().text;
        const int at = Peek().offset;
        ++pos_;
        ExprPtr operand = Unary();
        return operand ? Node(Expr::Kind::Unary, at, op, { operand }) : nullptr;
    }

    // A type name in <...>: names joined by "::".
    bool TypePath(std::vector<std::string>& path)
    {
        if (!Expect("<"))
            return false;
        do {
            if (Peek().kind != ExprToken::Kind::Name) {
                Fail("expected a type name");
                return false;
            }
            path.push_back(toks_[pos_++].text);
        } while (Accept("::"));
        if (Accept("[") && !Expect("]")) // an array type: the cast changes nothing
            return false;
        return Expect(">");
    }

    // Reads a comma-separated list up to and including `close`, for calls and list literals alike.
    // An empty list is accepted; a trailing comma is not, because an expression must follow it.
    bool Args(std::vector<ExprPtr>& args, const char* close)
    {
        if (Accept(close))
            return true;
        do {
            ExprPtr a = Ternary();
            if (!a)
                return false;
            args.push_back(a);
        } while (Accept(","));
        return Expect(close);
    }

    // Each suffix wraps everything built before it: `a.b[1]` becomes an Index node over a Member
    // node over `a`. Offsets are taken before the suffix is consumed and so point at its `.` or
    // `[`.
    ExprPtr Postfix()
    {
        ExprPtr e = Primary();
        while (e) {
            const int at = Peek().offset;
            if (Accept(".")) {
                if (Peek().kind != ExprToken::Kind::Name)
                    return Fail("expected a name after '.'");
                const std::string name = toks_[pos_++].text;
                // `as` is a cast only with a `<` right after it; otherwise it is an ordinary
                // member name.
                if (name == "as" && IsOp("<")) {
                    auto cast = std::make_shared<Expr>();
                    cast->kind = Expr::Kind::Cast;
                    cast->offset = at;
                    cast->args = { e };
                    if (!TypePath(cast->path))
                        return nullptr;
                    e = cast;
                } else if (Accept("(")) {
                    // The receiver goes in as args[0], the place where Eval looks for it, and the
                    // call's arguments follow.
                    std::vector<ExprPtr> args{ e };
                    if (!Args(args, ")"))
                        return nullptr;
                    e = Node(Expr::Kind::Call, at, name, std::move(args));
                } else {
                    e = Node(Expr::Kind::Member, at, name, { e });
                }
            } else if (Accept("[")) {
                ExprPtr index = Ternary();
                if (!index || !Expect("]"))
                    return nullptr;
                e = Node(Expr::Kind::Index, at, "[]", { e, index });
            } else {
                break;
            }
        }
        return e;
    }

    ExprPtr Primary()
    {
        // The reference stays valid while the cursor moves, since the token vector is not changed
        // after construction.
        const ExprToken& t = Peek();
        auto e = std::make_shared<Expr>();
        e->offset = t.offset;
        switch (t.kind) {
        case ExprToken::Kind::Int:
            e->kind = Expr::Kind::Int;
            e->i = t.i;
            ++pos_;
            return e;
        case ExprToken::Kind::Float:
            e->kind = Expr::Kind::Float;
            e->f = t.f;
            ++pos_;
            return e;
        case ExprToken::Kind::Str:
            e->kind = Expr::Kind::Str;
            e->text = t.text;
            ++pos_;
            return e;
        case ExprToken::Kind::Name: return NamePrimary(e);
        case ExprToken::Kind::Format: {
            e->kind = Expr::Kind::Format;
            for (const auto& [isExpr, text] : t.parts) {
                if (!isExpr) {
                    // Literal pieces become Str nodes, so the evaluator can join all args in order
                    // without telling the two sorts apart.
                    auto lit = std::make_shared<Expr>();
                    lit->kind = Expr::Kind::Str;
                    lit->text = text;
                    e->args.push_back(lit);
                    continue;
                }
                std::string innerError;
                int innerOffset = 0;
                // The inner offset counts from the start of the text between the braces, so it is
                // dropped and the error points at the f-string token.
                ExprPtr inner = ParseExpr(text, innerError, innerOffset);
                if (!inner)
                    return Fail("in an f-string: " + innerError);
                e->args.push_back(inner);
            }
            ++pos_;
            return e;
        }
        case ExprToken::Kind::Op:
            if (Accept("(")) {
                ExprPtr inner = Ternary();
                // Parentheses leave no node behind; the grouping survives in the shape of the
                // tree.
                return inner && Expect(")") ? inner : nullptr;
            }
            // A `[` where a value is expected opens a list; after a value, Postfix has already
            // taken it as an index.
            if (Accept("[")) {
                e->kind = Expr::Kind::List;
                return Args(e->args, "]") ? e : nullptr;
            }
            return Fail("unexpected '" + t.text + "'");
        case ExprToken::Kind::End: return Fail("expression ends too early");
        }
        return Fail("unexpected token");
    }

    ExprPtr NamePrimary(const std::shared_ptr<Expr>& e)
    {
        const std::string name = toks_[pos_++].text;
        if (name == "true" || name == "false") {
            e->kind = Expr::Kind::Bool;
            e->i = name == "true";
            return e;
        }
        // Without a following `<`, both words are ordinary names.
        if ((name == "sizeof" || name == "bitsizeof") && IsOp("<")) {
            e->kind = Expr::Kind::SizeOf;
            e->i = name == "bitsizeof";
            return TypePath(e->path) ? e : nullptr;
        }
        if (!IsOp("::")) {
            e->kind = Expr::Kind::Name;
            e->text = name;
            return e;
        }
        e->kind = Expr::Kind::EnumLit;
        e->path.push_back(name);
        while (Accept("::")) {
            if (Peek().kind != ExprToken::Kind::Name)
                return Fail("expected a name after '::'");
            e->path.push_back(toks_[pos_++].text);
        }
        // The last name is the enum's value and moves to `text`. At least two names were read by
        // now, so `path` keeps one or more: `a::b` leaves {a} and "b".
        e->text = e->path.back();
        e->path.pop_back();
        return e;
    }

    std::vector<ExprToken> toks_;
    std::size_t pos_ = 0;
};
} // namespace

// Go by the returned pointer to tell success: `error` is left untouched then, but `errorOffset`
// has been overwritten by LexExpr in any case.
ExprPtr ParseExpr(const std::string& text, std::string& error, int& errorOffset)
{
    std::vector<ExprToken> tokens;
    if (!LexExpr(text, tokens, error, errorOffset))
        return nullptr;
    Parser parser(std::move(tokens));
    ExprPtr e = parser.Whole();
    if (!e) {
        error = parser.error;
        errorOffset = parser.errorOffset;
    }
    return e;
}
} // namespace tavix
