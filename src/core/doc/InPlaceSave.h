#pragma once

#include <cstdint>
#include <string>

#include "core/doc/FileCalls.h"
#include "core/doc/FileIO.h"

namespace tavix {
// Writes `content` (its size known beforehand) as the new content of the
// existing regular file `target` in place, for a folder that allows no
// temporary file beside it; SaveWholeFileOrInPlace says how the old
// contents are kept safe.
[[nodiscard]] SaveResult SaveInPlace(
    const std::string& target, const Content& content, const std::string& copyFolder);
} // namespace tavix
