// The structure interpreter on random descriptions and data: the input up to
// its first zero byte is the description, the rest the data. Whatever they
// hold, loading either succeeds or names a place in the file, and parsing
// ends (within the limits) with a tree that prints as one JSON value, a fault
// naming why when it stops early. On demand, the way to the field at each
// offset ends at a row that holds it, and a row's value written back from
// its own text gives bytes of its size.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/structure/FieldEdit.h"
#include "core/structure/KsyLoader.h"
#include "core/structure/StructureJson.h"
#include "core/structure/StructureParser.h"
#include "core/structure/StructureRows.h"
#include "support/FuzzCheck.h"

using namespace tavix;

namespace {
// The way to the field at a few offsets, and the rows on it.
void WalkRows(StructureParser& parser, const ByteSource& data, const KsValue& tree)
{
    StructureRow top;
    top.below = tree;
    for (std::int64_t offset = 0; offset < data.Size(); offset += 1 + data.Size() / 8) {
        std::optional<StructureFault> fault;
        StructureRow at = top;
        for (const std::int64_t step : RowPathAt(parser, data, top, offset, fault)) {
            std::optional<StructureFault> rowFault;
            std::vector<StructureRow> rows = RowsBelow(parser, data, at, step, 1, rowFault);
            if (at.below.kind == KsValue::Kind::Object)
                rows = RowsBelow(parser, data, at, 0, 0, rowFault);
            const std::size_t i = at.below.kind == KsValue::Kind::Object ? static_cast<std::size_t>(step) : 0;
            if (rowFault || i >= rows.size())
                break;
            at = rows[i];
        }
        if (at.offset >= 0 && !fault) {
            FUZZ_CHECK(at.offset <= offset && offset < at.offset + at.size);
            if (const std::optional<std::string> bytes = EncodeFieldText(at, at.editText))
                FUZZ_CHECK(static_cast<std::int64_t>(bytes->size()) == at.size);
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::uint8_t* end = data + size;
    const std::uint8_t* split = data;
    while (split < end && *split != 0)
        ++split;
    const std::string ksy(data, split);
    std::vector<std::uint8_t> bytes(split < end ? split + 1 : end, end);

    KsySchema schema;
    KsyError error;
    // Imports are looked for in a folder that does not exist.
    if (!LoadKsyText(ksy, "/nonexistent/fuzz.ksy", {}, schema, error)) {
        FUZZ_CHECK(error.where.file == "/nonexistent/fuzz.ksy" && !error.message.empty());
        return 0;
    }
    const auto source = std::make_shared<MemorySource>(std::move(bytes));
    // At once, then on demand, where elements are parsed as the writer reads them.
    for (const bool onDemand : { false, true }) {
        StructureLimits limits{ 64, 20000, 1 << 20 };
        limits.onDemand = onDemand;
        StructureParser parser(schema, limits);
        std::optional<StructureFault> fault;
        std::shared_ptr<KsObject> root = parser.Parse(source, fault);
        if (!fault)
            parser.EvaluateAll(*root, fault);
        FUZZ_CHECK(!fault || !fault->reason.empty());
        KsValue tree;
        tree.kind = KsValue::Kind::Object;
        tree.obj = root;
        std::string json;
        try {
            WriteStructureJson(tree, json);
        } catch (const StructureFault& f) {
            FUZZ_CHECK(onDemand && !f.reason.empty());
            continue;
        }
        FUZZ_CHECK(json.size() >= 2 && json.front() == '{' && json.back() == '}');
        if (onDemand)
            WalkRows(parser, *source, tree);
    }
    return 0;
}
