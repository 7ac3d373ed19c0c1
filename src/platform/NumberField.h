#pragma once

#include <cstdint>

class QLineEdit;

namespace tavix {
// Reads an integer from a dialog's number field and checks its range. A
// refusal shows "Please enter an integer." or "Please enter an integer
// between <min> and <max>.", then gives the field the focus with its text
// selected.
[[nodiscard]] bool ReadNumberField(QLineEdit& field, std::int32_t min, std::int32_t max, std::int32_t& value);
} // namespace tavix
