/*
 * Makes and throws the faults of a parse, and renders one as text in which the parts that were
 * never filled in are left out.
 */
#include "core/structure/StructureFault.h"

namespace tavix {
std::string StructureFault::Text() const
{
    std::string text;
    // With every part present the text reads like "x.ksy:3:5: a.b: at offset 16: reason".
    if (!where.file.empty())
        text = where.file + ":" + std::to_string(where.line) + ":" + std::to_string(where.column) + ": ";
    if (!field.empty())
        text += field + ": ";
    if (offset >= 0)
        text += "at offset " + std::to_string(offset) + ": ";
    return text + reason;
}

void ThrowFault(std::int64_t offset, std::string reason)
{
    StructureFault f;
    f.offset = offset;
    f.reason = std::move(reason);
    throw f;
}

void ThrowDescriptionFault(std::string reason)
{
    StructureFault f;
    f.reason = std::move(reason);
    f.where.line = -1; // marks a fault of the description; the attribute's place fills it in
    throw f;
}
} // namespace tavix
