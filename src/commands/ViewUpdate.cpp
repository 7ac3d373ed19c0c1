/*
 * Runs the view steps a command has flagged, with the layout first because scrolling works with
 * the view's bytes per line.
 */
#include "commands/ViewUpdate.h"

#include "app/BynexApp.h"
#include "doc/BynexDoc.h"
#include "edit/Navigation.h"
#include "view/BynexView.h"

void ApplyViewUpdate(CBynexView& view, const ViewUpdate& update)
{
    if (update.recalcLayout)
        view.RecalcLayout();
    if (update.scrollToSelEnd) {
        const ViewRefresh refresh = ScrollToSelEnd(view.state, { view.BytesPerLine(), App().offsetLength });
        // Each scroll thumb is updated only when ScrollToSelEnd reports a change in its direction.
        if (refresh.vScroll)
            view.UpdateVScrollPos();
        if (refresh.hScroll)
            view.UpdateHScrollPos();
    }
    if (update.updateVScrollPos)
        view.UpdateVScrollPos();
    if (update.repaintAll)
        view.Repaint(-1);
    if (update.otherViews)
        view.GetDocument()->UpdateAllViews(&view);
}
