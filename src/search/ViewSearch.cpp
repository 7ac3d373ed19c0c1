#include "view/BynexView.h"

#include "doc/BynexDoc.h"
#include "platform/WaitCursor.h"
#include "search/SearchBytes.h"
#include "search/SelectionBytes.h"

// The selection operations that searching and replacing are built from.

std::int32_t CBynexView::FindFromSelection(const std::string& text, bool down, bool matchCase, bool wholeWord)
{
    WaitCursor wait;
    const ByteBuffer& data = GetDocument()->data;
    const WorkingRange range = GetWorkingRange(state.selection, state.layout.caretOffset, data.Size());
    const std::int32_t r
        = SearchBytes(data.data, data.Size(), range.lo, text.c_str(), down, matchCase, wholeWord);
    if (r != -1) {
        state.layout.caretOffset = r;
        SelectRange(r, r + static_cast<std::int32_t>(text.size()) - 1);
    }
    return r;
}

std::string CBynexView::GetSelectedText() const
{
    return SelectedBytes(GetDocument()->data, state.selection);
}

bool CBynexView::SelectionMatches(const std::string& text, bool matchCase) const
{
    return SelectedBytesMatch(GetDocument()->data, state.selection, text.c_str(), matchCase);
}

// The selection keeps its fields: afterwards it covers as many bytes from
// its start as it did before.
void CBynexView::ReplaceSelection(const std::string& text)
{
    CBynexDoc* doc = GetDocument();
    const std::int32_t oldSize = doc->data.Size();
    const WorkingRange range = GetWorkingRange(state.selection, state.layout.caretOffset, oldSize);
    if (!ReplaceRangeBytes(doc->data, range, text.c_str()))
        return;
    doc->SetModifiedFlag(true);
    doc->titleDirty = 1;
    if (doc->data.Size() != oldSize)
        RecalcLayout();
    else
        Repaint(-1);
    // Other views of the document must not keep a layout of the old size.
    doc->UpdateAllViews(this);
}
