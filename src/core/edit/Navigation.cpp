/*
 * Moves the caret for navigation keys and offset jumps, scrolls the view to follow it, and gathers
 * the needed refreshes in a ViewRefresh. NavigateKey first settles the selection, then Nav::Move
 * picks the rule for the key. Nav works directly on the view's layout, so its line and column
 * helpers reflect each change at once; code that needs the old line must read it before moving.
 * Offsets run from 0 to `size`, the position after the last byte.
 */
#include "core/edit/Navigation.h"

#include <algorithm>

#include "core/edit/KeySelection.h"

namespace tavix {
namespace {

using Step = ViewRefresh::Step;

// The movement of one key on the view state; `r` collects what to refresh.
struct Nav {
    ViewState& view;
    LayoutState& l;
    const EditGeometry& g;
    std::int64_t size;
    ViewRefresh r;

    std::int32_t bpl() const { return g.bytesPerLine; }
    std::int64_t Line() const { return g.CaretLine(l); }
    std::int32_t Column() const { return g.CaretColumn(l, view.edit.editColumn); }
    bool LineVisible() const { return Line() >= l.topLine && Line() <= l.topLine + l.visibleLines - 1; }
    bool ColumnVisible() const
    {
        return Column() >= l.firstColumn && Column() <= l.firstColumn + l.visibleColumns - 1;
    }
    void SetFirstColumn(std::int32_t c)
    {
        l.firstColumn = c;
        r.hScroll = true;
    }
    void SetTopLine(std::int64_t t)
    {
        l.topLine = t;
        r.vScroll = true;
    }
    // The top line that shows the caret's line as the last whole line.
    std::int64_t TopShowingAtBottom() const { return std::max<std::int64_t>(0, Line() - l.visibleLines + 1); }

    void HomeEndScroll()
    {
        if (!LineVisible()) {
            SetTopLine(std::max<std::int64_t>(0, Line() - l.visibleLines / 2));
            r.Repaint(-1);
        }
    }

    void Home()
    {
        l.caretOffset = Line() * bpl();
        l.caretNibble = 0;
        // Column() already reflects the new offset here, so this asks whether the start of the
        // line is scrolled off to the left.
        if (Column() < l.firstColumn) {
            SetFirstColumn(Column());
            r.Repaint(-1);
        } else {
            r.Repaint(Line());
        }
        HomeEndScroll();
    }

    void End()
    {
        const std::int64_t lineEnd = (Line() + 1) * bpl() - 1;
        // At 16 bytes per line, offset 20 goes to 31, or to 25 when the data holds just 25 bytes.
        l.caretOffset = std::min<std::int64_t>(lineEnd, size);
        l.caretNibble = 1;
        if (Column() > l.firstColumn + l.visibleColumns - 1) {
            // Makes the caret's column the last visible one: column 60 in a 40-column window gives
            // first column 21.
            SetFirstColumn(Column() - l.visibleColumns + 1);
            r.Repaint(-1);
        } else {
            r.Repaint(Line());
        }
        HomeEndScroll();
    }

    // The caret to the high digit of `target`, anywhere in the data.
    void Jump(std::int64_t target)
    {
        // Read before the caret moves, so that the line it leaves can be repainted as well.
        const std::int64_t lineLeft = Line();
        l.caretOffset = target;
        l.caretNibble = 0;
        FinishSideways(false, true, lineLeft);
        HomeEndScroll();
    }

    // Shift+End: the position after the line's last byte, which is the
    // start of the next line; a line brought in from below shows at the
    // bottom.
    void SelectToLineEnd()
    {
        // From offset 20 at 16 bytes per line this is 32, so the extent takes in byte 31. No
        // repaint is requested, because the Shift path of NavigateKey repaints the full view.
        const std::int64_t next = (Line() + 1) * bpl();
        l.caretOffset = std::min<std::int64_t>(next, size);
        l.caretNibble = 0;
        if (!ColumnVisible())
            SetFirstColumn(Column() < l.firstColumn ? Column() : Column() - l.visibleColumns + 1);
        if (!LineVisible())
            SetTopLine(TopShowingAtBottom());
    }

    // Common end of Left and Right: scroll sideways when the caret's column
    // left the window, else repaint the full view after a vertical scroll,
    // else just the line the caret left (when it changed lines) and its own.
    void FinishSideways(bool scrolled, bool changedLine, std::int64_t lineLeft)
    {
        const std::int32_t c = Column();
        if (c < l.firstColumn) {
            SetFirstColumn(c);
            r.Repaint(-1);
        } else if (c > l.firstColumn + l.visibleColumns - 1) {
            SetFirstColumn(c - l.visibleColumns + 1);
            r.Repaint(-1);
        } else if (scrolled) {
            r.Repaint(-1);
        } else {
            // Line -1 would repaint every line: at offset 0 no line was left.
            if (changedLine && lineLeft >= 0)
                r.Repaint(lineLeft);
            r.Repaint(Line());
        }
    }

    // `wholeByte` moves from byte to byte in the hex column too.
    void Left(bool wholeByte)
    {
        // In the hex column one press moves one digit: from the high digit of byte 5 to the low
        // digit of byte 4. At offset 0 on the high digit nothing moves.
        if (view.edit.editColumn == 0 && !wholeByte) {
            if (l.caretNibble == 1) {
                l.caretNibble = 0;
            } else if (l.caretOffset > 0) {
                --l.caretOffset;
                l.caretNibble = 1;
            }
        } else if (l.caretOffset > 0) {
            --l.caretOffset;
        }
        bool scrolled = false;
        if (!LineVisible()) {
            SetTopLine(Line());
            scrolled = true;
        }
        FinishSideways(scrolled, l.caretOffset % bpl() == bpl() - 1, Line() + 1);
    }

    void Right(bool wholeByte)
    {
        if (view.edit.editColumn == 0 && !wholeByte) {
            if (l.caretNibble == 0) {
                l.caretNibble = 1;
            } else if (l.caretOffset < size) {
                ++l.caretOffset;
                l.caretNibble = 0;
            }
        } else if (l.caretOffset < size) {
            ++l.caretOffset;
        }
        bool scrolled = false;
        if (!LineVisible()) {
            SetTopLine(TopShowingAtBottom());
            scrolled = true;
        }
        FinishSideways(scrolled, l.caretOffset % bpl() == 0, Line() - 1);
    }

    // Shared end of Up and Down when the caret's column is out of sight.
    void ShowColumnAndLine(bool newTop, std::int64_t top)
    {
        // The hidden column becomes the leftmost one, and the full repaint covers a vertical
        // scroll too.
        SetFirstColumn(Column());
        if (newTop)
            SetTopLine(top);
        r.Repaint(-1);
    }

    void Up()
    {
        // On the first line the caret stays where it is, but the refresh below still runs.
        if (l.caretOffset >= bpl())
            l.caretOffset -= bpl();
        const bool newTop = !LineVisible();
        if (!ColumnVisible()) {
            ShowColumnAndLine(newTop, Line());
        } else if (!newTop) {
            r.Repaint(Line() + 1);
            r.Repaint(Line());
        } else if (Line() == l.topLine - 1) {
            SetTopLine(Line());
            r.Add({ Step::ScrollDown, 0 });
            r.Repaint(Line() + 1);
            r.Repaint(Line());
        } else {
            SetTopLine(Line());
            r.Repaint(-1);
        }
    }

    void Down()
    {
        // The move needs the same column to exist below: with 40 bytes at 16 per line, offset 20
        // goes to 36, but 30 stays because 46 is past the end.
        if (l.caretOffset + bpl() <= size)
            l.caretOffset += bpl();
        const bool newTop = !LineVisible();
        if (!ColumnVisible()) {
            ShowColumnAndLine(newTop, TopShowingAtBottom());
        } else if (!newTop) {
            if (Line() > 0) // on the first line there is no line above to repaint
                r.Repaint(Line() - 1);
            r.Repaint(Line());
        } else if (Line() == l.topLine + l.visibleLines) {
            SetTopLine(TopShowingAtBottom());
            r.Add({ Step::ScrollUp, 0 });
            r.Repaint(Line() - 1);
            r.Repaint(Line());
            // The caret's line is now the last whole line, so this is the line just below it.
            r.Repaint(Line() + 1);
            r.Add({ Step::DrawMarker, 0 });
        } else {
            SetTopLine(TopShowingAtBottom());
            r.Repaint(-1);
        }
    }

    void PageUp()
    {
        if (Line() >= l.visibleLines) {
            l.caretOffset -= l.visibleLines * bpl();
            l.topLine -= l.visibleLines;
            if (l.topLine < 0)
                l.topLine = Line();
        } else {
            l.topLine = 0;
            l.caretOffset %= bpl();
        }
        if (!LineVisible())
            l.topLine = Line();
        r.vScroll = true;
        r.Repaint(-1);
    }

    void Move(int key, NavigationMods mods)
    {
        switch (key) {
        case VK_HOME:
            // Ctrl is tested before Shift, so Ctrl+Shift+End runs to the end of the data rather
            // than of the line.
            if (mods.ctrl)
                Jump(0);
            else
                Home();
            break;
        case VK_END:
            if (mods.ctrl)
                Jump(size);
            else if (mods.shift)
                SelectToLineEnd();
            else
                End();
            break;
        // With Shift the step is a whole byte, since a selection has no half bytes.
        case VK_LEFT: Left(mods.shift); break;
        case VK_RIGHT: Right(mods.shift); break;
        case VK_UP: Up(); break;
        case VK_DOWN: Down(); break;
        case VK_PRIOR: PageUp(); break;
        case VK_NEXT: PageDown(); break;
        default: break;
        }
    }

    void PageDown()
    {
        const std::int64_t moved = l.caretOffset + std::int64_t{ l.visibleLines } * bpl();
        if (moved > size) {
            // With 40 bytes at 16 per line the last line starts at 32. A caret at place 14 would
            // land on 46 and is cut to 40.
            const std::int64_t lastLineStart = size / bpl() * bpl();
            l.caretOffset = std::min<std::int64_t>(lastLineStart + moved % bpl(), size);
            l.topLine = Line();
            // Cutting the offset to `size` can change the caret's column, so the sideways scroll
            // is checked too.
            r.Append(ScrollToCaretColumn(view, g));
        } else {
            l.caretOffset = moved;
            l.topLine += l.visibleLines;
            if (l.topLine > l.lineCount - 1)
                l.topLine = Line();
        }
        if (!LineVisible())
            l.topLine = TopShowingAtBottom();
        r.vScroll = true;
        r.Repaint(-1);
    }
};

} // namespace

bool IsNavigationKey(int key)
{
    // The Windows codes from VK_PRIOR to VK_DOWN are contiguous and cover just the paging, End,
    // Home and arrow keys.
    return key >= VK_PRIOR && key <= VK_DOWN;
}

ViewRefresh NavigateKey(
    ViewState& view, const EditGeometry& geometry, std::int64_t size, int key, NavigationMods mods)
{
    Nav nav{ view, view.layout, geometry, size, {} };
    LayoutState& l = view.layout;
    if (l.caretOffset < 0 || !IsNavigationKey(key))
        return nav.r;
    // Another view may have shortened the data under this caret.
    l.caretOffset = std::min(l.caretOffset, size);
    if (mods.shift) {
        // The caret stands before a byte while it extends; every line the
        // selection crossed is repainted.
        SelectionExtent extent = ExtentOf(view, size);
        // The key moves the selection's moving end, where the caret need not stand after a mouse
        // selection.
        l.caretOffset = extent.moving;
        l.caretNibble = 0;
        nav.Move(key, mods);
        l.caretNibble = 0;
        extent.moving = l.caretOffset;
        // From caret 5, Shift+Right gives positions 5 and 6 and selects byte 5; Shift+Left then
        // brings both to 5 and the selection ends.
        SelectExtent(view.selection, extent);
        // The line repaints and scroll steps gathered by the move are dropped for one full
        // repaint; just the scroll flags carry over.
        ViewRefresh r;
        r.vScroll = nav.r.vScroll;
        r.hScroll = nav.r.hScroll;
        r.Repaint(-1);
        return r;
    }
    if (view.selection.selectionActive) {
        // The caret already stands at the moving end of a selection it made.
        if (!CaretEndsKeySelection(view, size))
            l.caretOffset = std::clamp<std::int64_t>(view.selection.selEnd, 0, size);
        // Cleared after the check above, which needs the selection still active and its key anchor
        // in place.
        view.selection.selectionActive = false;
        nav.r.vScroll = true;
        nav.r.Repaint(-1);
    }
    view.selection.keyAnchor = -1;
    nav.Move(key, mods);
    return nav.r;
}

ViewRefresh GoToOffset(ViewState& view, const EditGeometry& geometry, std::int64_t size, std::int64_t offset)
{
    Nav nav{ view, view.layout, geometry, size, {} };
    // Jump derives the line to repaint from the old caret, so that offset is brought inside the
    // data first.
    view.layout.caretOffset = std::clamp<std::int64_t>(view.layout.caretOffset, 0, size);
    if (view.selection.selectionActive) {
        view.selection.selectionActive = false;
        nav.r.Repaint(-1);
    }
    view.selection.keyAnchor = -1;
    nav.Jump(std::clamp<std::int64_t>(offset, 0, size));
    return nav.r;
}

ViewRefresh ScrollToCaretColumn(ViewState& view, const EditGeometry& geometry)
{
    ViewRefresh r;
    LayoutState& l = view.layout;
    const std::int32_t c = geometry.CaretColumn(l, view.edit.editColumn);
    // Scrolls just far enough to show the caret's column. The scroll flag is set even if nothing
    // moved, and repainting is left to the caller.
    if (c >= l.firstColumn + l.visibleColumns)
        l.firstColumn = c - l.visibleColumns + 1;
    else if (c < l.firstColumn)
        l.firstColumn = c;
    r.hScroll = true;
    return r;
}

ViewRefresh ScrollToSelEnd(ViewState& view, const EditGeometry& geometry)
{
    ViewRefresh r;
    if (!view.selection.selectionActive)
        return r;
    LayoutState& l = view.layout;
    // Follows the moving end, not the start. A line above the window becomes the top, one below
    // becomes the last whole line, and a visible one leaves the top unchanged.
    const std::int64_t line = view.selection.selEnd / geometry.bytesPerLine;
    if (line < l.topLine)
        l.topLine = line;
    else if (line > l.topLine + l.visibleLines - 1)
        l.topLine = std::max<std::int64_t>(0, line - l.visibleLines + 1);
    r.vScroll = true;
    return r;
}
} // namespace tavix
