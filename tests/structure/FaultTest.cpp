/*
 * Checks what is left when a parse fails: the fault text and the part of the tree built before it.
 * Each case pairs a description with data that breaks it, or with a description whose mistake
 * shows only during the parse. Small limits are passed in so that endless structures stop quickly,
 * and a separate test drives a recursion into the depth limit.
 */
#include <gtest/gtest.h>

#include "structure/StructureTestSupport.h"

namespace tavix {
namespace {
// Each description follows "meta: {id: t, endian: le}" and a newline.
class Faults : public ::testing::TestWithParam<StructureCase> { };

// Data that does not fit stops the parse with the field, the offset and the
// reason, and keeps what parsed before.
TEST_P(Faults, NameFieldOffsetAndReason)
{
    const StructureCase& c = GetParam();
    std::string fault;
    // The added first line counts in positions: a description whose field stands on its own second
    // line is reported at test.ksy:3. The first limit is the nesting depth and the second the
    // number of values.
    const std::string json = DumpJson(std::string("meta: {id: t, endian: le}\n") + c.ksy, c.data, &fault,
        StructureLimits{ 50, 100000, 1 << 20 });
    EXPECT_EQ(fault, c.fault);
    // A null json skips the comparison, which the case with 100000 empty objects uses.
    if (c.json) {
        EXPECT_EQ(json, c.json);
    }
}

// A field that fails to read is left out of the tree, but one that fails `valid` stays, as its
// value was read. A huge repeat count is not refused up front: with five bytes the first u4 is
// kept and the second fails at offset 4. Empty objects use no bytes, so the end of the data never
// stops them and the limit on values must. A fault inside instances names the chain that led to
// it, as in a.b.a.
INSTANTIATE_TEST_SUITE_P(Data, Faults,
    ::testing::Values(
        StructureCase{ "past the end", "seq:\n  - {id: a, type: u1}\n  - {id: b, type: u4}\n",
            Bytes({ 1, 2 }), R"({"a":1})", "b: at offset 1: requested 4 bytes, but only 1 bytes available" },
        StructureCase{ "in an array of objects",
            "seq:\n  - {id: r, type: p, repeat: expr, repeat-expr: 3}\ntypes:\n  p:\n    seq:\n"
            "      - {id: x, type: u1}\n      - {id: y, type: u1}\n",
            Bytes({ 1, 2, 3, 4, 5 }), R"({"r":[{"x":1,"y":2},{"x":3,"y":4},{"x":5}]})",
            "r[2].y: at offset 5: requested 1 bytes, but only 0 bytes available" },
        StructureCase{ "contents", "seq:\n  - {id: m, contents: [1, 2]}\n", Bytes({ 1, 3 }), "{}",
            "m: at offset 0: expected the contents [01 02], found [01 03]" },
        StructureCase{ "valid", "seq:\n  - {id: v, type: u1, valid: {max: 3}}\n", Bytes({ 9 }), R"({"v":9})",
            "v: at offset 0: not valid: greater than the maximum" },
        StructureCase{ "an encoding error", "seq:\n  - {id: s, type: str, size: 2, encoding: UTF-8}\n",
            Bytes({ 0xC3, 0x28 }), "{}", "s: at offset 0: the bytes from 0 on are not UTF-8 text" },
        StructureCase{ "repeat until never true",
            "seq:\n  - {id: a, type: u1, repeat: until, repeat-until: _ == 9}\n", Bytes({ 1, 2 }),
            R"({"a":[1,2]})", "a[2]: at offset 2: requested 1 bytes, but only 0 bytes available" },
        StructureCase{ "a pos outside the data", "instances:\n  far: {pos: 10, type: u1}\n", Bytes({ 1, 2 }),
            "{}", "far: at offset 0: position 10 outside the data (size 2)" },
        StructureCase{ "10^12 numbers",
            "seq:\n  - {id: a, type: u4, repeat: expr, repeat-expr: 1000000000000}\n",
            Bytes({ 1, 0, 0, 0, 2 }), R"({"a":[1]})",
            "a[1]: at offset 4: requested 4 bytes, but only 1 bytes available" },
        StructureCase{ "10^12 empty objects",
            "seq:\n  - {id: a, type: e, repeat: expr, repeat-expr: 1000000000000}\ntypes:\n  e: {}\n",
            Bytes({}), nullptr, "a[100000]: at offset 0: more than 100000 values" },
        StructureCase{ "an instance that needs itself", "instances:\n  a: {value: b}\n  b: {value: a + 1}\n",
            Bytes({}), "{}", "a.b.a: the instance depends on itself" },
        StructureCase{ "an unknown name", "seq:\n  - {id: a, size: nope}\n", Bytes({ 1 }), "{}",
            "test.ksy:3:5: a: unknown name 'nope' in type t" },
        StructureCase{ "a byte order that is not decided",
            "seq:\n  - {id: x, type: s}\ntypes:\n  s:\n    meta:\n      endian:\n        switch-on: 1\n"
            "        cases: {2: le}\n    seq:\n      - {id: v, type: u2}\n",
            Bytes({ 1, 2 }), R"({"x":{}})",
            "x.v: at offset 0: the byte order is not decided (no endian, or no case of its switch "
            "matched)" }));
// The type t holds only a field of type t and reads no bytes, so running out of data cannot end
// the recursion; only the depth limit does.
TEST(FaultsOfRecursion, StopAtTheDepthLimit)
{
    std::string fault;
    const std::string json = DumpJson("meta: {id: t}\nseq:\n  - {id: again, type: t}\n", {}, &fault,
        StructureLimits{ 50, 100000, 1 << 20 });
    // Fifty objects below the root hold "again"; the one that is too deep is empty.
    std::string path = "again", tree = "{}";
    // Builds the expected path and tree together. The path starts with one name, so the first
    // round adds none: two rounds would give again.again and {"again":{"again":{}}}. Fifty rounds
    // give fifty names and fifty nested objects around the empty one.
    for (int i = 0; i < 50; ++i) {
        path += i ? ".again" : "";
        tree = "{\"again\":" + tree + "}";
    }
    EXPECT_EQ(fault, path + ": at offset 0: structures nested more than 50 deep (a recursion without end?)");
    // The partial tree survives even at the limit, down to the object that was refused.
    EXPECT_EQ(json, tree);
}
} // namespace
} // namespace tavix
