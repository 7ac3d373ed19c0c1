#pragma once

#include <cstdio>
#include <string>

namespace tavix {
// --compare: compares the files `pathA` and `pathB` byte for byte, or
// aligned, and prints each differing range to `out` as it is found, one a
// line, in hexadecimal without a prefix: "OFFSET LENGTH" (a tail only the
// longer file has is one range), or aligned "OFFSET_A LENGTH_A OFFSET_B
// LENGTH_B" (a length of 0 on one side for an insertion or a removal).
// Returns the exit code: 0 when the files are identical, 1 when they
// differ, 2, with the message in `err`, when one cannot be opened or read
// (the ranges found before a range that cannot be read are printed).
int CompareFiles(
    const std::string& pathA, const std::string& pathB, bool aligned, std::FILE* out, std::string& err);
} // namespace tavix
