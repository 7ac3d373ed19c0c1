/*
 * Turns a description and a data file into JSON text and an exit code. The description loads
 * first, then the data is opened, parsed and fully evaluated, and the tree is written out. A parse
 * or evaluation fault is held back until after the writing, so the partial tree still reaches the
 * caller.
 */
#include "core/structure/DumpStructure.h"

#include "core/structure/KsyImports.h"
#include "core/structure/KsyLoader.h"
#include "core/structure/StructureJson.h"
#include "core/structure/StructureParser.h"

namespace tavix {
int DumpStructure(const std::string& ksyPath, const std::string& dataPath, const std::string& importPath,
    std::string& out, std::string& err)
{
    KsySchema schema;
    KsyError loadError;
    if (!LoadKsyFile(ksyPath, DescriptionImportPath(importPath), schema, loadError)) {
        err = loadError.Text() + "\n";
        return 1;
    }
    std::string openError;
    std::shared_ptr<FileSource> data = FileSource::Open(dataPath, openError);
    if (!data) {
        err = openError + "\n";
        return 1;
    }
    StructureParser parser(schema);
    std::optional<StructureFault> fault;
    std::shared_ptr<KsObject> root = parser.Parse(data, fault);
    // Evaluation could replace an earlier parse fault, so it runs only after a clean parse.
    if (!fault)
        parser.EvaluateAll(*root, fault);
    KsValue tree;
    tree.kind = KsValue::Kind::Object;
    tree.obj = root;
    try {
        WriteStructureJson(tree, out);
    } catch (const StructureFault& f) {
        // An element read on demand that cannot be read any more.
        if (!fault)
            fault = f;
        // Drops the half-written JSON, which also keeps the newline below from being added.
        out.clear();
    }
    if (!out.empty())
        out += '\n';
    if (fault) {
        err = dataPath + ": " + fault->Text() + "\n";
        return 1;
    }
    return 0;
}
} // namespace tavix
