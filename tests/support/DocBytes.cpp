#include "DocBytes.h"

#include <cstring>
#include <optional>
#include <utility>

bool SetDocBytes(CBynexDoc& doc, const std::uint8_t* bytes, std::int32_t count)
{
    const bool set = doc.Edit([&](ByteBuffer& data) -> std::optional<DocChange> {
        // A block of exactly `count` bytes, so that AddressSanitizer sees any
        // access past the last one.
        ByteBuffer exact(data.growBy);
        if (count > 0) {
            if (!exact.SetCapacity(count) || !exact.SetSize(count))
                return std::nullopt;
            std::memcpy(exact.data, bytes, static_cast<std::size_t>(count));
        }
        const std::int32_t before = data.Size();
        data = std::move(exact);
        return DocChange{ 0, before, count };
    });
    if (!set)
        return false;
    doc.SetModifiedFlag(false);
    return true;
}

std::vector<std::uint8_t> DocBytes(const CBynexDoc& doc)
{
    const ByteBuffer& data = doc.Data();
    return std::vector<std::uint8_t>(data.data, data.data + data.Size());
}
