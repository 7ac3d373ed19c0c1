#pragma once

#include <string>

namespace tavix {
// --dump-structure: parses the file `dataPath` with the description
// `ksyPath` (absolute imports in the folders of `importPath`, as
// KSY_IMPORT_PATH lists them, then in the user's folder) and puts the tree as JSON and a newline in
// `out`. Returns the exit code: 0 when all of it parsed; 1, with the
// message in `err`, for a description that cannot be read or data that does
// not fit it (`out` then holds the tree parsed up to the fault, if any).
int DumpStructure(const std::string& ksyPath, const std::string& dataPath, const std::string& importPath,
    std::string& out, std::string& err);
} // namespace tavix
