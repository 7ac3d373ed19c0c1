#pragma once

#include <QColor>
#include <QFont>
#include <QLine>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/app/SettingsRecord.h"
#include "core/base/ByteBuffer.h"
#include "core/bookmarks/BookmarkList.h"
#include "core/edit/DataEntry.h"
#include "core/edit/EditGeometry.h"
#include "core/edit/MouseSelection.h"
#include "core/edit/ViewRefresh.h"
#include "core/platform/CommandTarget.h"
#include "core/view/Highlights.h"
#include "core/view/ViewLayout.h"
#include "core/view/ViewState.h"
#include "view/CellPainter.h"

class CBynexDoc;
class QPainter;
class QScrollBar;
class CBynexView;

namespace tavix {
struct DocChange;
struct CPrintInfo;
struct LineFormat;
class StatusWindow;
class ViewAnnouncer;
struct ViewTestAccess;

// The view's place on the command route: the tables of the subsystems that
// handle view commands, tried in order. Whoever makes a view hands it one.
using ViewCommandTable = std::vector<const CommandMap<CBynexView>*>;
} // namespace tavix

// The hex view of one document window: offset, hex and character columns,
// with its own status line and scroll bars. It reads the settings it is
// given at the moment it needs them and never writes them: what it asks of
// the application it signals.
//
// Commands read the view's state and change it through the operations
// below (view/ViewOperations.cpp); each operation, like a change of the
// document's bytes, decides itself what to lay out, repaint and show on the
// status line.
class CBynexView : public QWidget, public tavix::CommandTarget {
    Q_OBJECT
public:
    CBynexView(CBynexDoc* document, const tavix::SettingsRecord& settings,
        const tavix::ViewCommandTable& commands, QWidget* parent = nullptr);
    ~CBynexView() override;

    CBynexDoc* GetDocument() const { return document; }
    const tavix::SettingsRecord& Settings() const { return settings; }

    // What a command reads: the layout, caret, selection and modes.
    const tavix::ViewState& State() const { return state; }
    // The column geometry of the present layout, for the editing rules.
    tavix::EditGeometry Geometry() const { return { BytesPerLine(), OffsetLength() }; }
    // The document's bookmarks, which every window of it shows.
    const tavix::BookmarkList& Bookmarks() const;

    // Runs `rule` on the view's state and shows what the ViewRefresh,
    // EntryResult or MouseResult it returns asks for: the rules of core/edit/
    // (keys, typing, the mouse, selection) are such rules. Bytes this view
    // changes inside the rule are shown with it, so that one keystroke
    // paints each line once.
    template <class Rule> void Apply(Rule&& rule)
    {
        ++changing;
        const auto result = rule(state);
        --changing;
        Show(result);
    }
    // Makes start .. end (inclusive, either order) the selection, cut to the
    // data, and brings the line of its moving end into view.
    void SelectRange(std::int64_t start, std::int64_t end);
    // Puts the caret on `offset` and lays the view out, which brings it into
    // view; the selection and the digit stay.
    void ShowCaretAt(std::int64_t offset);
    // Puts back a state read before (a cancelled command) and shows it.
    void Restore(const tavix::ViewState& before);
    // Insert or overwrite; only the status line changes.
    void SetInsertMode(bool on);
    // Runs `change` on the document's bookmarks; its windows repaint the
    // markers when it returns true.
    void ChangeBookmarks(const std::function<bool(tavix::BookmarkList&)>& change);
    // After the document was loaded again: the top left, caret on offset 0,
    // no selection; the column, the mode and the bookmarks stay.
    void ShowFromStart();

    // Scrolls so that line `line` is at the top, as a thumb dragged there
    // does; the caret and the selection stay.
    void ScrollToLine(std::int64_t line);
    // Places `strip`, a child of the view, between the text and the
    // vertical scroll bar, as wide as its size hint while it is shown; null
    // takes it away. The view lays itself out again.
    void SetSideStrip(QWidget* strip);

    // Applies a scroll code as the scroll bars do. `position` is the thumb's
    // tracking position for ScrollCode::ThumbTrack.
    void OnVScroll(tavix::ScrollCode code, std::int32_t position = 0);
    void OnHScroll(tavix::ScrollCode code, std::int32_t position = 0);

    // Draws the data area clipped to `area` (view pixels) on any device:
    // the screen paint and printed pages both come here.
    void OnDraw(QPainter& p, const QRect& area);
    void OnDraw(QPainter& p) { OnDraw(p, QRect(0, 0, state.layout.clientWidth, state.layout.clientHeight)); }

    // Bytes per line of this view's last layout: the setting (at least 1),
    // or those that fill the window when automatic.
    std::int32_t BytesPerLine() const { return state.layout.bytesPerLine; }
    // The offset column's width: the setting, grown where the end-of-file
    // position needs more digits than the column and its gap hold.
    std::int32_t OffsetLength() const;
    std::int64_t DocSize() const;
    // Brings a caret left past the end back to the end-of-file position,
    // shows it there, and returns it.
    std::int64_t CaretInsideData();
    // Pixel rectangle of line `line` in the text area (empty when off screen).
    QRect LineRect(std::int64_t line) const;
    // The caret's rectangle while it is shown, else an empty rectangle.
    QRect CaretRect() const;
    // The view's own window text, "[path *] - tavix"; the frame's caption is
    // separate.
    const QString& WindowText() const { return windowText; }
    // What the view tells assistive technology.
    const tavix::ViewAnnouncer& Announcer() const { return *announcer; }

    // The print loop's hooks (view/ViewPrinting.cpp): the print dialog, the
    // printer layout, one page, and the screen layout back.
    bool OnPreparePrinting(tavix::CPrintInfo& info);
    void OnBeginPrinting(QPainter& dc, tavix::CPrintInfo& info);
    void OnPrint(QPainter& dc, tavix::CPrintInfo& info);
    void OnEndPrinting(QPainter& dc, tavix::CPrintInfo& info);

    bool OnCmdMsg(int id) override;
    bool OnUpdateCmd(int id, tavix::CommandState& state) override;

signals:
    // The screen layout, with automatic bytes per line, fitted this many.
    void bytesPerLineFitted(std::int32_t bytesPerLine);
    // Ctrl with the wheel: every window's font `notches` points larger
    // (smaller when negative).
    void zoomRequested(int notches);
    // The status line was brought up to date: after every paint, layout,
    // caret move and change of the bytes or the modes.
    void statusUpdated();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Keyboard and mouse input (view/ViewEvents.cpp), handed to edit/.
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    friend struct tavix::ViewTestAccess; // the tests' look at the parts

    // Lays the view out again after the settings changed.
    void OnUpdate();
    // The document's bytes changed (its one change signal): keeps the caret
    // and selection inside, lays out again when the size changed, else
    // repaints the changed lines.
    void OnBytesChanged(const tavix::DocChange& change, QObject* origin);
    // Repaints the visible lines of begin .. end - 1, whose colours changed.
    void OnHighlightsChanged(std::int64_t begin, std::int64_t end);
    // "[path *] - tavix" from the document's path and modified state.
    void UpdateWindowText();
    // Runs Layout with the present client size.
    void RecalcLayout();
    // The full layout for a client area of width x height pixels.
    void Layout(int width, int height);
    // Paints line `line` now, or queues a paint of every line for -1, then
    // places the caret and updates the status line.
    void Repaint(std::int64_t line);
    // Paints line `line` now, or queues a paint of every line for -1.
    void PaintLine(std::int64_t line);
    // Moves the caret to the cell of caretOffset (or out of sight).
    void PlaceCaret();
    void UpdateVScrollPos();
    void UpdateHScrollPos();
    // Moves `bar` to the position of the layout, now or after a burst.
    void ShowBarPosition(QScrollBar* bar);
    // Rebuilds screenFont from the settings; false while printing.
    bool CreateScreenFont();
    // Refreshes the status line and, when the document asks, the window text;
    // then tells statusUpdated.
    void UpdateStatus();
    // What a rule run by Apply asked for, with the bytes this view changed
    // meanwhile.
    void Show(const tavix::ViewRefresh& refresh);
    void Show(const tavix::EntryResult& result);
    void Show(const tavix::MouseResult& result);

    void OnScrollBarAction(QScrollBar* bar, int action);
    void DrawLine(QPainter& p, std::int64_t line, const tavix::LineFormat& format);
    void DrawMarker(QPainter& p, std::int64_t line, int y, const char* text, std::int32_t hexStart,
        std::int32_t charStart);
    void DrawFrame(QPainter& p);
    void DrawAllocationError(QPainter& p);

    CBynexDoc* document;
    const tavix::SettingsRecord& settings;
    const tavix::ViewCommandTable& commands;

    tavix::ViewState state;
    // While Apply runs a rule: the bytes this view changed, shown after it.
    int changing = 0;
    struct ChangedBytes {
        bool any = false;
        bool sizeChanged = false;
        std::int64_t firstLine = 0;
        std::int64_t lastLine = 0;
    } changed;

    ByteBuffer lineBuffer{ 1 }; // text of one display line
    QFont screenFont; // the font OnDraw uses; printing swaps its own in
    std::optional<QFont> printFont;
    bool printing = false; // during a print job: the screen font is kept
    tavix::LayoutState savedLayout; // the screen layout while printing
    QColor paintTextColor, paintBackColor, paintSelBackColor, paintSelTextColor;

    int scrollTimerId = 0; // the drag auto-scroll timer, 0 while stopped
    tavix::StatusWindow* statusBar = nullptr;
    tavix::ViewAnnouncer* announcer = nullptr;
    QScrollBar* hScrollBar = nullptr;
    QScrollBar* vScrollBar = nullptr;
    QTimer barTimer; // moves the bars in pendingBars once a burst is handled
    std::vector<QScrollBar*> pendingBars;
    QPointer<QWidget> sideStrip; // beside the vertical bar, when a feature gives one
    tavix::CellPainter cells;
    std::vector<QRect> gridLines;
    std::vector<tavix::HighlightCell> lineCells; // the highlight layer's colours of the line being drawn
    struct CellColors {
        QColor back;
        QColor text;
        bool operator==(const CellColors&) const = default;
    };
    std::vector<CellColors> lineColors; // each byte's colours as the line being drawn shows them
    int paintAscent = 0;
    QString windowText;

    // The caret the view draws itself: shown only with focus, blinking.
    bool caretCreated = false;
    bool caretBlinkOn = true;
    tavix::CaretPoint caretPoint{ 0, 0, false };
    QTimer caretTimer;
    int wheelRemainder = 0;
    bool inBarMenu = false; // a scroll bar's own context menu is open
};
