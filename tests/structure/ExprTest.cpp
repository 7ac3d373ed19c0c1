/*
 * Checks the expression language in two ways. ExprValue puts each expression into a description as
 * the value of an instance, parses six bytes with it and compares the printed tree, so parsing,
 * evaluation and printing are tested together. ExprParse calls the parser alone with broken text
 * and looks at the error and its offset.
 */
#include <gtest/gtest.h>

#include "core/structure/Expr.h"
#include "structure/StructureTestSupport.h"

namespace tavix {
namespace {
struct ExprCase {
    const char* expr;
    const char* json; // the value printed
};

void PrintTo(const ExprCase& c, std::ostream* os)
{
    *os << c.expr;
}

class ExprValue : public ::testing::TestWithParam<ExprCase> { };

// Each expression is the value of an instance over the bytes 01 02 ff "abc",
// read as a: u1, b: u1, c: s1, t: str of 3, all le.
TEST_P(ExprValue, Evaluates)
{
    // The expression lands between single quotes in the YAML, so the cases write their strings in
    // double quotes; a single quote in a case would end the value early.
    const std::string ksy = std::string(R"(meta:
  id: t
  endian: le
  encoding: ASCII
seq:
  - id: a
    type: u1
  - id: b
    type: u1
  - id: c
    type: s1
  - id: t
    type: str
    size: 3
enums:
  animal:
    1: cat
    2: dog
types:
  pair:
    seq:
      - id: x
        type: u2
      - id: y
        type: b4
instances:
  v:
    value: ')")
        + GetParam().expr + "'\n";
    std::string fault;
    const std::string json = DumpJson(ksy, Bytes({ 1, 2, 0xFF, 'a', 'b', 'c' }), &fault);
    EXPECT_EQ(fault, "");
    // The fields are compared too: 0xFF read as s1 gives c = -1, and v comes last.
    EXPECT_EQ(json, std::string(R"({"a":1,"b":2,"c":-1,"t":"abc","v":)") + GetParam().json + "}");
}

// Integer division rounds down, so -7 / 2 is -4, and the remainder takes the sign of the divisor,
// so -7 % 3 is 2. A shift binds tighter than `|`: 1 << 4 | 1 is 16 | 1 = 17, not 1 << 5. Integers
// reach the full unsigned 64-bit range.
INSTANTIATE_TEST_SUITE_P(Operators, ExprValue,
    ::testing::Values(ExprCase{ "1 + 2 * 3", "7" }, ExprCase{ "(1 + 2) * 3", "9" },
        ExprCase{ "-7 / 2", "-4" }, ExprCase{ "-7 % 3", "2" }, ExprCase{ "7.0 / 2", "3.5" },
        ExprCase{ "1 << 4 | 1", "17" }, ExprCase{ "0xff & ~0x0f ^ 1", "241" },
        ExprCase{ "0x80000000 >> 1", "1073741824" }, ExprCase{ "0xffffffffffffffff", "18446744073709551615" },
        ExprCase{ "1_000", "1000" }, ExprCase{ "a < b and not (b == 3) or false", "true" },
        ExprCase{ "c == -1 ? \"neg\" : \"pos\"", "\"neg\"" }, ExprCase{ "a + b * c", "-1" },
        ExprCase{ "\"ab\" + t", "\"ababc\"" }, ExprCase{ "t < \"abd\"", "true" }));

// The end of substring is exclusive. The instance is evaluated after the fields have used up the
// data, so _io.pos is 6, and 6 + 6 gives 12.
INSTANTIATE_TEST_SUITE_P(Methods, ExprValue,
    ::testing::Values(ExprCase{ "t.length", "3" }, ExprCase{ "t.reverse", "\"cba\"" },
        ExprCase{ "t.substring(1, 3)", "\"bc\"" }, ExprCase{ "\"-72\".to_i", "-72" },
        ExprCase{ "\"ff\".to_i(16)", "255" }, ExprCase{ "255.to_s", "\"255\"" }, ExprCase{ "3.7.to_i", "3" },
        ExprCase{ "[1, 200, 3].max", "200" }, ExprCase{ "[1, 2, 300].size", "3" },
        ExprCase{ "[0x61, 0x62].to_s(\"ASCII\")", "\"ab\"" }, ExprCase{ "[1, 2, 3][1]", "2" },
        ExprCase{ "_io.size + _io.pos", "12" }, ExprCase{ "_io.eof", "true" },
        ExprCase{ "f\"{a}+{t}\"", "\"1+abc\"" }));

// A pair is 16 + 4 = 20 bits, which sizeof rounds up to 3 bytes. An enum value prints as its name,
// and to_i gives its number.
INSTANTIATE_TEST_SUITE_P(Types, ExprValue,
    ::testing::Values(ExprCase{ "animal::dog", "\"dog\"" }, ExprCase{ "animal::dog.to_i + 1", "3" },
        ExprCase{ "animal::cat == animal::cat", "true" }, ExprCase{ "sizeof<pair>", "3" },
        ExprCase{ "bitsizeof<pair>", "20" }, ExprCase{ "sizeof<u8>", "8" }, ExprCase{ "t._sizeof", "3" },
        ExprCase{ "_sizeof", "6" }, ExprCase{ "a.as<u4>", "1" }));

TEST(ExprParse, SyntaxErrorsSayWhere)
{
    std::string error;
    // No valid offset, so a parser that fails without setting it is noticed.
    int offset = -1;
    EXPECT_EQ(ParseExpr("1 + * 2", error, offset), nullptr);
    // Offsets count from 0: the '*' in "1 + * 2" is the fifth character.
    EXPECT_EQ(offset, 4);
    EXPECT_EQ(ParseExpr("a.b(1", error, offset), nullptr);
    EXPECT_EQ(error, "expected ')'");
    EXPECT_EQ(ParseExpr("\"open", error, offset), nullptr);
    EXPECT_EQ(ParseExpr("a ? b", error, offset), nullptr);
    EXPECT_EQ(ParseExpr("1 $ 2", error, offset), nullptr);
    EXPECT_EQ(offset, 2);
}
} // namespace
} // namespace tavix
