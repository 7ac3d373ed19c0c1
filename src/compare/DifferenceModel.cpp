/*
 * Presents the differences of a compare session as a read-only table that grows while the compare
 * runs. The view is told of `shown_` rows, a count that changes only between the begin and end
 * calls in the two signal handlers: one replaces the table, the other appends to it. Cells are
 * read from the session's list on demand and never copied here, so the session must outlive the
 * model's use.
 */
#include "compare/DifferenceModel.h"

#include <algorithm>
#include <climits>

#include "compare/CompareSession.h"
#include "core/res/StringTable.h"
#include "platform/Text.h"

namespace tavix {
namespace {
// A view's rows are counted in an int: a list beyond that shows its first
// INT_MAX differences.
int RowsOf(const CompareSession& session)
{
    return static_cast<int>(std::min<std::int64_t>(session.List().Count(), INT_MAX));
}
} // namespace

DifferenceModel::DifferenceModel(const CompareSession& session, QObject* parent)
    : QAbstractTableModel(parent)
    , session_(session)
{
    connect(&session, &CompareSession::listReset, this, [this] {
        beginResetModel();
        shown_ = RowsOf(session_);
        endResetModel();
    });
    connect(&session, &CompareSession::progressed, this, [this] {
        const int rows = RowsOf(session_);
        // Progress without new rows must stop here, because an insertion needs at least one row.
        // Going from 100 to 250 rows announces rows 100 to 249.
        if (rows <= shown_)
            return;
        beginInsertRows({}, shown_, rows - 1);
        shown_ = rows;
        endInsertRows();
    });
}

int DifferenceModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : shown_;
}

int DifferenceModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 5;
}

QVariant DifferenceModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || index.row() >= shown_)
        return {};
    const Difference& d = session_.List().At(index.row());
    // Upper-case hexadecimal without a prefix, so 255 reads "FF".
    const auto hex = [](std::int64_t n) { return QString::number(n, 16).toUpper(); };
    switch (index.column()) {
    case 0: return hex(d.offsetA);
    case 1: return hex(d.lengthA);
    case 2: return hex(d.offsetB);
    case 3: return hex(d.lengthB);
    // The fifth column leaves this switch and takes its text from the kind below.
    default: break;
    }
    switch (KindOf(d)) {
    case DifferenceKind::Changed: return Text(IDS_COMPARE_CHANGED);
    case DifferenceKind::Inserted: return Text(IDS_COMPARE_INSERTED);
    case DifferenceKind::Removed: return Text(IDS_COMPARE_REMOVED);
    }
    return {};
}

QVariant DifferenceModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const int ids[] = { IDS_COMPARE_COLUMN_OFFSET_A, IDS_COMPARE_COLUMN_LENGTH_A,
        IDS_COMPARE_COLUMN_OFFSET_B, IDS_COMPARE_COLUMN_LENGTH_B, IDS_COMPARE_COLUMN_KIND };
    return section >= 0 && section < 5 ? Text(ids[section]) : QVariant();
}
} // namespace tavix
