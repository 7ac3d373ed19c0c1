#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "core/doc/ByteStore.h"
#include "core/structure/KsyModel.h"
#include "core/structure/StructureParser.h"
#include "core/structure/StructureRows.h"

namespace tavix {
// One parse of one version of a document by a description, on demand. Run
// is called once, on a worker; afterwards the rest of the tree is read
// through `parser`, on any thread, holding `lock`.
struct StructureParse {
    // `prior`, when given, is what a parse of an earlier version by the same
    // description learnt, cut at the edits since (see WalkMemo).
    StructureParse(std::shared_ptr<const KsySchema> description, ByteStore version,
        std::shared_ptr<const WalkMemo> prior = nullptr);
    StructureParse(const StructureParse&) = delete;
    StructureParse& operator=(const StructureParse&) = delete;

    // Parses the top-level object and reads its rows.
    void Run();

    std::shared_ptr<const KsySchema> schema;
    std::shared_ptr<const ByteSource> data;
    std::atomic<bool> cancel{ false }; // set to give the parse up
    StructureParser parser;
    KsValue root;
    std::vector<StructureRow> rows; // below the root
    std::optional<StructureFault> fault;
    std::mutex lock; // held by whoever reads through `parser` after Run
};
} // namespace tavix
