#pragma once

#include <string>

#include "core/structure/KsyModel.h"

namespace tavix {
// Fills `type` from a built-in type name (u4, s2be, f8le, b12, b3le, str,
// strz, bytes); false for any other name, which is then a user type's.
bool ParseBuiltinType(const std::string& name, DataType& type);
} // namespace tavix
