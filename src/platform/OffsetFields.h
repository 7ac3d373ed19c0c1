#pragma once

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "core/commands/OffsetField.h"

class QLineEdit;

namespace tavix {
// The text an offset field of a dialog starts with for `offset`.
QString OffsetFieldText(std::int64_t offset);

// Reads each field's offset with `read` into its value. The first field that
// cannot be read, or reads below 0, is refused with "Offset not valid.":
// false, with the values of the fields before it read.
[[nodiscard]] bool ReadOffsetFields(std::initializer_list<std::pair<QLineEdit*, std::int64_t*>> fields,
    OffsetRead (*read)(std::string_view text, std::int64_t& value));
} // namespace tavix
