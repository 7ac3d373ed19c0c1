#pragma once

#include <cstdint>
#include <optional>

#include "doc/BynexDoc.h"

// Benchmark set-up: makes `size` bytes the document's content through its
// edit path, written in place by fill(bytes, size) so that no second copy of
// a large file is made, and leaves the document unmodified. False when
// memory runs out.
template <typename Fill> bool FillDocument(CBynexDoc& doc, std::int32_t size, Fill fill)
{
    const bool filled = doc.Edit([&](ByteBuffer& data) -> std::optional<DocChange> {
        const std::int32_t before = data.Size();
        if (!data.SetCapacity(size) || !data.SetSize(size))
            return std::nullopt;
        fill(data.data, size);
        return DocChange{ 0, before, size };
    });
    doc.SetModifiedFlag(false);
    return filled;
}
