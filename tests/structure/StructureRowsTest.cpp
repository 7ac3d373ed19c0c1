/*
 * Checks the rows that a parsed tree is shown as: their names, types, values and places in the
 * data, and the path of indexes that leads to the field at an offset. RowsOf parses the data on
 * demand and keeps the schema, parser, data and root together, since rows are asked for after the
 * parse. Its helpers turn rows into lines of text, so one comparison covers a whole level of the
 * tree. An offset of -1 with size 0 stands for a value that has no bytes of its own in the data.
 */
#include <gtest/gtest.h>

#include "core/structure/StructureRows.h"
#include "structure/StructureTestSupport.h"

namespace tavix {
namespace {
// A parsed description with what is needed to ask for rows below its nodes.
struct RowsOf {
    KsySchema schema;
    std::unique_ptr<StructureParser> parser;
    std::shared_ptr<MemorySource> data;
    KsValue root;

    RowsOf(const std::string& ksy, std::vector<std::uint8_t> bytes)
        : data(std::make_shared<MemorySource>(std::move(bytes)))
    {
        KsyError error;
        EXPECT_TRUE(LoadKsyText(ksy, "t.ksy", {}, schema, error)) << error.Text();
        StructureLimits limits;
        // Leaves the content of fields to be read when rows ask for it, so a fault inside one can
        // appear after the constructor has found none.
        limits.onDemand = true;
        parser = std::make_unique<StructureParser>(schema, limits);
        std::optional<StructureFault> fault;
        root.kind = KsValue::Kind::Object;
        root.obj = parser->Parse(data, fault);
        EXPECT_FALSE(fault);
    }
    // "name type value offset+size" per row, and the fault after them.
    std::vector<std::string> Below(const KsValue& node, std::int64_t first = 0, std::int64_t count = 100)
    {
        // Only `below` is set here. A test that needs the row's own place as well, as for the
        // elements of a number array, gets the parent from RowOf instead.
        StructureRow parent;
        parent.below = node;
        return Below(parent, first, count);
    }
    std::vector<std::string> Below(
        const StructureRow& parent, std::int64_t first = 0, std::int64_t count = 100)
    {
        std::optional<StructureFault> fault;
        std::vector<std::string> out;
        for (const StructureRow& r : RowsBelow(*parser, *data, parent, first, count, fault))
            out.push_back(r.name + " " + r.type + " " + r.value + " " + std::to_string(r.offset) + "+"
                + std::to_string(r.size));
        // Put last in the list, so a comparison also fails on a fault that was not expected.
        if (fault)
            out.push_back(fault->Text());
        return out;
    }
    const KsValue& Field(std::size_t i) const { return root.obj->seq[i].value; }
    // The row of field `i` of `node`.
    StructureRow RowOf(const KsValue& node, std::size_t i)
    {
        StructureRow top;
        top.below = node;
        std::optional<StructureFault> fault;
        // The count of 0 relies on the fields of an object being returned whatever the count is.
        // `at` throws if there is no field `i`, which fails the test instead of reading past the
        // end.
        return RowsBelow(*parser, *data, top, 0, 0, fault).at(i);
    }
};

using Rows = std::vector<std::string>;

TEST(StructureRows, NameTypeValueAndBytesOfEveryField)
{
    RowsOf t(
        "meta: {id: t, endian: le}\n"
        "seq:\n  - {id: magic, type: u2be}\n  - {id: kind, type: u1, enum: k}\n"
        "  - {id: name, type: strz, encoding: ASCII}\n  - {id: hidden, size: 2, type: pt, process: xor(1)}\n"
        "  - {id: recs, type: rec, repeat: expr, repeat-expr: 2}\n"
        "instances:\n  twice: {value: kind.to_i * 2}\n"
        "types:\n  pt:\n    seq:\n      - {id: x, type: u2}\n"
        "  rec:\n    seq:\n      - {id: a, type: s1}\n      - {id: b, size: 2}\n"
        "enums:\n  k: {3: three}\n",
        Bytes({ 0x7F, 0x45, 3, 'h', 'i', 0, 1, 1, 0xFF, 0xAB, 0xCD, 5, 6, 7 }));
    // `name` covers 3 bytes because its terminator counts. `hidden` has a place, as its two raw
    // bytes lie at 6, but the `x` inside it was read from the bytes after the xor and has none.
    // `twice` is computed, so it has none either.
    EXPECT_EQ(t.Below(t.root),
        (Rows{ "magic u2be 32581 0+2", "kind u1 three (3) 2+1", "name strz \"hi\" 3+3", "hidden pt  6+2",
            "recs rec[]  8+6", "twice an integer 6 -1+0" }));
    EXPECT_EQ(t.Below(t.Field(3)), (Rows{ "x u2 0 -1+0" }));
    // Asks for five elements from index 1 on; only one is left, and the list ends there. The first
    // record takes 3 bytes from 8, which puts this one at 11.
    EXPECT_EQ(t.Below(t.Field(4), 1, 5), (Rows{ "[1] rec  11+3" }));
    const KsValue second = t.Field(4).arr->At(1);
    EXPECT_EQ(t.Below(second), (Rows{ "a s1 5 11+1", "b bytes 06 07 12+2" }));
}

TEST(StructureRows, ElementsOfANumberArrayInTheDataLieWhereTheirIndexPutsThem)
{
    RowsOf t("meta: {id: t, endian: le}\nseq:\n  - {id: skip, type: u1}\n"
             "  - {id: words, type: u2, repeat: expr, repeat-expr: 3}\n"
             "  - {id: masked, size: 2, type: plain, process: xor(1)}\n"
             "types:\n  plain:\n    seq:\n      - {id: all, type: u1, repeat: eos}\n",
        Bytes({ 9, 1, 0, 2, 0, 3, 0, 4, 5 }));
    // The array starts at 1 with elements of two bytes, so index 1 lies at 1 + 1 * 2 = 3 and index
    // 2 at 5.
    EXPECT_EQ(t.Below(t.RowOf(t.root, 1), 1, 5), (Rows{ "[1] an integer 2 3+2", "[2] an integer 3 5+2" }));
    // Bytes that a process made lie nowhere in the data.
    EXPECT_EQ(t.Below(t.RowOf(t.Field(2), 0)), (Rows{ "[0] an integer 5 -1+0", "[1] an integer 4 -1+0" }));
}

TEST(StructureRows, TheWayToTheInnermostFieldAtAnOffset)
{
    RowsOf t("meta: {id: t, endian: le}\nseq:\n  - {id: magic, type: u2}\n"
             "  - {id: recs, type: rec, repeat: expr, repeat-expr: 3}\n"
             "  - {id: words, type: u2, repeat: expr, repeat-expr: 2}\n"
             "types:\n  rec:\n    seq:\n      - {id: len, type: u1}\n      - {id: body, size: len}\n",
        Bytes({ 0xAA, 0xBB, 1, 9, 2, 8, 8, 0, 5, 0, 6, 0 }));
    StructureRow top;
    top.below = t.root;
    using Path = std::vector<std::int64_t>;
    // A path alternates between the index of a field and, in an array, that of an element. Offset
    // 6 is in the second record, which starts at 4: field 1, element 1, then field 1, its body.
    // The third record is the single byte at 7 with an empty body, so `words` starts at 8 and
    // offset 10 is its element 1. Offset 12 is the end of the data and gives an empty path.
    const std::pair<std::int64_t, Path> cases[] = { { 1, { 0 } }, { 2, { 1, 0, 0 } }, { 6, { 1, 1, 1 } },
        { 7, { 1, 2, 0 } }, { 10, { 2, 1 } }, { 12, {} } };
    for (const auto& [offset, path] : cases) {
        std::optional<StructureFault> fault;
        EXPECT_EQ(RowPathAt(*t.parser, *t.data, top, offset, fault), path) << offset;
        EXPECT_FALSE(fault);
    }
}

// Records of varying size, more than between two checkpoints: the record
// at an offset is found on either side of them.
TEST(StructureRows, TheRecordAtAnOffsetAmongCheckpoints)
{
    std::vector<std::uint8_t> bytes;
    std::vector<std::int64_t> starts;
    // Records take 1, 2 and 3 bytes in turn, so a start cannot be worked out from the index with
    // one fixed size and is noted here for the cases below.
    for (int i = 0; i < 3000; ++i) {
        starts.push_back(static_cast<std::int64_t>(bytes.size()));
        bytes.push_back(static_cast<std::uint8_t>(i % 3));
        bytes.insert(bytes.end(), static_cast<std::size_t>(i % 3), 7);
    }
    // Taken before `bytes` is moved into the parse.
    const auto size = static_cast<std::int64_t>(bytes.size());
    RowsOf t("meta: {id: t}\nseq:\n  - {id: recs, type: rec, repeat: eos}\n"
             "types:\n  rec:\n    seq:\n      - {id: len, type: u1}\n      - {id: body, size: len}\n",
        std::move(bytes));
    StructureRow top;
    top.below = t.root;
    using Path = std::vector<std::int64_t>;
    // Elements 1022 and 1024 lie around the first multiple of 1024, and 2047 just before the
    // second. Record 1022 has two body bytes (1022 % 3 = 2), so its start + 2 is its last byte;
    // the last record's start + 2 is the last byte of the data.
    const std::pair<std::int64_t, Path> cases[]
        = { { 0, { 0, 0, 0 } }, { starts[1022] + 2, { 0, 1022, 1 } }, { starts[1024], { 0, 1024, 0 } },
              { starts[2047] + 1, { 0, 2047, 1 } }, { starts[2999] + 2, { 0, 2999, 1 } }, { size, {} } };
    for (const auto& [offset, path] : cases) {
        std::optional<StructureFault> fault;
        EXPECT_EQ(RowPathAt(*t.parser, *t.data, top, offset, fault), path) << offset;
        EXPECT_FALSE(fault);
    }
}

TEST(StructureRows, AFaultEndsTheRowsRead)
{
    RowsOf t("meta: {id: t}\nseq:\n  - {id: s, type: inner, size: 3}\n"
             "types:\n  inner:\n    seq:\n      - {id: a, type: u1}\n      - {id: b, type: u4le}\n",
        Bytes({ 1, 2, 3 }));
    // The offset in the fault counts from the start of the 3-byte field: `a` takes one byte, and
    // `b` wants four where two are left. The row read before the fault is kept.
    EXPECT_EQ(t.Below(t.Field(0)),
        (Rows{ "a u1 1 0+1", "b: at offset 1: requested 4 bytes, but only 2 bytes available" }));
}
} // namespace
} // namespace tavix
