#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/structure/StructureRows.h"

namespace tavix {
// The bytes that write `text` into the field of `row`: a number within its
// width (decimal, or hexadecimal after 0x), or a string that its encoding
// holds in the field's size (a shorter one filled with the field's pad byte,
// where it has one). None when `text` is no such value or the row cannot be
// written.
std::optional<std::string> EncodeFieldText(const StructureRow& row, const std::string& text);
// What the field takes, for a message: "an integer from 0 to 255", ...
std::string FieldExpects(const StructureRow& row);
} // namespace tavix
