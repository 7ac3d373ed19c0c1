#pragma once

#include <QAbstractTableModel>

namespace tavix {
class CompareSession;

// The differences of a session as rows of a table, read from its list as
// they are shown: ten million rows cost no more than ten.
class DifferenceModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DifferenceModel(const CompareSession& session, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const CompareSession& session_;
    int shown_ = 0;
};
} // namespace tavix
