/*
 * Keeps the prompt pane in step with the caret: a view's statusUpdated signal runs Update, which
 * looks up the marks at the caret and shows the first range's text.
 */
#include "app/MarkPrompt.h"

#include "app/MainFrame.h"
#include "core/res/StringTable.h"
#include "doc/BynexDoc.h"
#include "platform/Text.h"
#include "view/BynexView.h"

namespace tavix {
MarkPrompt::MarkPrompt(CMainFrame* frame)
    : QObject(frame)
    , frame(frame)
{
}

void MarkPrompt::SetView(CBynexView* next)
{
    if (next == view)
        return;
    // Without this the previous view would go on calling Update alongside the new one.
    disconnect(viewConnection);
    view = next;
    if (view)
        viewConnection = connect(view, &CBynexView::statusUpdated, this, &MarkPrompt::Update);
    Update();
}

void MarkPrompt::Update()
{
    const std::vector<MarkedRange> at = view
        ? view->GetDocument()->Marks().RangesAt(view->State().layout.caretOffset)
        : std::vector<MarkedRange>{};
    if (!at.empty()) {
        const RangeInfo& info = at.front().info;
        const QString name = QString::fromStdString(info.name);
        frame->SetPrompt(
            info.note.empty() ? name : Text(IDS_MARK_PROMPT).arg(name, QString::fromStdString(info.note)));
        showing = true;
    } else if (showing) {
        // Reached only if this object's text is showing, so other prompts are left alone.
        frame->SetPrompt(Text(IDS_IDLE_PROMPT));
        showing = false;
    }
}
} // namespace tavix
