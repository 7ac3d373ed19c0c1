#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "doc/BynexDoc.h"

namespace tavix {
// Test set-up: makes `count` bytes the document's whole content, in a block
// of exactly their size, through its edit path, then marks the document
// unmodified, as a freshly opened file.
bool SetDocBytes(CBynexDoc& doc, const std::uint8_t* bytes, std::int32_t count);
inline bool SetDocBytes(CBynexDoc& doc, const std::vector<std::uint8_t>& bytes)
{
    return SetDocBytes(doc, bytes.data(), static_cast<std::int32_t>(bytes.size()));
}

// A copy of the document's bytes, as bytes or as a string of them.
std::vector<std::uint8_t> DocBytes(const CBynexDoc& doc);
std::string DocString(const CBynexDoc& doc);
} // namespace tavix
