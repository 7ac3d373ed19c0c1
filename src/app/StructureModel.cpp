#include "app/StructureModel.h"

#include "core/res/StringTable.h"
#include "platform/Text.h"

namespace tavix {
namespace {
// Elements of an array read at a time.
constexpr std::int64_t kSlice = 256;
} // namespace

struct StructureModel::Item {
    StructureRow row;
    Item* parent = nullptr;
    int place = 0; // among the parent's children
    std::vector<std::unique_ptr<Item>> children;
    bool complete = false; // every row below is read

    void Add(std::vector<StructureRow> rows)
    {
        for (StructureRow& r : rows) {
            auto child = std::make_unique<Item>();
            child->row = std::move(r);
            child->parent = this;
            child->place = static_cast<int>(children.size());
            children.push_back(std::move(child));
        }
    }
    bool Branch() const
    {
        return row.below.kind == KsValue::Kind::Object
            || (row.below.kind == KsValue::Kind::Array && row.below.arr->Size() > 0);
    }
};

StructureModel::StructureModel(std::shared_ptr<StructureParse> parsed, QObject* parent)
    : QAbstractItemModel(parent)
    , parse(std::move(parsed))
    , root(std::make_unique<Item>())
{
    root->row.below = parse->root;
    root->Add(std::move(parse->rows));
    root->complete = true;
}

StructureModel::~StructureModel() = default;

StructureModel::Item* StructureModel::ItemOf(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<Item*>(index.internalPointer()) : root.get();
}

const StructureRow* StructureModel::Row(const QModelIndex& index) const
{
    return index.isValid() ? &ItemOf(index)->row : nullptr;
}

QModelIndex StructureModel::index(int row, int column, const QModelIndex& parent) const
{
    const Item* p = ItemOf(parent);
    if (row < 0 || row >= static_cast<int>(p->children.size()) || column < 0 || column >= ColumnCount)
        return {};
    return createIndex(row, column, p->children[static_cast<std::size_t>(row)].get());
}

QModelIndex StructureModel::parent(const QModelIndex& child) const
{
    const Item* p = child.isValid() ? ItemOf(child)->parent : nullptr;
    if (!p || p == root.get())
        return {};
    return createIndex(p->place, 0, const_cast<Item*>(p));
}

int StructureModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    return static_cast<int>(ItemOf(parent)->children.size());
}

int StructureModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

QVariant StructureModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    const StructureRow& r = ItemOf(index)->row;
    switch (index.column()) {
    case Name: return QString::fromStdString(r.name);
    case Offset: return r.offset < 0 ? QString() : QStringLiteral("0x%1").arg(r.offset, 0, 16);
    case Size: return r.offset < 0 ? QString() : QString::number(r.size);
    case Type: return QString::fromStdString(r.type);
    case Value: return QString::fromStdString(r.value);
    default: return {};
    }
}

QVariant StructureModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return {};
    return Text(IDS_STRUCTURE_COLUMN_NAME + section);
}

bool StructureModel::hasChildren(const QModelIndex& parent) const
{
    const Item* p = ItemOf(parent);
    return parent.column() <= 0 && (p->Branch() || !p->children.empty());
}

bool StructureModel::canFetchMore(const QModelIndex& parent) const
{
    const Item* p = ItemOf(parent);
    return parent.column() <= 0 && p->Branch() && !p->complete;
}

void StructureModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    Item* p = ItemOf(parent);
    const KsValue& node = p->row.below;
    const auto first = static_cast<std::int64_t>(p->children.size());
    std::optional<StructureFault> fault;
    std::vector<StructureRow> rows = RowsBelow(parse->parser, *parse->data, p->row, first, kSlice, fault);
    p->complete = fault || rows.empty() || node.kind == KsValue::Kind::Object
        || first + static_cast<std::int64_t>(rows.size()) >= node.arr->Size();
    if (!rows.empty()) {
        beginInsertRows(parent, static_cast<int>(first), static_cast<int>(first + std::ssize(rows) - 1));
        p->Add(std::move(rows));
        endInsertRows();
    }
    if (fault)
        emit faultFound(QString::fromStdString(fault->Text()));
}
} // namespace tavix
