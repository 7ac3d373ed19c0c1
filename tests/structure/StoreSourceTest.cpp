/*
 * Checks that a source made from a byte store parses like the same bytes in plain memory, and that
 * it keeps its version when the store changes.
 */
#include <gtest/gtest.h>

#include "core/structure/StoreSource.h"
#include "doc/StoreFixture.h"
#include "structure/StructureTestSupport.h"

namespace tavix {
namespace {
// Gives one text to compare: the load error, else the fault, else the tree as JSON with its
// instances evaluated.
std::string TreeOf(const std::string& ksy, std::shared_ptr<const ByteSource> source)
{
    KsySchema schema;
    KsyError error;
    if (!LoadKsyText(ksy, "t.ksy", {}, schema, error))
        return error.Text();
    StructureParser parser(schema);
    std::optional<StructureFault> fault;
    KsValue tree;
    tree.kind = KsValue::Kind::Object;
    tree.obj = parser.Parse(std::move(source), fault);
    if (!fault)
        parser.EvaluateAll(*tree.obj, fault);
    std::string out;
    WriteStructureJson(tree, out);
    return fault ? fault->Text() : out;
}

// A document version in many pieces reads as its bytes, and goes on reading
// as it was after the store it came from is edited.
TEST(StoreSource, ReadsTheVersionItWasMadeFrom)
{
    std::vector<std::uint8_t> bytes;
    // The values repeat only after 251 bytes, so a misplaced piece would change the tree.
    for (int i = 0; i < 600; ++i)
        bytes.push_back(static_cast<std::uint8_t>(i * 7 % 251));
    const std::string ksy = "meta: {id: t, endian: le}\n"
                            "seq:\n  - {id: recs, type: rec, repeat: eos}\n"
                            "types:\n  rec:\n    seq:\n      - {id: a, type: u4}\n      - {id: b, size: 2}\n";
    ByteStore store = FragmentedStore(bytes, 40);
    auto source = std::make_shared<StoreSource>(store);
    // Must come after the source is made: the source has to keep the 600 bytes while the store
    // loses half.
    ASSERT_TRUE(store.Remove(0, 300));
    EXPECT_EQ(source->Size(), 600);
    EXPECT_EQ(TreeOf(ksy, source), TreeOf(ksy, std::make_shared<MemorySource>(bytes)));
    std::uint8_t byte = 0;
    // Offset 600 is one past the last byte.
    EXPECT_FALSE(source->Read(600, 1, &byte));
    EXPECT_FALSE(source->Read(-1, 1, &byte));
}
} // namespace
} // namespace tavix
