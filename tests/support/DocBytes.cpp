#include "DocBytes.h"

bool SetDocBytes(CBynexDoc& doc, const std::uint8_t* bytes, std::int32_t count)
{
    if (!doc.Replace(0, doc.Size(), bytes, count))
        return false;
    doc.SetModifiedFlag(false);
    return true;
}

std::vector<std::uint8_t> DocBytes(const CBynexDoc& doc)
{
    const ByteBuffer& data = doc.Data();
    return std::vector<std::uint8_t>(data.data, data.data + data.Size());
}
