#pragma once

#include <string>
#include <vector>

namespace tavix {
// The file an import names: "name" or "dir/name" beside the importing file
// in `folder`, "/dir/name" in the first folder of `importPath` that holds
// it; ".ksy" is added. Empty when there is none.
std::string FindImport(
    const std::string& name, const std::string& folder, const std::vector<std::string>& importPath);
// The folder of `path` ("." for a bare name), and a path that names the
// same file as every other way of writing it.
std::string FolderOf(const std::string& path);
std::string CanonicalPath(const std::string& path);
bool ReadWholeFile(const std::string& path, std::string& out);

// The user's folder of descriptions: "tavix/descriptions" in the data folder
// ($XDG_DATA_HOME, else ~/.local/share). Descriptions there are offered for
// the files they fit, and absolute imports are looked for there last.
std::string UserDescriptionsFolder();
// The folders absolute imports are looked for in: those of `list` (as
// KSY_IMPORT_PATH gives them, separated by ':'), then the user's folder.
std::vector<std::string> DescriptionImportPath(const std::string& list);
} // namespace tavix
