#pragma once

#include <string>

#include "core/structure/KsValue.h"

namespace tavix {
// The value as JSON: an object's set seq fields in order, then its evaluated
// instances, leaving out names that start with "_" and attributes with no
// value; arrays; exact integers; floats; booleans; strings; byte arrays as
// arrays of 0 to 255; an enum as its identifier, or its integer when it has
// none. Elements of arrays read on demand are read as they are written.
void WriteStructureJson(const KsValue& value, std::string& out);
} // namespace tavix
