#pragma once

#include <cstdint>
#include <string>

#include "core/structure/KsyModel.h"

namespace tavix {
// Why a structure stopped parsing: data that does not fit its description,
// or an expression of the description that cannot be evaluated. The
// interpreter throws it inside and hands it out as a value.
struct StructureFault {
    std::string field; // the path of the field, "a.b[3].c"
    std::int64_t offset = -1; // where in its stream, or -1
    std::string reason;
    KsyPos where; // for a fault of the description itself, where it lies
    std::string Text() const;
};

// Throws a fault with `reason` at `offset`; the field is named on the way out.
[[noreturn]] void ThrowFault(std::int64_t offset, std::string reason);
// Throws a fault of the description (an unknown name, a wrong type).
[[noreturn]] void ThrowDescriptionFault(std::string reason);
} // namespace tavix
