#pragma once

#include <QAbstractItemModel>

#include <memory>

#include "app/StructureParse.h"

namespace tavix {
// The tree of one parse, as a tree view shows it: name, offset, size, type
// and value of each row. The rows below an object or an array are read on a
// worker when the view first asks for them, a slice of an array at a time,
// and come in when they are read.
class StructureModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Column { Name, Offset, Size, Type, Value, ColumnCount };

    explicit StructureModel(std::shared_ptr<StructureParse> parse, QObject* parent = nullptr);
    ~StructureModel() override;

    // The bytes of the row at `index` in the parsed data; offset -1 when it
    // has none there.
    const StructureRow* Row(const QModelIndex& index) const;
    // The row of the innermost field whose bytes hold `offset`, read as far
    // as the way to it needs; invalid when no field holds it.
    QModelIndex IndexAt(std::int64_t offset);
    // The names of the rows on the way from the top to `index`.
    std::vector<std::string> NamesOf(const QModelIndex& index) const;
    // The row reached from the top through rows of these names, read as far
    // as the way needs; invalid when the tree has no such row.
    QModelIndex IndexOfNames(const std::vector<std::string>& names);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Writing a value asks for it to be written (see valueEntered): the
    // document changes, and a parse of it shows the value.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    // Rows below `parent` are being read on a worker.
    bool Fetching(const QModelIndex& parent) const;

signals:
    // Reading rows stopped at a fault of the data.
    void faultFound(const QString& text);
    // A value typed into the row at `index`.
    void valueEntered(const QModelIndex& index, const QString& text);

private:
    struct Item;
    Item* ItemOf(const QModelIndex& index) const;
    // Reads the next rows below `parent` here and now (the groups of a large
    // array cost no parse).
    void FetchNow(const QModelIndex& parent);
    // The rows to read next below an item: `count` elements of the array of
    // `of` from `first`, or all the rows of an object.
    struct Slice {
        StructureRow of;
        std::int64_t first = 0;
        std::int64_t count = 0;
    };
    Slice NextSlice(const Item& item) const;
    static std::vector<StructureRow> ReadRows(
        StructureParse& parse, const Slice& slice, std::optional<StructureFault>& fault);
    void AddRows(const QModelIndex& parent, std::vector<StructureRow> rows,
        const std::optional<StructureFault>& fault);

    std::shared_ptr<StructureParse> parse;
    std::unique_ptr<Item> root;
};
} // namespace tavix
