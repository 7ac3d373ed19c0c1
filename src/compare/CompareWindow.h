#pragma once

#include <QWidget>

#include <cstdint>

class CBynexDoc;
class CBynexView;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;
class QTimer;

namespace tavix {
class CompareSession;
class DifferenceModel;
struct ViewTestAccess;

// The compare window: documents A and B side by side in two views that
// scroll together, their differences coloured and listed below, with the
// mode, stepping (F6, Shift+F6), copying a difference to the other side,
// export and the compare's progress with Cancel. Both documents stay
// ordinary documents: typing, undo and saving work in their views as in
// any window, and the compare follows. Made with new: it deletes itself
// when it is closed, and when either document closes.
class CompareWindow : public QWidget {
    Q_OBJECT
public:
    CompareWindow(CBynexDoc* a, CBynexDoc* b, QWidget* parent = nullptr);
    ~CompareWindow() override;

    CompareSession& Session() const { return *session_; }
    CBynexView* View(bool sideB) const { return sideB ? viewB_ : viewA_; }
    // The difference shown, or -1.
    std::int64_t Current() const { return current_; }

    // F6 and Shift+F6: the next or the previous difference from the caret
    // of the view last used, shown in both.
    void Step(bool forward);
    // Shows difference `index` in both views: the selection on its bytes.
    void Show(std::int64_t index);
    // Copies the bytes of the difference shown from one side over the other
    // side's (`toB`), as one step of that document's history.
    void CopyAcross(bool toB);
    // Writes the differences as text to `path`; false when it cannot.
    bool Export(const QString& path) const;
    // The status line's text.
    QString StatusText() const;

private:
    void UpdateStatus();
    // Scrolls the other view to the bytes lined up with those of `from`.
    void Follow(CBynexView* from);

    CompareSession* session_;
    DifferenceModel* model_;
    CBynexView* viewA_;
    CBynexView* viewB_;
    CBynexView* lastUsed_;
    QComboBox* mode_;
    QProgressBar* progress_;
    QPushButton* cancel_;
    QTimer* reveal_; // shows the progress once a compare has run a while
    bool longRun_ = false;
    QTableView* table_;
    QLabel* status_;
    std::int64_t current_ = -1;
    std::int64_t shownCaret_ = -1; // the caret of lastUsed_ as Show left it
    bool following_ = false;
    bool showFirst_ = true; // until the first difference of the first compare is shown
    QMetaObject::Connection focusWatch_;
};
} // namespace tavix
