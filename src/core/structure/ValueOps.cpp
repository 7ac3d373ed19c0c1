/*
 * Evaluates operators, comparisons and methods on KsValues. ApplyUnary, ApplyBinary and
 * ApplyMethod choose by the name they are given and by the kinds of the operands, and hand the
 * work to helpers for integers, strings and sequences. Operands are not changed and no state is
 * kept between calls. Failures leave in two ways: ThrowDescriptionFault when a kind or a name does
 * not fit, and ThrowFault when the kinds fit but the value does not, as with a zero divisor.
 */
#include "core/structure/ValueOps.h"

#include <algorithm>
#include <cmath>

#include "core/structure/StructureFault.h"
#include "core/structure/TextEncoding.h"

namespace tavix {
namespace {
using Kind = KsValue::Kind;

bool IsNumber(const KsValue& v)
{
    // Booleans take part in arithmetic through `v.i`. Enums are left out, so arithmetic refuses
    // them, while ToInt and the comparisons handle them on their own.
    return v.kind == Kind::Int || v.kind == Kind::Float || v.kind == Kind::Bool;
}

double AsDouble(const KsValue& v)
{
    return v.kind == Kind::Float ? v.f : static_cast<double>(v.i);
}

// A float's integer part; a fault for one that is no integer of 64 bits.
KsInt FloatToInt(double f)
{
    // The condition is negated so that NaN, which fails both comparisons, faults as well. The
    // limits lie just outside the signed 64-bit minimum and the unsigned 64-bit maximum.
    if (!(f > -9.3e18 && f < 1.85e19))
        ThrowFault(-1, "the float " + std::to_string(f) + " has no integer value");
    // The cast drops the fraction towards zero, so -2.7 becomes -2, unlike the floored integer
    // division below.
    return static_cast<KsInt>(f);
}

[[noreturn]] void BadOperands(const std::string& op, const KsValue& a, const KsValue& b)
{
    ThrowDescriptionFault(
        std::string("operator ") + op + " cannot take " + KindName(a) + " and " + KindName(b));
}

KsInt FloorDiv(KsInt a, KsInt b)
{
    // C++ division truncates towards zero, so an inexact quotient of unlike signs is one too high:
    // -7 / 2 gives -3 with remainder -1 and is lowered to -4. The caller must rule out a zero `b`.
    KsInt q = a / b;
    if (a % b != 0 && ((a < 0) != (b < 0)))
        --q;
    return q;
}

KsInt FloorMod(KsInt a, KsInt b)
{
    // The result takes the sign of the divisor, to match FloorDiv: -7 % 2 leaves -1 and becomes 1,
    // and 7 % -2 leaves 1 and becomes -1.
    KsInt r = a % b;
    if (r != 0 && ((r < 0) != (b < 0)))
        r += b;
    return r;
}

// Sums, differences and products wrap around at 128 bits, far beyond every
// value a field holds, rather than overflow.
KsInt Wrap(unsigned __int128 v)
{
    // Unsigned arithmetic is defined to wrap, where signed overflow would be undefined, so callers
    // compute in unsigned form and turn the result back here.
    return static_cast<KsInt>(v);
}

KsValue IntegerOp(const std::string& op, KsInt a, KsInt b)
{
    using U = unsigned __int128;
    if (op == "+")
        return KsValue::Int(Wrap(static_cast<U>(a) + static_cast<U>(b)));
    if (op == "-")
        return KsValue::Int(Wrap(static_cast<U>(a) - static_cast<U>(b)));
    if (op == "*")
        return KsValue::Int(Wrap(static_cast<U>(a) * static_cast<U>(b)));
    // Must come before the divisions, as an integer division by zero is undefined in C++.
    if ((op == "/" || op == "%") && b == 0)
        ThrowFault(-1, "division by zero");
    if (b == -1) // the one quotient that can overflow
        return KsValue::Int(op == "/" ? Wrap(U(0) - static_cast<U>(a)) : 0);
    if (op == "/")
        return KsValue::Int(FloorDiv(a, b));
    if (op == "%")
        return KsValue::Int(FloorMod(a, b));
    if (op == "&")
        return KsValue::Int(a & b);
    if (op == "|")
        return KsValue::Int(a | b);
    if (op == "^")
        return KsValue::Int(a ^ b);
    // The shift works in 64 unsigned bits, so bits moved past bit 63 are lost. A count below 0 or
    // above 63 gives 0, as C++ leaves such shifts undefined.
    if (op == "<<")
        return KsValue::Int(b >= 0 && b < 64 ? static_cast<KsInt>(static_cast<std::uint64_t>(a) << b) : 0);
    // A count of 127 or more leaves only the sign: -1 for a negative value, else 0.
    if (op == ">>")
        return KsValue::Int(b >= 0 && b < 127 ? a >> b : (a < 0 ? -1 : 0));
    ThrowDescriptionFault("operator " + op + " cannot take integers");
}

// Characters of UTF-8 text, each as its bytes.
std::vector<std::string> Characters(const std::string& s)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        // A character is one byte and the continuation bytes (10xxxxxx) after it, so C3 A9 counts
        // as one. At least one byte is taken each time, so malformed text cannot stall the loop.
        std::size_t n = 1;
        while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80)
            ++n;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

KsValue ParseInteger(const std::string& s, int radix)
{
    if (radix < 2 || radix > 36)
        ThrowFault(-1, "radix " + std::to_string(radix) + " is not 2 to 36");
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        negative = s[i++] == '-';
    KsInt v = 0;
    const std::size_t first = i;
    for (; i < s.size(); ++i) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(s[i])));
        // Anything but a digit or letter becomes 99, above the highest radix, so one test rejects
        // it together with digits too large for the radix, such as 8 in radix 8.
        const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'z' ? c - 'a' + 10 : 99;
        // The limit is tested before the multiplication: 2^100 times 36 plus 35 stays below 2^106,
        // so `v` cannot overflow.
        if (d >= radix || v > (static_cast<KsInt>(1) << 100))
            ThrowFault(-1, "'" + s + "' is not an integer");
        v = v * radix + d;
    }
    // Empty text or a sign alone has no digit and would otherwise pass as 0.
    if (i == first)
        ThrowFault(-1, "'" + s + "' is not an integer");
    return KsValue::Int(negative ? -v : v);
}

std::string IntegerText(KsInt v, int radix)
{
    if (radix < 2 || radix > 36)
        ThrowFault(-1, "radix " + std::to_string(radix) + " is not 2 to 36");
    const bool negative = v < 0;
    unsigned __int128 u = static_cast<unsigned __int128>(v);
    // The magnitude is taken in unsigned form, because the most negative value has no positive
    // counterpart in KsInt.
    if (negative)
        u = 0 - u;
    std::string out;
    // Digits come out lowest first and the sign last, so -10 in radix 2 is built as "0101-" and
    // then reversed. The body runs once even for 0, which gives "0".
    do {
        out += "0123456789abcdefghijklmnopqrstuvwxyz"[static_cast<int>(u % radix)];
        u /= radix;
    } while (u != 0);
    if (negative)
        out += '-';
    std::reverse(out.begin(), out.end());
    return out;
}

// The elements of an array or the bytes of a byte array, for first/last/min/max.
std::vector<KsValue> Elements(const KsValue& v)
{
    std::vector<KsValue> out;
    if (v.kind == Kind::Bytes)
        for (const char c : v.s)
            out.push_back(KsValue::Int(static_cast<unsigned char>(c)));
    else
        for (std::int64_t i = 0; i < v.arr->Size(); ++i)
            out.push_back(v.arr->At(i));
    return out;
}

KsValue SequenceMethod(const KsValue& v, const std::string& name)
{
    const std::int64_t size = v.kind == Kind::Bytes ? static_cast<std::int64_t>(v.s.size()) : v.arr->Size();
    if (name == "size" || name == "length")
        return KsValue::Int(size);
    // The name is checked before the size, so an unknown method is reported as such even on an
    // empty sequence.
    if (name != "first" && name != "last" && name != "min" && name != "max")
        ThrowDescriptionFault("no method '" + name + "' on " + KindName(v));
    if (size == 0)
        ThrowFault(-1, name + " of an empty " + KindName(v));
    if (name == "first")
        return v.kind == Kind::Bytes ? KsValue::Int(static_cast<unsigned char>(v.s.front())) : v.arr->At(0);
    if (name == "last")
        return v.kind == Kind::Bytes ? KsValue::Int(static_cast<unsigned char>(v.s.back()))
                                     : v.arr->At(size - 1);
    std::vector<KsValue> items = Elements(v);
    // Strict comparisons keep the first of equal items. Elements that have no order, such as
    // objects, fault in CompareValues, even when there is just one.
    KsValue best = items[0];
    for (const KsValue& x : items) {
        const int c = CompareValues(x, best);
        if ((name == "min" && c < 0) || (name == "max" && c > 0))
            best = x;
    }
    return best;
}

KsValue StringMethod(const KsValue& v, const std::string& name, const std::vector<KsValue>& args)
{
    // Counts characters, not bytes; reverse and substring also work on whole characters, so they
    // do not split a multi-byte one.
    if (name == "length" && args.empty())
        return KsValue::Int(static_cast<KsInt>(Characters(v.s).size()));
    if (name == "reverse" && args.empty()) {
        std::vector<std::string> chars = Characters(v.s);
        std::string out;
        for (auto it = chars.rbegin(); it != chars.rend(); ++it)
            out += *it;
        return KsValue::Text(Kind::Str, out);
    }
    if (name == "to_i")
        return ParseInteger(v.s, args.empty() ? 10 : static_cast<int>(ToInt(args[0], "a radix")));
    if (name == "substring" && args.size() == 2) {
        const std::vector<std::string> chars = Characters(v.s);
        const KsInt n = static_cast<KsInt>(chars.size());
        const KsInt from = std::clamp<KsInt>(ToInt(args[0], "a start"), 0, n);
        // With `from` as its lower limit, a reversed range is empty instead of a fault: on
        // "hello", 1 and 3 give "el", while 3 and 1 give "".
        const KsInt to = std::clamp<KsInt>(ToInt(args[1], "an end"), from, n);
        std::string out;
        for (KsInt i = from; i < to; ++i)
            out += chars[static_cast<std::size_t>(i)];
        return KsValue::Text(Kind::Str, out);
    }
    if (name == "to_s" && args.empty())
        return v;
    ThrowDescriptionFault("no method '" + name + "' on a string");
}
} // namespace

const char* KindName(const KsValue& v)
{
    switch (v.kind) {
    case Kind::None: return "nothing";
    case Kind::Bool: return "a boolean";
    case Kind::Int: return "an integer";
    case Kind::Float: return "a float";
    case Kind::Str: return "a string";
    case Kind::Bytes: return "a byte array";
    case Kind::Enum: return "an enum";
    case Kind::Object: return "an object";
    case Kind::Array: return "an array";
    case Kind::Stream: return "a stream";
    }
    return "a value";
}

bool Truthy(const KsValue& v)
{
    // Floats, strings and enums have no truth value here, not even a zero or an empty one.
    if (v.kind == Kind::Bool || v.kind == Kind::Int)
        return v.i != 0;
    ThrowDescriptionFault(std::string("expected a boolean, not ") + KindName(v));
}

KsInt ToInt(const KsValue& v, const char* what)
{
    // An enum gives its number. `what` serves only the message of the fault.
    if (v.kind == Kind::Int || v.kind == Kind::Bool || v.kind == Kind::Enum)
        return v.i;
    if (v.kind == Kind::Float)
        return FloatToInt(v.f);
    ThrowDescriptionFault(std::string("expected an integer for ") + what + ", not " + KindName(v));
}

bool ValuesEqual(const KsValue& a, const KsValue& b)
{
    if (IsNumber(a) && IsNumber(b))
        return a.kind == Kind::Float || b.kind == Kind::Float ? AsDouble(a) == AsDouble(b) : a.i == b.i;
    // Enums are equal by number, whichever definitions they come from, and an integer of that
    // number equals them too. Against another kind the answer is false, not a fault.
    if (a.kind == Kind::Enum || b.kind == Kind::Enum)
        return (a.kind == Kind::Enum || a.kind == Kind::Int) && (b.kind == Kind::Enum || b.kind == Kind::Int)
            && a.i == b.i;
    if ((a.kind == Kind::Str || a.kind == Kind::Bytes) && a.kind == b.kind)
        return a.s == b.s;
    if (a.kind == Kind::Array && b.kind == Kind::Array) {
        // Comparing the sizes first spares reading elements of arrays that cannot be equal.
        if (a.arr->Size() != b.arr->Size())
            return false;
        for (std::int64_t i = 0; i < a.arr->Size(); ++i)
            if (!ValuesEqual(a.arr->At(i), b.arr->At(i)))
                return false;
        return true;
    }
    // Objects are equal only when they are the same object; their fields are not compared.
    if (a.kind == Kind::Object && b.kind == Kind::Object)
        return a.obj == b.obj;
    // Nothing equals only nothing. Pairs that get past this, such as a string and a byte array,
    // fault instead of being unequal.
    if (a.kind == Kind::None || b.kind == Kind::None)
        return a.kind == b.kind;
    BadOperands("==", a, b);
}

int CompareValues(const KsValue& a, const KsValue& b)
{
    if ((IsNumber(a) || a.kind == Kind::Enum) && (IsNumber(b) || b.kind == Kind::Enum)) {
        if (a.kind == Kind::Float || b.kind == Kind::Float)
            return AsDouble(a) < AsDouble(b) ? -1 : AsDouble(a) > AsDouble(b) ? 1 : 0;
        return a.i < b.i ? -1 : a.i > b.i ? 1 : 0;
    }
    if ((a.kind == Kind::Str || a.kind == Kind::Bytes) && a.kind == b.kind) {
        // std::string compares chars as unsigned, so bytes from 0x80 up sort after ASCII, and a
        // prefix sorts before the longer text.
        const int c = a.s.compare(b.s);
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    BadOperands("<", a, b);
}

KsValue ApplyUnary(const std::string& op, const KsValue& a)
{
    if (op == "not")
        return KsValue::Bool(!Truthy(a));
    if (op == "-" && a.kind == Kind::Float)
        return KsValue::Float(-a.f);
    // Negating in unsigned form keeps the most negative value from overflowing; it wraps to
    // itself.
    if (op == "-" && (a.kind == Kind::Int || a.kind == Kind::Bool))
        return KsValue::Int(Wrap(static_cast<unsigned __int128>(0) - static_cast<unsigned __int128>(a.i)));
    if (op == "~" && (a.kind == Kind::Int || a.kind == Kind::Bool))
        return KsValue::Int(~a.i);
    ThrowDescriptionFault("operator " + op + " cannot take " + KindName(a));
}

KsValue ApplyBinary(const std::string& op, const KsValue& a, const KsValue& b)
{
    // Equality and order come before the number checks because they also take strings, byte arrays
    // and enums, which the arithmetic below refuses or only joins.
    if (op == "==")
        return KsValue::Bool(ValuesEqual(a, b));
    if (op == "!=")
        return KsValue::Bool(!ValuesEqual(a, b));
    if (op == "<")
        return KsValue::Bool(CompareValues(a, b) < 0);
    if (op == "<=")
        return KsValue::Bool(CompareValues(a, b) <= 0);
    if (op == ">")
        return KsValue::Bool(CompareValues(a, b) > 0);
    if (op == ">=")
        return KsValue::Bool(CompareValues(a, b) >= 0);
    if (op == "+" && a.kind == b.kind && (a.kind == Kind::Str || a.kind == Kind::Bytes))
        return KsValue::Text(a.kind, a.s + b.s);
    // Two booleans stay a boolean here; a boolean with an integer goes on to IntegerOp and gives
    // an integer.
    if (a.kind == Kind::Bool && b.kind == Kind::Bool && (op == "&" || op == "|" || op == "^"))
        return KsValue::Bool(IntegerOp(op, a.i, b.i).i != 0);
    if (!IsNumber(a) || !IsNumber(b))
        BadOperands(op, a, b);
    // Without a float the result is computed in integers; a single float operand turns both into
    // doubles.
    if (a.kind != Kind::Float && b.kind != Kind::Float)
        return IntegerOp(op, a.i, b.i);
    const double x = AsDouble(a), y = AsDouble(b);
    if (op == "+")
        return KsValue::Float(x + y);
    if (op == "-")
        return KsValue::Float(x - y);
    if (op == "*")
        return KsValue::Float(x * y);
    if (op == "/")
        return KsValue::Float(x / y);
    // Floored as in FloorMod: -7.5 % 2 is -7.5 - 2 * -4, which is 0.5.
    if (op == "%")
        return KsValue::Float(x - y * std::floor(x / y));
    // Reached by operators with no float form, such as & or << with a float operand.
    BadOperands(op, a, b);
}

KsValue ApplyMethod(const KsValue& v, const std::string& name, const std::vector<KsValue>& args)
{
    // A kind whose names do not match breaks out of the switch to the fault at the end, while
    // strings, byte arrays and arrays leave that fault to their helpers.
    switch (v.kind) {
    case Kind::Int:
        if (name == "to_s")
            return KsValue::Text(
                Kind::Str, IntegerText(v.i, args.empty() ? 10 : static_cast<int>(ToInt(args[0], "a radix"))));
        if (name == "to_i")
            return v;
        break;
    case Kind::Float:
        if (name == "to_i")
            return KsValue::Int(FloatToInt(v.f));
        break;
    case Kind::Bool:
    case Kind::Enum:
        if (name == "to_i")
            return KsValue::Int(v.i);
        break;
    case Kind::Str: return StringMethod(v, name, args);
    case Kind::Bytes:
        // The argument names the encoding. Without exactly one string argument the call falls
        // through to SequenceMethod, which knows no to_s and faults.
        if (name == "to_s" && args.size() == 1 && args[0].kind == Kind::Str) {
            std::string text, error;
            // Bytes that do not decode, or an unknown encoding, fault with the message DecodeText
            // wrote.
            if (!DecodeText(v.s, args[0].s, text, error))
                ThrowFault(-1, error);
            return KsValue::Text(Kind::Str, text);
        }
        return SequenceMethod(v, name);
    case Kind::Array: return SequenceMethod(v, name);
    case Kind::Stream:
        if (name == "size")
            return KsValue::Int(v.io->Size());
        if (name == "pos")
            return KsValue::Int(v.io->Pos());
        if (name == "eof")
            return KsValue::Bool(v.io->Eof());
        break;
    default: break;
    }
    ThrowDescriptionFault("no method '" + name + "' on " + std::string(KindName(v)));
}
} // namespace tavix
