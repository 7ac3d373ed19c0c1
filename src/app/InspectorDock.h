#pragma once

#include <QDockWidget>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <array>

#include "core/commands/InspectorValues.h"

class CBynexView;
class QComboBox;
class QLabel;
class QLineEdit;

namespace tavix {
// The data inspector beside the window area: what the bytes at the caret of
// one view read as, row by row, in the byte order chosen in the dock. Enter
// in a row writes the value typed there over those bytes, through the
// document's edit path.
class CInspectorDock : public QDockWidget {
    Q_OBJECT
public:
    explicit CInspectorDock(QWidget* parent = nullptr);

    // The view the dock follows; nullptr shows nothing.
    void SetView(CBynexView* view);
    CBynexView* View() const { return view; }

    // Shows the values at the view's caret now (while the dock is shown).
    void Refresh();
    // The same after a change of the view: at once, or, when the last
    // refresh is less than a frame ago, once that frame is over, so that a
    // burst of caret moves paints the dock once a frame and not once a move.
    void RefreshSoon();
    bool RefreshPending() const { return pending.isActive(); }
    // Writes the value of the row over the bytes at the caret, or says why not.
    void Commit(InspectorRow row);

    QLineEdit* Field(InspectorRow row) const { return fields[static_cast<int>(row)]; }
    QComboBox* byteOrder = nullptr; // 0 little-endian, 1 big-endian
    QLabel* offsetLine = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<CBynexView> view;
    QMetaObject::Connection viewConnection;
    QTimer pending;
    QElapsedTimer sinceRefresh;
    std::array<QLineEdit*, kInspectorRowCount> fields{};
};
} // namespace tavix
