#pragma once

#include <cstdint>
#include <optional>

#include "doc/BynexDoc.h"

namespace tavix {
// Benchmark set-up: makes `size` bytes the document's content through its
// edit path, written in place by fill(bytes, size) into one block that the
// store then takes as a loaded file's, so that no second copy of a large
// file is made, and leaves the document unmodified. False when memory runs
// out.
template <typename Fill> bool FillDocument(CBynexDoc& doc, std::int32_t size, Fill fill)
{
    const bool filled = doc.Edit([&](ByteStore& data) -> std::optional<DocChange> {
        const std::int64_t before = data.Size();
        ByteBuffer block(1);
        if (!block.SetCapacity(size) || !block.SetSize(size))
            return std::nullopt;
        fill(block.Data(), size);
        if (!ByteStore::FromLoaded(block, data))
            return std::nullopt;
        return DocChange{ 0, before, size };
    });
    doc.StartHistory();
    return filled;
}
} // namespace tavix
