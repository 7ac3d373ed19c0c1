/*
 * Checks how text typed for a field becomes the bytes to store. TopRows parses a description over
 * the data and returns a row for each top-level field, EncodeFieldText turns text into bytes by
 * the row's type, and Hex makes the result comparable with the table. Text that does not fit the
 * field must give no bytes at all.
 */
#include <gtest/gtest.h>

#include "core/structure/FieldEdit.h"
#include "structure/StructureTestSupport.h"

namespace tavix {
namespace {
// The rows of the top level of `ksy` over `data`.
std::vector<StructureRow> TopRows(const std::string& ksy, std::vector<std::uint8_t> data)
{
    static KsySchema schema; // kept for the rows' values
    // Each call replaces the schema, so rows from an earlier call must not be used after the next
    // one.
    schema = {};
    KsyError error;
    EXPECT_TRUE(LoadKsyText(ksy, "t.ksy", {}, schema, error)) << error.Text();
    StructureParser parser(schema);
    std::optional<StructureFault> fault;
    StructureRow top;
    // RowsBelow lists what lies under a row, so the root object is wrapped in one.
    top.below.kind = KsValue::Kind::Object;
    top.below.obj = parser.Parse(std::make_shared<MemorySource>(std::move(data)), fault);
    return RowsBelow(parser, *top.below.obj->io->Source(), top, 0, 0, fault);
}

std::string Hex(const std::optional<std::string>& bytes)
{
    // A refusal gets a word of its own, as an empty result would print as an empty string.
    if (!bytes)
        return "none";
    std::string out;
    for (const char c : *bytes) {
        char buf[4];
        // Without the cast a negative char such as 0x80 would widen to FFFFFF80 and be cut off by
        // the small buffer.
        std::snprintf(buf, sizeof buf, "%02X", static_cast<unsigned char>(c));
        out += buf;
    }
    return out;
}

TEST(FieldEdit, NumbersAndStringsAreWrittenInTheirFieldsOwnForm)
{
    // The fields take 2 + 1 + 4 + 4 + 4 + 2 + 2 + 8 = 27 bytes, just the size of the data.
    const std::vector<StructureRow> rows
        = TopRows("meta: {id: t, endian: be}\nseq:\n"
                  "  - {id: a, type: u2le}\n  - {id: b, type: s1}\n"
                  "  - {id: c, type: u4}\n  - {id: d, type: f4}\n"
                  "  - {id: e, type: str, size: 4, encoding: ASCII, pad-right: 0x20}\n"
                  "  - {id: f, type: str, size: 2, encoding: UTF-16LE}\n"
                  "  - {id: g, size: 2, process: xor(1), type: u2}\n"
                  "  - {id: h, type: u8}\n",
            std::vector<std::uint8_t>(27, 0x41));
    // The cases index rows 0 to 7, so a wrong count must end the test here.
    ASSERT_EQ(rows.size(), 8u);
    struct Case {
        std::size_t row;
        const char* text;
        // The bytes in file order. The type u2le overrides the big-endian default, so 0x1234 gives
        // 3412, while the u4 in row 2 follows it. Row 4 fills "ab" up to four bytes with its pad
        // byte 0x20.
        const char* bytes;
    } cases[] = {
        { 0, "0x1234", "3412" },
        { 0, " 65535 ", "FFFF" },
        { 0, "65536", "none" },
        { 0, "-1", "none" },
        { 0, "12a", "none" },
        { 1, "-128", "80" },
        { 1, "128", "none" },
        { 2, "1", "00000001" },
        { 3, "1.5", "3FC00000" },
        { 3, "1e300", "none" },
        { 3, "x", "none" },
        { 4, "ab", "61622020" },
        { 4, "abcde", "none" },
        { 4, "é", "none" }, // not ASCII
        { 5, "é", "E900" },
        { 5, "", "none" }, // no pad byte: the text fills the field
        { 6, "1", "none" }, // the bytes in the data are not the field's
        { 7, "18446744073709551615", "FFFFFFFFFFFFFFFF" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Hex(EncodeFieldText(rows[c.row], c.text)), c.bytes) << rows[c.row].name << " " << c.text;
    // Two bytes of 0x41 make 0x4141, which is 16705.
    EXPECT_EQ(rows[0].editText, "16705");
    EXPECT_EQ(rows[4].editText, "AAAA");
    EXPECT_EQ(FieldExpects(rows[1]), "an integer from -128 to 127");
    // "At most" holds because this field has a pad byte to fill the rest.
    EXPECT_EQ(FieldExpects(rows[4]), "a text of at most 4 bytes in ASCII");
}
} // namespace
} // namespace tavix
