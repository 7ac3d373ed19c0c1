#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "doc/FileIO.h"

// Writes `size` bytes as the new content of the existing regular file
// `target` in place, for a folder that allows no temporary file beside it;
// SaveWholeFileOrInPlace says how the old contents are kept safe.
[[nodiscard]] SaveResult SaveInPlace(
    const std::string& target, const std::uint8_t* data, std::size_t size, const std::string& copyFolder);
