#include "edit/ClipboardView.h"

#include <algorithm>

#include "app/BynexApp.h"
#include "doc/BynexDoc.h"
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
    view.GetDocument()->UpdateAllViews(&view);
}

void RepaintAfterChange(CBynexView& view)
{
    view.Repaint(-1);
    view.GetDocument()->UpdateAllViews(&view);
}

void ScrollSelEndIntoView(CBynexView& view)
{
    const ViewRefresh refresh
        = ScrollToSelEnd(view.state, EditGeometry{view.BytesPerLine(), App().offsetLength});
    if (refresh.vScroll)
        view.UpdateVScrollPos();
    if (refresh.vScroll || !refresh.Actions().empty())
        view.Repaint(-1);
}

std::int32_t CaretInsideData(CBynexView& view)
{
    std::int32_t& caret = view.state.layout.caretOffset;
    caret = std::clamp(caret, 0, view.GetDocument()->data.Size());
    return caret;
}
