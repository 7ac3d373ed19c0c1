#pragma once

#include <string>
#include <vector>

#include "core/structure/KsyModel.h"

namespace tavix {
// A fault in a description: where it is and what is wrong.
struct KsyError {
    KsyPos where;
    std::string message;
    std::string Text() const;
};

// Reads the description in the file `path` and every file it imports into
// `out`: relative imports beside the importing file, absolute ones
// ("/common/x") in the folders of `importPath`, first to last. Names of
// types and enums are resolved. False, with `error` set, on a file that
// cannot be read, is not YAML or not a description, or names what does not
// exist.
bool LoadKsyFile(
    const std::string& path, const std::vector<std::string>& importPath, KsySchema& out, KsyError& error);
// The same for a description held in `text`, named `name` in messages.
bool LoadKsyText(const std::string& text, const std::string& name, const std::vector<std::string>& importPath,
    KsySchema& out, KsyError& error);

// The folders of a `:`-separated list such as KSY_IMPORT_PATH.
std::vector<std::string> SplitImportPath(const std::string& list);
} // namespace tavix
