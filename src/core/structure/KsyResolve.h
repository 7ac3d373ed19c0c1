#pragma once

#include <string>
#include <vector>

#include "core/structure/KsyModel.h"

namespace tavix {
// The type `path` names as seen from `scope`: declared in it or in a type
// around it, the top level of its file, or the top level of an imported
// file. Null when there is none.
const TypeDef* FindType(const TypeDef& scope, const std::vector<std::string>& path);
// The enum `path::name` (or `name` in the scope and around it).
const EnumDef* FindEnum(const TypeDef& scope, const std::vector<std::string>& path, const std::string& name);

// Resolves every type and enum that the schema's attributes and parameters
// name; throws KsyError on one that does not exist.
void ResolveNames(KsySchema& schema);
} // namespace tavix
