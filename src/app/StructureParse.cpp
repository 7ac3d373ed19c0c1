/*
 * Sets up an on-demand parser over one version of the data; Run then parses the root object and
 * reads its rows, and a fault of the parse takes precedence over one met while reading rows.
 */
#include "app/StructureParse.h"

#include "core/structure/StoreSource.h"

namespace tavix {
namespace {
StructureLimits OnDemand(const std::atomic<bool>& cancel)
{
    StructureLimits limits;
    limits.onDemand = true;
    limits.cancel = &cancel;
    return limits;
}
} // namespace

// Members are initialised in the order of their declaration, and the parser is built from *schema,
// so schema must stay declared before it.
StructureParse::StructureParse(
    std::shared_ptr<const KsySchema> description, ByteStore version, std::shared_ptr<const WalkMemo> prior)
    : schema(std::move(description))
    , data(std::make_shared<StoreSource>(std::move(version)))
    , parser(*schema, OnDemand(cancel))
{
    parser.Resume(std::move(prior));
}

void StructureParse::Run()
{
    root.kind = KsValue::Kind::Object;
    root.obj = parser.Parse(data, fault);
    if (!root.obj)
        return;
    // The fields parsed before a fault are shown with it.
    std::optional<StructureFault> rowFault;
    StructureRow top;
    top.below = root;
    rows = RowsBelow(parser, *data, top, 0, 0, rowFault);
    if (!fault)
        fault = rowFault;
}
} // namespace tavix
