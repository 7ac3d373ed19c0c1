#include "core/structure/DescriptionMatch.h"

#include <algorithm>
#include <cctype>

namespace tavix {
namespace {
std::string Lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Appends the contents of the fields at the start of `t`: each field with
// contents, and the start of a user type that comes first. True when every
// field of `t` was such, so that what follows it starts right after.
bool AppendLeading(const TypeDef& t, std::string& out, int depth)
{
    for (const Attr& a : t.seq) {
        if (a.ifExpr)
            return false;
        if (a.contents) {
            out += *a.contents;
            if (a.repeat != Attr::Repeat::None)
                return false;
            continue;
        }
        const bool user = a.type.kind == DataType::Kind::User && a.type.user;
        if (!user || depth > 8)
            return false;
        // A repeated user type starts with its first element.
        const bool whole = AppendLeading(*a.type.user, out, depth + 1);
        if (!whole || a.repeat != Attr::Repeat::None || a.size || a.sizeEos)
            return false;
    }
    return true;
}
} // namespace

DescriptionSignature SignatureOf(const KsySchema& schema)
{
    DescriptionSignature out;
    for (const std::string& e : schema.files.front()->extensions)
        out.extensions.push_back(Lower(e));
    AppendLeading(schema.Root(), out.leading, 0);
    if (out.leading.size() > kMatchHeadBytes)
        out.leading.resize(kMatchHeadBytes);
    return out;
}

int MatchScore(const DescriptionSignature& signature, std::string_view fileName, std::string_view head)
{
    const std::size_t dot = fileName.find_last_of('.');
    const std::size_t slash = fileName.find_last_of('/');
    const bool hasExtension
        = dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
    const std::string extension = hasExtension ? Lower(fileName.substr(dot + 1)) : std::string();
    const bool extensionFits = hasExtension
        && std::find(signature.extensions.begin(), signature.extensions.end(), extension)
            != signature.extensions.end();
    if (signature.leading.empty())
        return extensionFits ? 1 : 0;
    if (!head.starts_with(signature.leading))
        return 0;
    return 2 * static_cast<int>(signature.leading.size()) + (extensionFits ? 1 : 0);
}
} // namespace tavix
