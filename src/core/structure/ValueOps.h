#pragma once

#include <string>
#include <vector>

#include "core/structure/KsValue.h"

namespace tavix {
// The operators and methods of the language on plain values (no object
// state). Each throws a description fault for operands of the wrong kind.
KsValue ApplyUnary(const std::string& op, const KsValue& a);
KsValue ApplyBinary(const std::string& op, const KsValue& a, const KsValue& b);
bool ValuesEqual(const KsValue& a, const KsValue& b);
// -1, 0 or 1; a fault for values without an order.
int CompareValues(const KsValue& a, const KsValue& b);
bool Truthy(const KsValue& v);
KsInt ToInt(const KsValue& v, const char* what);
// `v.name` and `v.name(args)` for values that are not objects.
KsValue ApplyMethod(const KsValue& v, const std::string& name, const std::vector<KsValue>& args);
// The value's kind, for messages.
const char* KindName(const KsValue& v);
} // namespace tavix
