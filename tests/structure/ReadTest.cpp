/*
 * Checks the tree and the fault that descriptions give for small hand-made inputs. The tables of
 * cases share one test body, which hands the description and the bytes to DumpJson to load, parse,
 * evaluate and write out, then compares text with text. Two tests stand apart: one packs its input
 * with zlib at run time, so its expected text is built there too, and one looks at the parsed
 * array itself, because the JSON would not show whether elements are held.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include "structure/StructureTestSupport.h"

namespace tavix {
namespace {
// Each description follows "meta: {id: t}" and a newline.
class Reads : public ::testing::TestWithParam<StructureCase> { };

// A description that does not load comes back as "load: " and a message in place of the tree, so
// it shows up as a mismatch of the JSON and not of the fault.
TEST_P(Reads, GiveTheTree)
{
    const StructureCase& c = GetParam();
    // Filled by the call below, so it can only be compared after it. Cases that name no fault
    // expect the empty text, which makes a clean parse part of what they check.
    std::string fault;
    EXPECT_EQ(DumpJson(std::string("meta: {id: t}\n") + c.ksy, c.data, &fault), c.json);
    EXPECT_EQ(fault, c.fault);
}

// Big-endian bits are taken from the top: B5 AC is 10110101 10101100, so b3 is 101 = 5, b9 is
// 10101 1010 = 346 and the next bit is true. Little-endian bits are taken from the bottom: the low
// three bits of B5 are 5, the other five (22) are the low part of b9 and the low four of AC (12)
// its high part, 22 + 12 * 32 = 406. The u1 after them starts at the next whole byte, dropping the
// four bits left. In the last case `inner` names no endianness and takes that of `body`.
INSTANTIATE_TEST_SUITE_P(Numbers, Reads,
    ::testing::Values(
        StructureCase{ "integers",
            "seq:\n  - {id: a, type: u2le}\n  - {id: b, type: u2be}\n  - {id: c, type: s4le}\n  - {id: d, "
            "type: u8be}\n",
            Bytes({ 1, 2, 1, 2, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF }),
            R"({"a":513,"b":258,"c":-2,"d":18446744073709551615})" },
        StructureCase{ "signed 64 bits", "seq:\n  - {id: a, type: s8le}\n",
            Bytes({ 0, 0, 0, 0, 0, 0, 0, 0x80 }), R"({"a":-9223372036854775808})" },
        StructureCase{ "floats", "seq:\n  - {id: a, type: f4be}\n  - {id: b, type: f8le}\n",
            Bytes({ 0x3F, 0xC0, 0, 0, 0, 0, 0, 0, 0, 0, 0x04, 0xC0 }), R"({"a":1.5,"b":-2.5})" },
        StructureCase{ "bits big-endian",
            "seq:\n  - {id: a, type: b3}\n  - {id: b, type: b9}\n  - {id: c, type: b1}\n",
            Bytes({ 0xB5, 0xAC }), R"({"a":5,"b":346,"c":true})" },
        StructureCase{ "bits little-endian",
            "seq:\n  - {id: a, type: b3le}\n  - {id: b, type: b9le}\n  - {id: c, type: u1}\n",
            Bytes({ 0xB5, 0xAC, 7 }), R"({"a":5,"b":406,"c":7})" },
        StructureCase{ "switched endianness",
            "seq:\n  - {id: mark, size: 1}\n  - {id: body, type: body}\ntypes:\n  body:\n    meta:\n      "
            "endian:\n"
            "        switch-on: _parent.mark[0]\n        cases: {0x49: le, _: be}\n    seq:\n      - {id: v, "
            "type: u2}\n"
            "      - {id: inner, type: inner}\n    types:\n      inner:\n        seq:\n          - {id: w, "
            "type: u2}\n",
            Bytes({ 0x49, 1, 0, 2, 0 }), R"({"mark":[73],"body":{"v":1,"inner":{"w":2}}})" }));

// The UTF-16 strz has zero bytes at 3 and 4 that belong to different units; only the pair at 4 and
// 5 ends it, so `b` reads the 9. In the padding case `b` keeps its terminator and still uses up
// all four bytes, "x.yz", so `c` starts at the q. `c` leaves the comma unread, which is why `d`
// begins with 44.
INSTANTIATE_TEST_SUITE_P(Texts, Reads,
    ::testing::Values(StructureCase{ "encodings",
                          "seq:\n  - {id: a, type: str, size: 4, encoding: UTF-16LE}\n  - {id: b, type: str, "
                          "size: 2, encoding: "
                          "UTF-16BE}\n  - {id: c, type: str, size: 1, encoding: ISO-8859-1}\n  - {id: d, "
                          "type: str, size: 1, "
                          "encoding: Windows-1252}\n  - {id: e, type: str, size: 2, encoding: UTF-8}\n",
                          Bytes({ 'h', 0, 0xAC, 0x20, 0, 'i', 0xE9, 0x80, 0xC3, 0xA9 }),
                          R"({"a":"h€","b":"i","c":"é","d":"€","e":"é"})" },
        StructureCase{ "strz in UTF-16 ends at two zero bytes",
            "seq:\n  - {id: a, type: strz, encoding: UTF-16LE}\n  - {id: b, type: u1}\n",
            Bytes({ 0, 1, 'x', 0, 0, 0, 9 }), R"({"a":"Āx","b":9})" },
        StructureCase{ "padding, terminator, include, consume",
            "seq:\n  - {id: a, size: 4, pad-right: 0x20}\n  - {id: b, size: 4, terminator: 0x2e, include: "
            "true}\n"
            "  - {id: c, type: str, encoding: ASCII, terminator: 0x2c, consume: false}\n  - {id: d, "
            "size-eos: true}\n",
            Text("ab  x.yzq,r"), R"({"a":[97,98],"b":[120,46],"c":"q","d":[44,114]})" },
        StructureCase{ "terminator at the end without eos-error",
            "seq:\n  - {id: a, terminator: 0, eos-error: false}\n", Text("abc"), R"({"a":[97,98,99]})" }));

// The element that meets repeat-until is kept: `b` ends with the -1. An enum value without a name
// is written as its number (the 9), and an instance whose `if` is false is left out of the tree.
// Inside a sized field both size-eos and _io.size go by the field's 3 bytes, not by the whole
// data. For the process case, 0x81 rotated left by one is 0x03, and rotated right by one 0xC0 =
// 192.
INSTANTIATE_TEST_SUITE_P(Structure, Reads,
    ::testing::Values(
        StructureCase{ "repeat eos, expr and until",
            "seq:\n  - {id: n, type: u1}\n  - {id: a, type: u1, repeat: expr, repeat-expr: n}\n"
            "  - {id: b, type: s1, repeat: until, repeat-until: '_ < 0'}\n  - {id: c, type: pt(_index), "
            "repeat: eos}\n"
            "types:\n  pt:\n    params:\n      - {id: idx, type: u4}\n    seq:\n      - {id: x, type: u1}\n"
            "      - {id: i, type: u1, if: idx == 0}\n",
            Bytes({ 2, 7, 8, 1, 0xFF, 5, 6, 9 }),
            R"({"n":2,"a":[7,8],"b":[1,-1],"c":[{"x":5,"i":6},{"x":9}]})" },
        StructureCase{ "switch-on with an enum and a default",
            "seq:\n  - {id: k, type: u1, enum: kind}\n  - id: v\n    type:\n      switch-on: k\n      "
            "cases:\n"
            "        'kind::word': u2le\n        _: u1\n  - {id: w, type: u1, enum: kind}\nenums:\n  kind: "
            "{1: word}\n",
            Bytes({ 1, 0x34, 0x12, 9 }), R"({"k":"word","v":4660,"w":9})" },
        StructureCase{ "a sized substream holds its type",
            "seq:\n  - {id: s, type: sub, size: 3}\n  - {id: after, type: u1}\ntypes:\n  sub:\n    seq:\n"
            "      - {id: x, type: u1}\n      - {id: rest, size-eos: true}\n    instances:\n"
            "      end: {value: _io.size}\n",
            Bytes({ 1, 2, 3, 4 }), R"({"s":{"x":1,"rest":[2,3],"end":3},"after":4})" },
        StructureCase{ "instances: pos, io, value, if",
            "seq:\n  - {id: s, type: sub, size: 2}\ninstances:\n  at3: {pos: 3, type: u1}\n"
            "  in_sub: {io: s._io, pos: 1, type: u1}\n  twice: {value: 'at3 * 2'}\n  never: {value: 1, if: "
            "false}\n"
            "types:\n  sub:\n    seq:\n      - {id: x, type: u1}\n",
            Bytes({ 5, 6, 7, 8 }), R"({"s":{"x":5},"at3":8,"in_sub":6,"twice":16})" },
        StructureCase{ "parameters and _parent",
            "seq:\n  - {id: n, type: u1}\n  - {id: p, type: 'part(n + 1, true)'}\ntypes:\n  part:\n"
            "    params:\n      - {id: len, type: u1}\n      - {id: flag, type: bool}\n    seq:\n"
            "      - {id: body, size: len}\n      - {id: up, type: u1, if: flag and _parent.n == 1}\n",
            Bytes({ 1, 9, 8, 7 }), R"({"n":1,"p":{"body":[9,8],"up":7}})" },
        StructureCase{ "contents and valid pass",
            "seq:\n  - {id: magic, contents: [0x7f, ELF]}\n  - {id: v, type: u1, valid: {min: 1, max: 3}}\n"
            "  - {id: w, type: u1, valid: {any-of: [4, 5]}}\n",
            Bytes({ 0x7F, 'E', 'L', 'F', 2, 5 }), R"({"magic":[127,69,76,70],"v":2,"w":5})" },
        StructureCase{ "process xor, rol and ror",
            "seq:\n  - {id: a, size: 2, process: xor(0xff)}\n  - {id: b, size: 2, process: 'xor([1, 2])'}\n"
            "  - {id: c, size: 1, process: rol(1)}\n  - {id: d, size: 1, process: ror(1)}\n",
            Bytes({ 0x0F, 0xF0, 3, 3, 0x81, 0x81 }), R"({"a":[240,15],"b":[2,1],"c":[3],"d":[192]})" },
        StructureCase{ "lazy numbers inside a repeat of objects",
            "seq:\n  - {id: r, type: rec, repeat: expr, repeat-expr: 2}\ntypes:\n  rec:\n    seq:\n"
            "      - {id: v, type: u2be, repeat: expr, repeat-expr: 2}\n",
            Bytes({ 0, 1, 0, 2, 0, 3, 0, 4 }), R"({"r":[{"v":[1,2]},{"v":[3,4]}]})" }));

// The inflated bytes become the stream that `body` is parsed from, so its `len` and `s` count from
// the start of the plain text and not from a place in the packed data.
TEST(ReadsZlib, ProcessInflatesIntoASubstream)
{
    // The first byte is the length that `len` reads. The escape ends before the h, which is no hex
    // digit.
    const std::string plain = "\x05hello";
    std::vector<std::uint8_t> packed(64);
    // Goes in as the room in `packed` and comes back as the number of bytes written; 64 is ample
    // for six bytes of input.
    uLongf size = packed.size();
    ASSERT_EQ(
        compress(packed.data(), &size, reinterpret_cast<const Bytef*>(plain.data()), plain.size()), Z_OK);
    packed.resize(size);
    // One byte can hold the packed size because it is at most 64. It becomes `n`, which tells the
    // parser how much to inflate.
    std::vector<std::uint8_t> data{ static_cast<std::uint8_t>(size) };
    data.insert(data.end(), packed.begin(), packed.end());
    const std::string ksy = "meta: {id: t, encoding: ASCII}\nseq:\n  - {id: n, type: u1}\n"
                            "  - {id: body, type: body, size: n, process: zlib}\ntypes:\n  body:\n    seq:\n"
                            "      - {id: len, type: u1}\n      - {id: s, type: str, size: len}\n";
    std::string fault;
    // The packed size is put in from the variable, as it is zlib's to decide and not a fixed part
    // of the expected tree.
    EXPECT_EQ(
        DumpJson(ksy, data, &fault), R"({"n":)" + std::to_string(size) + R"(,"body":{"len":5,"s":"hello"}})");
    EXPECT_EQ(fault, "");
}

// A run of fixed-size numbers is a view of the bytes: none of its elements
// is held, and one is read when asked for.
TEST(ReadsLazily, FixedSizeArraysAreNotHeld)
{
    KsySchema schema;
    KsyError error;
    ASSERT_TRUE(LoadKsyText(
        "meta: {id: t}\nseq:\n  - {id: head, type: u1}\n  - {id: recs, type: u4le, repeat: eos}\n", "t.ksy",
        {}, schema, error));
    std::vector<std::uint8_t> data(1 + 4 * 1000000);
    // The lowest byte of the last element: one byte of `head`, then 999,999 elements of four
    // bytes. Being little-endian, the element reads as 42, while the others are zero.
    data[1 + 4 * 999999] = 42;
    StructureParser parser(schema, StructureLimits{ 200, 10, 1 << 20 });
    std::optional<StructureFault> fault;
    std::shared_ptr<KsObject> root = parser.Parse(std::make_shared<MemorySource>(data), fault);
    // Stops here on a fault, since the lines below reach into the tree without checking it.
    ASSERT_FALSE(fault);
    // The second field of the description, `recs`. The reference is good only as long as `root`
    // keeps the tree.
    const KsArray& recs = *root->seq[1].value.arr;
    EXPECT_TRUE(recs.items.empty());
    EXPECT_EQ(recs.Size(), 1000000);
    EXPECT_EQ(static_cast<int>(recs.At(999999).i), 42);
}
} // namespace
} // namespace tavix
