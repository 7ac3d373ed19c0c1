#pragma once

#include <QAbstractItemModel>

#include <memory>

#include "app/StructureParse.h"

namespace tavix {
// The tree of one parse, as a tree view shows it: name, offset, size, type
// and value of each row. The rows below an object or an array are read when
// the view first asks for them, a slice of an array at a time.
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

signals:
    // Reading rows stopped at a fault of the data.
    void faultFound(const QString& text);
    // A value typed into the row at `index`.
    void valueEntered(const QModelIndex& index, const QString& text);

private:
    struct Item;
    Item* ItemOf(const QModelIndex& index) const;

    std::shared_ptr<StructureParse> parse;
    std::unique_ptr<Item> root;
};
} // namespace tavix
