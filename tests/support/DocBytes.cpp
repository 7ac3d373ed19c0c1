#include "DocBytes.h"

#include <cstring>
#include <optional>

#include "MemoryFile.h"

namespace tavix {
bool SetDocBytes(CBynexDoc& doc, const std::uint8_t* bytes, std::int32_t count)
{
    const bool set = doc.Edit([&](ByteStore& data) -> std::optional<DocChange> {
        // The content becomes one block of exactly `count` bytes, as a loaded
        // file is, so that AddressSanitizer sees any access past the last one.
        ByteBuffer exact(1);
        if (count > 0) {
            if (!exact.SetCapacity(count) || !exact.SetSize(count))
                return std::nullopt;
            std::memcpy(exact.Data(), bytes, static_cast<std::size_t>(count));
        }
        const std::int64_t before = data.Size();
        if (TestOnFileSource() ? !StoreOnFile(bytes, static_cast<std::size_t>(count), data)
                               : !ByteStore::FromLoaded(exact, data))
            return std::nullopt;
        return DocChange{ 0, before, count };
    });
    if (!set)
        return false;
    doc.StartHistory();
    return true;
}

std::vector<std::uint8_t> DocBytes(const CBynexDoc& doc)
{
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(doc.Size()));
    if (!doc.Data().Read(0, doc.Size(), bytes.data()))
        bytes.clear();
    return bytes;
}

std::string DocString(const CBynexDoc& doc)
{
    const std::vector<std::uint8_t> bytes = DocBytes(doc);
    return std::string(bytes.begin(), bytes.end());
}
} // namespace tavix
