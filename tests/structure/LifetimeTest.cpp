#include <gtest/gtest.h>

#include "structure/StructureTestSupport.h"

namespace tavix {
namespace {
// The objects the tree owns: values that borrow theirs are not followed.
void CollectObjects(const KsValue& v, std::vector<std::weak_ptr<KsObject>>& out)
{
    if (v.kind == KsValue::Kind::Object && v.obj.use_count() > 0) {
        for (const std::weak_ptr<KsObject>& seen : out)
            if (seen.lock() == v.obj)
                return;
        out.push_back(v.obj);
        for (const KsField& f : v.obj->seq)
            CollectObjects(f.value, out);
        for (const KsField& f : v.obj->instances)
            CollectObjects(f.value, out);
    } else if (v.kind == KsValue::Kind::Array && v.arr.use_count() > 0 && !v.arr->lazyAt) {
        for (const KsValue& item : v.arr->items)
            CollectObjects(item, out);
    }
}

// Instances and parameters that hold objects around them (`_parent`,
// `_root`, the array an object lies in, the object itself) do not keep the
// tree alive once its root is let go.
TEST(TreeLifetime, EndsWithTheRoot)
{
    KsySchema schema;
    KsyError error;
    ASSERT_TRUE(LoadKsyText("meta: {id: t}\n"
                            "seq:\n  - {id: a, type: 'child(_root)'}\n"
                            "  - {id: list, type: 'child(_root.a)', repeat: expr, repeat-expr: 2}\n"
                            "types:\n  child:\n    params:\n      - {id: up, type: struct}\n"
                            "    seq:\n      - {id: x, type: u1}\n      - {id: kid, type: leaf}\n"
                            "    instances:\n      p: {value: _parent}\n      r: {value: _root}\n"
                            "      all: {value: _root.list}\n      pair: {value: '[_root.a, up]'}\n"
                            "  leaf:\n    seq:\n      - {id: y, type: u1}\n"
                            "    instances:\n      me: {value: _parent.kid}\n      top: {value: _root}\n",
        "t.ksy", {}, schema, error))
        << error.Text();
    StructureParser parser(schema);
    std::optional<StructureFault> fault;
    KsValue tree;
    tree.kind = KsValue::Kind::Object;
    tree.obj = parser.Parse(std::make_shared<MemorySource>(Bytes({ 1, 2, 3, 4, 5, 6 })), fault);
    ASSERT_FALSE(fault);
    ASSERT_TRUE(parser.EvaluateAll(*tree.obj, fault)) << fault->Text();
    std::vector<std::weak_ptr<KsObject>> objects;
    CollectObjects(tree, objects);
    ASSERT_EQ(objects.size(), 7u);
    tree = KsValue();
    for (const std::weak_ptr<KsObject>& o : objects)
        EXPECT_TRUE(o.expired());
}
} // namespace
} // namespace tavix
