#include <algorithm>
#include <utility>

#include "core/edit/ModeRules.h"
#include "doc/BynexDoc.h"
#include "view/BynexView.h"

using namespace tavix;

// The operations commands change the view with, and how the view shows what
// a rule changed: each decides what to lay out, paint and tell the status
// line.

std::int64_t CBynexView::CaretInsideData()
{
    std::int64_t& caret = state.layout.caretOffset;
    const std::int64_t inside = std::clamp<std::int64_t>(caret, 0, DocSize());
    if (inside != caret) {
        caret = inside;
        Repaint(-1);
    }
    return caret;
}

void CBynexView::SelectRange(std::int64_t start, std::int64_t end)
{
    Apply([&](ViewState& s) { return SelectBytes(s, Geometry(), DocSize(), start, end); });
}

void CBynexView::ShowCaretAt(std::int64_t offset)
{
    state.layout.caretOffset = offset;
    RecalcLayout();
    UpdateVScrollPos();
}

void CBynexView::Restore(const ViewState& before)
{
    state = before;
    UpdateVScrollPos();
    Repaint(-1);
}

void CBynexView::SetInsertMode(bool on)
{
    state.edit.insertMode = on;
    UpdateStatus();
}

const BookmarkList& CBynexView::Bookmarks() const
{
    return document->Marks().Bookmarks();
}

void CBynexView::ChangeBookmarks(const std::function<bool(BookmarkList&)>& change)
{
    document->ChangeMarks([&](DocMarks& marks) { return marks.ChangeBookmarks(change); });
}

void CBynexView::ScrollToLine(std::int64_t line)
{
    if (DocSize() == 0)
        return;
    ScrollTopTo(state.layout, line, DocSize(), BytesPerLine());
    UpdateVScrollPos();
    Repaint(-1);
}

void CBynexView::SetSideStrip(QWidget* strip)
{
    sideStrip = strip;
    RecalcLayout();
}

void CBynexView::ShowFromStart()
{
    ResetViewAfterRevert(state);
    RecalcLayout();
}

namespace {
// Whether a refresh paints `line` again (or every line).
bool Paints(const ViewRefresh& refresh, std::int64_t line)
{
    for (const ViewRefresh::Action& a : refresh.Actions())
        if (a.step == ViewRefresh::Step::Repaint && (a.line == -1 || a.line == line))
            return true;
    return false;
}
} // namespace

void CBynexView::Show(const ViewRefresh& refresh)
{
    const ChangedBytes bytes = std::exchange(changed, {});
    if (refresh.vScroll)
        UpdateVScrollPos();
    if (refresh.hScroll)
        UpdateHScrollPos();
    // A new size lays the view out again, which paints every line.
    if (bytes.sizeChanged) {
        RecalcLayout();
        return;
    }
    bool painted = false;
    // Changed lines the refresh does not paint again go first, as the
    // change signal paints them.
    if (bytes.any) {
        if (bytes.firstLine != bytes.lastLine)
            PaintLine(-1);
        else if (!Paints(refresh, bytes.firstLine))
            PaintLine(bytes.firstLine);
        painted = true;
    }
    const LayoutState& l = state.layout;
    const QRect text(QPoint(2, 2), QPoint(l.clientWidth - 3, l.clientHeight - 3));
    for (const ViewRefresh::Action& a : refresh.Actions()) {
        switch (a.step) {
        case ViewRefresh::Step::Repaint: PaintLine(a.line); break;
        case ViewRefresh::Step::ScrollDown: scroll(0, l.lineHeight, text); break;
        case ViewRefresh::Step::ScrollUp: scroll(0, -l.lineHeight, text); break;
        // Every line is painted with its marker cell, so the caret's line
        // alone brings the marker back after a pixel scroll.
        case ViewRefresh::Step::DrawMarker: PaintLine(l.caretOffset / BytesPerLine()); break;
        }
        painted = true;
    }
    if (painted) {
        PlaceCaret();
        UpdateStatus();
    }
}

void CBynexView::Show(const EntryResult& r)
{
    // A keystroke that ends with a message changed nothing and asks for nothing.
    if (r.recalcLayout) {
        changed = {};
        RecalcLayout();
        return;
    }
    Show(r.refresh);
}

void CBynexView::Show(const MouseResult& r)
{
    if (r.released)
        setCursor(Qt::ArrowCursor);
    if (r.dragging && cursor().shape() != Qt::IBeamCursor)
        setCursor(Qt::IBeamCursor);
    if (r.startTimer && !scrollTimerId)
        scrollTimerId = startTimer(10);
    if (r.stopTimer && scrollTimerId) {
        killTimer(scrollTimerId);
        scrollTimerId = 0;
    }
    if (r.vScroll)
        UpdateVScrollPos();
    if (r.repaint)
        Repaint(-1);
}
