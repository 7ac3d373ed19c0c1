/*
 * Carries a change of the document's bytes over to its views: the modified state, layout,
 * scrolling and carets. The bytes must be changed before these calls, because carets are fitted to
 * the size the data has at that moment.
 */
#include "edit/ClipboardView.h"

#include <algorithm>

#include "app/BynexApp.h"
#include "doc/BynexDoc.h"
#include "edit/ModeRules.h"
#include "edit/Navigation.h"
#include "view/BynexView.h"

void MarkModified(CBynexView& view)
{
    CBynexDoc& doc = *view.GetDocument();
    doc.SetModifiedFlag();
    doc.titleDirty = 1;
}

void RecalcAfterResize(CBynexView& view)
{
    view.RecalcLayout();
    view.Repaint(-1);
    // Other views of a document that shrank keep their carets and
    // selections inside it.
    CBynexDoc& doc = *view.GetDocument();
    // Every other view is fitted with its own bytes per line, and before UpdateAllViews, so that
    // none is told of the change with its caret still past the new end.
    for (CBynexView* other : doc.Views())
        if (other != &view)
            KeepViewInside(
                other->state, EditGeometry{ other->BytesPerLine(), App().offsetLength }, doc.data.Size());
    doc.UpdateAllViews(&view);
}

void RepaintAfterChange(CBynexView& view)
{
    view.Repaint(-1);
    view.GetDocument()->UpdateAllViews(&view);
}

void ScrollSelEndIntoView(CBynexView& view)
{
    const ViewRefresh refresh
        = ScrollToSelEnd(view.state, EditGeometry{ view.BytesPerLine(), App().offsetLength });
    if (refresh.vScroll)
        view.UpdateVScrollPos();
    if (refresh.vScroll || !refresh.Actions().empty())
        view.Repaint(-1);
}

std::int32_t CaretInsideData(CBynexView& view)
{
    // Held by reference, so the clamp corrects the view's own caret too: 12 in 10 bytes becomes
    // 10.
    std::int32_t& caret = view.state.layout.caretOffset;
    caret = std::clamp(caret, 0, view.GetDocument()->data.Size());
    return caret;
}
