/*
 * Loads one broken description for each case and compares the complete text that DumpJson returns.
 * The load fails, so that text is the message behind the prefix "load: " and no tree is printed.
 * Each case is a row of the table at the end, run by the one parameterized test.
 */
#include <gtest/gtest.h>

#include "structure/StructureTestSupport.h"

namespace tavix {
namespace {
struct BadKsy {
    const char* name;
    const char* ksy;
    // The text after "load: ", as file:line:column and the reason, with lines and columns counted
    // from 1.
    const char* message;
};

// GoogleTest finds this by its name and argument type, and shows the case's name in place of the
// struct's raw contents.
void PrintTo(const BadKsy& c, std::ostream* os)
{
    *os << c.name;
}

class BadDescriptions : public ::testing::TestWithParam<BadKsy> { };

// A description that cannot be read says where and why.
TEST_P(BadDescriptions, SayFileLineAndColumn)
{
    EXPECT_EQ(DumpJson(GetParam().ksy, {}), std::string("load: ") + GetParam().message);
}

// The column is as close as the fault allows. For `    size: 2 +* 3` the expression begins at
// column 11 and the message points at 14, the '*' inside it; an unknown enum in a one-line map
// points at the brace that opens the field.
INSTANTIATE_TEST_SUITE_P(Examples, BadDescriptions,
    ::testing::Values(
        BadKsy{ "not YAML", "meta: {id: t\nseq: [", "test.ksy:2:4: not YAML: end of map flow not found" },
        BadKsy{
            "not a map", "- 1\n- 2\n", "test.ksy:1:1: not a Kaitai Struct description (no map at the top)" },
        BadKsy{ "no id", "seq: []\n", "test.ksy:1:1: meta/id is missing" },
        BadKsy{ "an unknown type", "meta: {id: t}\nseq:\n  - id: a\n    type: nothing\n",
            "test.ksy:4:11: unknown type 'nothing'" },
        BadKsy{ "an unknown enum", "meta: {id: t}\nseq:\n  - {id: a, type: u1, enum: zoo}\n",
            "test.ksy:3:5: unknown enum 'zoo'" },
        BadKsy{ "an unknown key", "meta: {id: t}\nseq:\n  - id: a\n    sise: 2\n",
            "test.ksy:4:5: unknown key 'sise' in a seq field" },
        BadKsy{ "a bad expression", "meta: {id: t}\nseq:\n  - id: a\n    size: 2 +* 3\n",
            "test.ksy:4:14: bad expression '2 +* 3': unexpected '*'" },
        BadKsy{ "a bad repeat", "meta: {id: t}\nseq:\n  - {id: a, type: u1, repeat: often}\n",
            "test.ksy:3:31: repeat must be eos, expr or until" },
        BadKsy{ "a missing import", "meta:\n  id: t\n  imports: [nowhere]\n",
            "test.ksy:3:13: cannot find the import 'nowhere'" }));
} // namespace
} // namespace tavix
