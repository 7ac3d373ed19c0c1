/*
 * Turns a finished parse into a tree whose lower rows are read only when they are asked for.
 * fetchMore reads them on a worker and adds them on the model's thread; FetchNow reads them at
 * once, for IndexAt and IndexOfNames, which must have a row before they can go on below it. Both
 * end in AddRows, which inserts the rows and decides whether more can come. Every use of the
 * shared parser here holds the parse's lock, since a worker and the model's thread may want it
 * together.
 */
#include "app/StructureModel.h"

#include <QColor>
#include <QPointer>
#include <QThreadPool>

#include "core/res/StringTable.h"
#include "platform/Text.h"

namespace tavix {
namespace {
// Elements of an array read at a time.
constexpr std::int64_t kSlice = 256;
// An array of more elements than this shows them in groups of at most this
// many rows (groups of groups for larger ones), so that no row has more
// children than a view lays out at once, at any size.
constexpr std::int64_t kGroup = 1000;

// The elements a child group of a range of `count` holds.
std::int64_t GroupSpan(std::int64_t count)
{
    // The smallest power of 1000 that leaves at most 1000 groups: 1,000,000 elements give a span
    // of 1000, one element more gives 1,000,000 and so two groups.
    std::int64_t span = kGroup;
    while (span <= (count - 1) / kGroup)
        span *= kGroup;
    return span;
}
} // namespace

// A node of the tree. Model indexes carry its address, so it must stay where it is as long as the
// model lives: children are held by pointer and only ever appended.
struct StructureModel::Item {
    StructureRow row;
    Item* parent = nullptr;
    int place = 0; // among the parent's children
    std::vector<std::unique_ptr<Item>> children;
    bool complete = false; // every row below is read
    bool fetching = false; // rows below are being read on a worker
    // An array, or a group of its elements: the item of the array, and the
    // elements first .. end - 1 that lie below this one.
    const Item* array = nullptr;
    // Counted from the start of the whole array, not of the group, so that element numbers mean
    // the same at every level.
    std::int64_t first = 0;
    std::int64_t end = 0;

    Item* Add(StructureRow r)
    {
        auto child = std::make_unique<Item>();
        child->row = std::move(r);
        child->parent = this;
        child->place = static_cast<int>(children.size());
        // An array is its own range, from 0 to its size; a group gets its array and range from
        // AddRows instead.
        if (child->row.below.kind == KsValue::Kind::Array) {
            child->array = child.get();
            child->end = child->row.below.arr->Size();
        }
        children.push_back(std::move(child));
        return children.back().get();
    }
    // Tells from the value alone whether rows can lie below, before any are read; an empty array
    // has none.
    bool Branch() const { return row.below.kind == KsValue::Kind::Object || (array && end > first); }
    bool Grouped() const { return array && end - first > kGroup; }
};

StructureModel::StructureModel(std::shared_ptr<StructureParse> parsed, QObject* parent)
    : QAbstractItemModel(parent)
    , parse(std::move(parsed))
    , root(std::make_unique<Item>())
{
    // The root is never shown as a row; its value is where IndexAt starts its search.
    root->row.below = parse->root;
    for (StructureRow& r : parse->rows)
        root->Add(std::move(r));
    parse->rows.clear();
    if (parse->fault)
        root->Add(FaultRow(*parse->fault));
    // The top level came with the parse, so nothing is fetched for the root.
    root->complete = true;
}

StructureModel::~StructureModel() = default;

StructureModel::Item* StructureModel::ItemOf(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<Item*>(index.internalPointer()) : root.get();
}

// The pointer is into the model's own item: it is gone once the model is deleted. An invalid index
// gives nullptr, not the root's row.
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
    // Top-level rows answer with an invalid index, which ItemOf turns back into the root.
    if (!p || p == root.get())
        return {};
    return createIndex(p->place, 0, const_cast<Item*>(p));
}

// Counts the rows read so far, not those that exist; hasChildren and canFetchMore tell of the
// rest.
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

Qt::ItemFlags StructureModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractItemModel::flags(index);
    const StructureRow* r = Row(index);
    // Numbers and strings of a fixed size, where their bytes lie in the data.
    if (r && index.column() == Value && r->edit.kind != FieldEncoding::Kind::None && r->offset >= 0
        && r->below.kind != KsValue::Kind::Array)
        f |= Qt::ItemIsEditable;
    return f;
}

// Changes no row: the text goes out by valueEntered, and the new value is seen when the bytes are
// written and parsed again.
bool StructureModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    emit valueEntered(index, value.toString());
    return true;
}

QVariant StructureModel::data(const QModelIndex& index, int role) const
{
    if (index.isValid() && role == Qt::EditRole && index.column() == Value)
        return QString::fromStdString(ItemOf(index)->row.editText);
    if (!index.isValid())
        return {};
    const StructureRow& r = ItemOf(index)->row;
    if (r.fault && role == Qt::ForegroundRole)
        return QColor(Qt::red);
    if (r.fault && role == Qt::ToolTipRole)
        return QString::fromStdString(r.name + ": " + r.value);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Name: return QString::fromStdString(r.name);
    // A negative offset means the row has no place in the data, so offset and size stay blank.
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
    // Needs the column titles' string ids to follow each other in the order of the columns.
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

bool StructureModel::Fetching(const QModelIndex& parent) const
{
    return ItemOf(parent)->fetching;
}

// The children already there are the elements from the start of the range, so their number gives
// the next one: a group of 3000 to 3999 with 256 rows read goes on at 3256. What is not an array
// is read in one go, with a count of 0.
StructureModel::Slice StructureModel::NextSlice(const Item& item) const
{
    Slice s;
    s.first = item.first + static_cast<std::int64_t>(item.children.size());
    s.of = item.array ? item.array->row : item.row;
    s.count = item.array ? std::min(kSlice, item.end - s.first) : 0;
    return s;
}

// Touches no item, only the parse and the slice handed in, so it can run on a worker. It waits
// while another thread reads from the same parse.
std::vector<StructureRow> StructureModel::ReadRows(
    StructureParse& parse, const Slice& slice, std::optional<StructureFault>& fault)
{
    const std::lock_guard<std::mutex> hold(parse.lock);
    return RowsBelow(parse.parser, *parse.data, slice.of, slice.first, slice.count, fault);
}

void StructureModel::fetchMore(const QModelIndex& parent)
{
    Item* p = ItemOf(parent);
    if (!canFetchMore(parent) || p->fetching)
        return;
    if (p->Grouped()) {
        FetchNow(parent);
        return;
    }
    // Parsing what lies below may take long: it is done on a worker, and
    // the rows come in when they are read, unless they came already.
    // The worker reads a copy of the row it reads below, which keeps what it
    // owns, and the parse; the model may be gone when it is done.
    p->fetching = true;
    // Lets the result be told from a stale one: if the number of children has changed by then,
    // FetchNow has read these rows meanwhile.
    const auto before = p->children.size();
    const QPersistentModelIndex at(parent);
    QThreadPool::globalInstance()->start(
        [model = QPointer<StructureModel>(this), keep = parse, slice = NextSlice(*p), p, at, before] {
            std::optional<StructureFault> fault;
            std::vector<StructureRow> rows = ReadRows(*keep, slice, fault);
            // Queued to the model's thread, as items may change and rows may be inserted only
            // there.
            QMetaObject::invokeMethod(
                model.data(),
                [model, p, at, before, rows = std::move(rows), fault]() mutable {
                    // Must come before p is used, since the item is deleted with the model.
                    if (!model)
                        return;
                    p->fetching = false;
                    // Rows that came too late are dropped, or the same elements would be listed
                    // twice.
                    if (p->children.size() == before && (at.isValid() || p == model->root.get()))
                        model->AddRows(at, std::move(rows), fault);
                },
                Qt::QueuedConnection);
        });
}

// Does not look at the fetching flag: a caller that needs the rows now gets them, and the worker's
// result is then dropped by fetchMore's check.
void StructureModel::FetchNow(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    Item* p = ItemOf(parent);
    std::vector<StructureRow> rows;
    std::optional<StructureFault> fault;
    if (p->Grouped()) {
        // Groups cost nothing to make: their elements are read when opened.
        const std::int64_t span = GroupSpan(p->end - p->first);
        const StructureRow& array = p->array->row;
        // 2500 elements become [0 .. 999], [1000 .. 1999] and [2000 .. 2499]; the last group takes
        // what is left.
        for (std::int64_t a = p->first; a < p->end; a += span) {
            const std::int64_t b = std::min(p->end, a + span);
            StructureRow group;
            group.name = "[" + std::to_string(a) + " .. " + std::to_string(b - 1) + "]";
            group.type = array.type;
            // Only elements of one fixed size can be placed without reading them: with a stride of
            // 4 in an array at 16, the group from 1000 to 1999 lies at 4016 and takes 4000 bytes.
            if (array.stride > 0) {
                group.offset = array.offset + a * array.stride;
                group.size = (b - a) * array.stride;
            }
            rows.push_back(std::move(group));
        }
    } else {
        rows = ReadRows(*parse, NextSlice(*p), fault);
    }
    AddRows(parent, std::move(rows), fault);
}

void StructureModel::AddRows(
    const QModelIndex& parent, std::vector<StructureRow> rows, const std::optional<StructureFault>& fault)
{
    Item* p = ItemOf(parent);
    const auto before = static_cast<int>(p->children.size());
    // The field where reading stopped is marked after the rows before it.
    const bool stopped = fault.has_value();
    if (stopped)
        rows.push_back(FaultRow(*fault));
    if (!rows.empty()) {
        beginInsertRows(parent, before, before + static_cast<int>(rows.size()) - 1);
        // Must be the same span FetchNow used for the names, or a group would hold other elements
        // than its name says.
        const std::int64_t span = p->Grouped() ? GroupSpan(p->end - p->first) : 0;
        for (StructureRow& r : rows) {
            Item* child = p->Add(std::move(r));
            if (span > 0) {
                child->array = p->array;
                child->first = p->first + child->place * span;
                child->end = std::min(p->end, child->first + span);
            }
        }
        endInsertRows();
    }
    // An empty result also ends the fetching; otherwise canFetchMore would stay true and the loops
    // that call FetchNow until a row appears would not end.
    p->complete = stopped || rows.empty() || !p->array || p->Grouped()
        || p->first + static_cast<std::int64_t>(p->children.size()) >= p->end;
    if (fault)
        emit faultFound(QString::fromStdString(fault->Text()));
}

QModelIndex StructureModel::IndexAt(std::int64_t offset)
{
    std::optional<StructureFault> fault;
    std::vector<std::int64_t> path;
    {
        // Held for this block only: FetchNow below takes the same lock through ReadRows, and a
        // std::mutex cannot be locked twice by one thread.
        const std::lock_guard<std::mutex> hold(parse->lock);
        path = RowPathAt(parse->parser, *parse->data, root->row, offset, fault);
    }
    QModelIndex at;
    Item* item = root.get();
    for (const std::int64_t step : path) {
        // Down through the groups of an array to the element's own slice.
        while (item->Grouped()) {
            FetchNow(at);
            // Element 1,234,567 of 2,500,000 goes to group 1, then with a span of 1000 to group
            // 234 in it, and is row 567 there, reached after three slices.
            const std::int64_t span = GroupSpan(item->end - item->first);
            const auto g = static_cast<int>((step - item->first) / span);
            at = index(g, 0, at);
            item = ItemOf(at);
        }
        const std::int64_t place = item->array ? step - item->first : step;
        while (static_cast<std::int64_t>(item->children.size()) <= place && canFetchMore(at))
            FetchNow(at);
        // Where reading stopped before the wanted row, the deepest row reached is the answer.
        if (place < 0 || place >= static_cast<std::int64_t>(item->children.size()))
            break;
        at = index(static_cast<int>(place), 0, at);
        item = ItemOf(at);
    }
    return at;
}

std::vector<std::string> StructureModel::NamesOf(const QModelIndex& index) const
{
    std::vector<std::string> names;
    // Groups are on the way too, so their range names become part of the path.
    for (const Item* item = ItemOf(index); item != root.get(); item = item->parent)
        names.insert(names.begin(), item->row.name);
    return names;
}

// Reads on, slice by slice, until each name turns up; the first of equal names is taken. A group
// whose range has changed, as the last one does when the array grows, is not found, and the result
// is an invalid index.
QModelIndex StructureModel::IndexOfNames(const std::vector<std::string>& names)
{
    QModelIndex at;
    for (const std::string& name : names) {
        const Item* item = ItemOf(at);
        std::size_t r = 0;
        for (;; ++r) {
            while (r >= item->children.size() && canFetchMore(at))
                FetchNow(at);
            if (r >= item->children.size())
                return {};
            if (item->children[r]->row.name == name)
                break;
        }
        at = index(static_cast<int>(r), 0, at);
    }
    return at;
}
} // namespace tavix
