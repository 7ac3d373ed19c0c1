/*
 * Cuts expression text into a flat list of tokens closed by an End token. LexExpr skips white
 * space, chooses a rule by the next character or two, and hands numbers and double-quoted forms to
 * helpers. The helpers share its cursor `p` by reference: on success they leave it just past what
 * they took, and on failure they return false with `error` set. Format strings are only split
 * here, their embedded expressions staying text for the parser to handle.
 */
#include "core/structure/ExprLexer.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "core/platform/IntegerText.h"

namespace tavix {
namespace {
bool IsNameStart(char c)
{
    // The cast matters because isalpha is undefined for negative values other than EOF, which a
    // signed char can hold.
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool IsNameChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// A digit's value in any base up to 16; more than any base for anything else.
int DigitValue(char c)
{
    const int value = HexDigitValue(static_cast<unsigned char>(c));
    return value < 0 ? 99 : value;
}

// Appends one code point as UTF-8, with the lead byte telling the length and each later byte
// carrying six bits. 0xE9 takes the two-byte form: 0xC0 | 3 and 0x80 | 0x29, that is C3 A9.
void AppendUtf8(std::string& out, unsigned code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// A number from `p`: an integer in base 10, 16 (0x), 8 (0o) or 2 (0b) with
// `_` between digits, or a decimal float.
bool LexNumber(const std::string& s, std::size_t& p, ExprToken& tok, std::string& error)
{
    const std::size_t start = p;
    int base = 10;
    if (s[p] == '0' && p + 1 < s.size() && std::strchr("xXoObB", s[p + 1])) {
        const char b = static_cast<char>(std::tolower(static_cast<unsigned char>(s[p + 1])));
        base = b == 'x' ? 16 : b == 'o' ? 8 : 2;
        p += 2;
    }
    KsInt value = 0;
    int digits = 0;
    // Stops at the first character that is no digit of this base. In base 10 an `e` counts as 14
    // and ends the loop, so `1e5` reaches the exponent test below, while in base 16 it is a digit
    // like the others.
    while (p < s.size() && (DigitValue(s[p]) < base || s[p] == '_')) {
        if (s[p] != '_') {
            value = value * base + DigitValue(s[p]);
            ++digits;
            // Checked after each digit, so a step starts from at most 2^100 and multiplies by at
            // most 16. The check also covers the integer part of a float, which passes through
            // this loop first.
            if (value > (static_cast<KsInt>(1) << 100)) {
                error = "integer literal too large";
                return false;
            }
        }
        ++p;
    }
    // Reached by a bare prefix such as `0x`; a decimal number has at least the digit that brought
    // LexExpr here.
    if (digits == 0) {
        error = "number without digits";
        return false;
    }
    // A dot belongs to the number only when a digit follows. In `3.to_s` it is left for the parser
    // as member access.
    const bool fraction
        = base == 10 && p + 1 < s.size() && s[p] == '.' && std::isdigit(static_cast<unsigned char>(s[p + 1]));
    const bool exponent = base == 10 && p < s.size() && (s[p] == 'e' || s[p] == 'E');
    if (fraction || exponent) {
        // strtod knows no `_`, so it gets a copy of the remaining text without them and finds the
        // end of the number itself.
        std::string digitsOnly;
        for (std::size_t i = start; i < s.size(); ++i)
            if (s[i] != '_')
                digitsOnly += s[i];
        char* end = nullptr;
        tok.kind = ExprToken::Kind::Float;
        tok.f = std::strtod(digitsOnly.c_str(), &end);
        std::size_t used = static_cast<std::size_t>(end - digitsOnly.c_str());
        // Map the characters strtod took back onto `s`, underscores included.
        p = start;
        // For `1_0.5+x` the copy is `10.5+x` and strtod takes 4 characters. The walk counts those
        // 4, passes over the underscore for free, and leaves `p` on the `+`.
        while (used > 0 && p < s.size()) {
            if (s[p] != '_')
                --used;
            ++p;
        }
        return true;
    }
    tok.kind = ExprToken::Kind::Int;
    tok.i = value;
    return true;
}

// A double-quoted string from `p` (at the quote), escapes decoded.
bool LexQuoted(const std::string& s, std::size_t& p, ExprToken& tok, std::string& error)
{
    ++p;
    while (p < s.size() && s[p] != '"') {
        if (s[p] != '\\') {
            tok.text += s[p++];
            continue;
        }
        // A backslash as the last character leaves the loop and is reported as a missing closing
        // quote.
        if (++p >= s.size())
            break;
        const char c = s[p++];
        switch (c) {
        case 'a': tok.text += '\a'; break;
        case 'b': tok.text += '\b'; break;
        case 't': tok.text += '\t'; break;
        case 'n': tok.text += '\n'; break;
        case 'v': tok.text += '\v'; break;
        case 'f': tok.text += '\f'; break;
        case 'r': tok.text += '\r'; break;
        case 'e': tok.text += '\x1b'; break;
        case 'u': {
            unsigned code = 0;
            for (int k = 0; k < 4; ++k, ++p) {
                if (p >= s.size() || DigitValue(s[p]) >= 16) {
                    error = "\\u needs four hexadecimal digits";
                    return false;
                }
                code = code * 16 + static_cast<unsigned>(DigitValue(s[p]));
            }
            AppendUtf8(tok.text, code);
            break;
        }
        default:
            // Up to three octal digits form a code point, not a raw byte: \101 goes 1, 8, 65 and
            // gives "A", while values of 128 and up are written as two UTF-8 bytes.
            if (c >= '0' && c <= '7') {
                unsigned code = static_cast<unsigned>(c - '0');
                for (int k = 0; k < 2 && p < s.size() && s[p] >= '0' && s[p] <= '7'; ++k)
                    code = code * 8 + static_cast<unsigned>(s[p++] - '0');
                AppendUtf8(tok.text, code);
            } else {
                tok.text += c;
            }
        }
    }
    if (p >= s.size()) {
        error = "string without its closing quote";
        return false;
    }
    ++p;
    return true;
}

// An f-string from `p` (at the quote): literal runs with escapes decoded,
// and `{expression}` runs kept as written.
bool LexFormat(const std::string& s, std::size_t& p, ExprToken& tok, std::string& error)
{
    ++p;
    std::string literal;
    while (p < s.size() && s[p] != '"') {
        if (s[p] == '{') {
            // The literal is pushed even when empty, so literals and expressions strictly
            // alternate, beginning and ending with a literal: f"{a}" gives an empty literal, `a`,
            // and an empty literal.
            tok.parts.emplace_back(false, literal);
            literal.clear();
            // The expression ends at the first `}`, so it cannot contain one. A double quote
            // between the braces does not end the f-string, because the cursor jumps past the
            // whole run.
            const std::size_t close = s.find('}', p);
            if (close == std::string::npos) {
                error = "'{' without its '}' in an f-string";
                return false;
            }
            tok.parts.emplace_back(true, s.substr(p + 1, close - p - 1));
            p = close + 1;
            continue;
        }
        // One character or escape, decoded as in a quoted string.
        std::size_t end = p + 1;
        if (s[p] == '\\' && end < s.size())
            ++end;
        // The piece is wrapped in quotes of its own so that LexQuoted can decode it as a complete
        // string.
        std::string piece = "\"" + s.substr(p, end - p) + "\"";
        std::size_t q = 0;
        ExprToken one;
        if (s[p] == '\\' && end - 1 < s.size() && s[end - 1] == 'u') {
            piece = "\"" + s.substr(p, 6) + "\"";
            end = p + 6;
        }
        if (!LexQuoted(piece, q, one, error))
            return false;
        literal += one.text;
        p = end;
    }
    if (p >= s.size()) {
        error = "f-string without its closing quote";
        return false;
    }
    ++p;
    tok.parts.emplace_back(false, literal);
    return true;
}

// The first match wins, so each two-character operator has to come before the one-character
// operator it starts with. With `<` ahead of `<=`, the text `a <= b` would leave a lone `=`, which
// is no operator.
const char* const kOps[] = { "::", "<<", ">>", "<=", ">=", "==", "!=", "+", "-", "*", "/", "%", "<", ">", "&",
    "|", "^", "~", "?", ":", ".", ",", "(", ")", "[", "]" };
} // namespace

bool LexExpr(const std::string& s, std::vector<ExprToken>& out, std::string& error, int& errorOffset)
{
    std::size_t p = 0;
    while (true) {
        while (p < s.size() && std::isspace(static_cast<unsigned char>(s[p])))
            ++p;
        ExprToken tok;
        tok.offset = static_cast<int>(p);
        // Set before each token is read, so a failure points at the start of the faulty token, not
        // at the character inside it.
        errorOffset = tok.offset;
        if (p >= s.size()) {
            out.push_back(tok);
            return true;
        }
        const char c = s[p];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            if (!LexNumber(s, p, tok, error))
                return false;
        } else if (c == 'f' && p + 1 < s.size() && s[p + 1] == '"') {
            // Tested ahead of plain names; otherwise the `f` would become a name followed by a
            // separate string.
            tok.kind = ExprToken::Kind::Format;
            ++p;
            if (!LexFormat(s, p, tok, error))
                return false;
        } else if (IsNameStart(c)) {
            while (p < s.size() && IsNameChar(s[p]))
                tok.text += s[p++];
            tok.kind = ExprToken::Kind::Name;
        } else if (c == '"') {
            tok.kind = ExprToken::Kind::Str;
            if (!LexQuoted(s, p, tok, error))
                return false;
        } else if (c == '\'') {
            // Single quotes take everything up to the next one as it stands, backslashes included:
            // 'a\n' holds three characters.
            const std::size_t end = s.find('\'', p + 1);
            if (end == std::string::npos) {
                error = "string without its closing quote";
                return false;
            }
            tok.kind = ExprToken::Kind::Str;
            tok.text = s.substr(p + 1, end - p - 1);
            p = end + 1;
        } else {
            tok.kind = ExprToken::Kind::Op;
            for (const char* op : kOps)
                if (s.compare(p, std::strlen(op), op) == 0) {
                    tok.text = op;
                    break;
                }
            if (tok.text.empty()) {
                error = std::string("unexpected character '") + c + "'";
                return false;
            }
            p += tok.text.size();
        }
        out.push_back(std::move(tok));
    }
}
} // namespace tavix
