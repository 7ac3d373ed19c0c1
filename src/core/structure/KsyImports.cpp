/*
 * Finds and reads description files and builds the list of folders to search.
 * DescriptionImportPath supplies the folders that FindImport tries for names with a leading slash.
 */
#include "core/structure/KsyImports.h"

#include "core/structure/KsyLoader.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tavix {
namespace {
bool IsFile(const std::filesystem::path& p)
{
    std::error_code ec;
    // With an error code, a path that cannot be examined counts as no file instead of throwing.
    return std::filesystem::is_regular_file(p, ec);
}
} // namespace

std::string FindImport(
    const std::string& name, const std::string& folder, const std::vector<std::string>& importPath)
{
    if (name.empty())
        return {};
    // A name without a leading slash is looked up only beside the importing folder.
    if (name[0] != '/') {
        const std::filesystem::path p = std::filesystem::path(folder) / (name + ".ksy");
        return IsFile(p) ? p.string() : std::string();
    }
    for (const std::string& dir : importPath) {
        // The slash is removed because joining an absolute path would discard `dir`.
        const std::filesystem::path p = std::filesystem::path(dir) / (name.substr(1) + ".ksy");
        if (IsFile(p))
            return p.string();
    }
    return {};
}

std::string FolderOf(const std::string& path)
{
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare file name has an empty parent.
    return parent.empty() ? "." : parent.string();
}

std::string CanonicalPath(const std::string& path)
{
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::weakly_canonical(path, ec);
    return ec ? path : p.string();
}

bool ReadWholeFile(const std::string& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    // An empty file still succeeds, with `out` empty.
    return !in.bad();
}

std::string UserDescriptionsFolder()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::filesystem::path base;
    // A relative XDG_DATA_HOME is ignored.
    if (data && data[0] == '/')
        base = data;
    else if (home && home[0])
        base = std::filesystem::path(home) / ".local/share";
    else
        return {};
    return (base / "tavix/descriptions").string();
}

std::vector<std::string> DescriptionImportPath(const std::string& list)
{
    std::vector<std::string> path = SplitImportPath(list);
    if (std::string folder = UserDescriptionsFolder(); !folder.empty())
        path.push_back(std::move(folder));
    return path;
}
} // namespace tavix
