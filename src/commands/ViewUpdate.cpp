#include "commands/ViewUpdate.h"

#include "doc/BynexDoc.h"
#include "view/BynexView.h"

void ApplyViewUpdate(CBynexView& view, const ViewUpdate& update)
{
    if (update.recalcLayout || update.scrollToSelEnd || update.updateVScrollPos || update.repaintAll)
        view.OnUpdate();
    if (update.otherViews)
        view.GetDocument()->UpdateAllViews(&view);
}
