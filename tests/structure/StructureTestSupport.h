#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "core/structure/KsyLoader.h"
#include "core/structure/StructureJson.h"
#include "core/structure/StructureParser.h"

namespace tavix {
// A description, its data, and the tree and fault they give.
struct StructureCase {
    const char* name;
    const char* ksy;
    std::vector<std::uint8_t> data;
    const char* json; // null: not checked
    const char* fault = "";
};

inline void PrintTo(const StructureCase& c, std::ostream* os)
{
    *os << c.name;
}

// The tree `ksy` gives `data` as JSON, every instance evaluated; on a fault,
// the tree so far, with `fault` set to its text (else emptied). A description
// that does not load gives "load: " and its message.
inline std::string DumpJson(const std::string& ksy, const std::vector<std::uint8_t>& data,
    std::string* fault = nullptr, StructureLimits limits = {})
{
    KsySchema schema;
    KsyError error;
    if (!LoadKsyText(ksy, "test.ksy", {}, schema, error))
        return "load: " + error.Text();
    StructureParser parser(schema, limits);
    std::optional<StructureFault> f;
    std::shared_ptr<KsObject> root = parser.Parse(std::make_shared<MemorySource>(data), f);
    if (!f)
        parser.EvaluateAll(*root, f);
    if (fault)
        *fault = f ? f->Text() : "";
    KsValue tree;
    tree.kind = KsValue::Kind::Object;
    tree.obj = root;
    std::string out;
    WriteStructureJson(tree, out);
    return out;
}

inline std::vector<std::uint8_t> Bytes(std::initializer_list<int> values)
{
    std::vector<std::uint8_t> out;
    for (const int v : values)
        out.push_back(static_cast<std::uint8_t>(v));
    return out;
}

inline std::vector<std::uint8_t> Text(const std::string& s)
{
    return std::vector<std::uint8_t>(s.begin(), s.end());
}
} // namespace tavix
