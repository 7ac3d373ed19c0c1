#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>

#include "doc/BynexDoc.h"

namespace tavix {
// Test and benchmark set-up for documents of any size: `size` zero bytes,
// kept as one piece of zeros however large, with the bytes of `marks` put at
// their offsets; through the document's edit path, then unmodified, as a
// freshly opened file. False when an offset lies outside the data.
struct MarkedByte {
    std::int64_t offset;
    std::uint8_t value;
};

inline bool SetZeroDocument(CBynexDoc& doc, std::int64_t size, std::initializer_list<MarkedByte> marks = {})
{
    const bool set = doc.Edit([&](ByteStore& data) -> std::optional<DocChange> {
        const std::int64_t before = data.Size();
        const std::uint8_t zero = 0;
        ByteStore zeros;
        if (!zeros.InsertRepeated(0, &zero, 1, size))
            return std::nullopt;
        for (const MarkedByte& m : marks)
            if (!zeros.Replace(m.offset, 1, &m.value, 1))
                return std::nullopt;
        data = zeros;
        return DocChange{ 0, before, size };
    });
    doc.StartHistory();
    return set;
}
} // namespace tavix
