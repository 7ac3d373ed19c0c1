/*
 * Checks how a data file is matched to a description. The first test loads descriptions from text
 * and compares the signature drawn from them: the extensions and the fixed bytes the data begins
 * with. The second builds signatures by hand and checks the score each gives for a path and the
 * start of the data.
 */
#include <gtest/gtest.h>

#include "StructureTestSupport.h"
#include "core/structure/DescriptionMatch.h"

namespace tavix {
namespace {
DescriptionSignature Signature(const char* ksy)
{
    KsySchema schema;
    KsyError error;
    // A failed load is reported here, yet the caller goes on, so a schema without files yields an
    // empty signature instead of reaching SignatureOf.
    EXPECT_TRUE(LoadKsyText(ksy, "test.ksy", {}, schema, error)) << error.Text();
    return schema.files.empty() ? DescriptionSignature{} : SignatureOf(schema);
}

TEST(DescriptionMatch, LeadingContentsRunThroughTheFirstUserTypeAndStopAtTheFirstOtherField)
{
    const DescriptionSignature s
        = Signature("meta: {id: t, file-extension: [Abc, d]}\n"
                    "seq:\n"
                    "  - {id: h, type: head}\n"
                    "  - {id: more, contents: [2]}\n"
                    "  - {id: n, type: u1}\n"
                    "  - {id: late, contents: [3]}\n"
                    "types:\n"
                    "  head: {seq: [{id: m, contents: MZ}, {id: z, contents: [0, 1]}]}\n");
    // The type of h gives MZ, 0, 1 and the field more gives 2; n is no fixed content, so the 3
    // after it is left out. The length 5 keeps the zero byte, at which a plain literal would end.
    EXPECT_EQ(s.leading, std::string("MZ\0\1\2", 5));
    EXPECT_EQ(s.extensions, (std::vector<std::string>{ "abc", "d" }));
    // Contents under an `if` do not count, even as the first field.
    EXPECT_EQ(Signature("meta: {id: t}\nseq: [{id: m, contents: A, if: false}]\n").leading, "");
}

TEST(DescriptionMatch, Scores)
{
    const DescriptionSignature magic{ { "bin" }, "MZ" };
    // Without leading bytes only the extension can score, and it must be the file name's own:
    // neither a folder called a.bin nor a file called bin has it.
    const DescriptionSignature bare{ { "bin" }, "" };
    struct Case {
        const DescriptionSignature* signature;
        const char* name;
        const char* head;
        // Matching leading bytes give 4 and the extension adds 1. Bytes that differ, or a head too
        // short to hold them, give 0.
        int score;
    } cases[] = {
        { &magic, "/a/x.bin", "MZ..", 5 },
        { &magic, "/a/x.BIN", "MZ..", 5 },
        { &magic, "/a/x.exe", "MZ..", 4 },
        { &magic, "/a/x.bin", "ZM..", 0 }, // the extension alone is not enough
        { &magic, "/a/x.bin", "M", 0 },
        { &bare, "/a/x.bin", "", 1 },
        { &bare, "/a.bin/x", "", 0 },
        { &bare, "/a/bin", "", 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchScore(*c.signature, c.name, c.head), c.score) << c.name << " " << c.head;
}
} // namespace
} // namespace tavix
