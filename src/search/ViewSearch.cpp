#include "search/ViewSearch.h"

#include "core/edit/ModeRules.h"
#include "core/res/StringTable.h"
#include "core/search/SearchStore.h"
#include "core/search/SelectionBytes.h"
#include "doc/BynexDoc.h"
#include "platform/LongWork.h"
#include "platform/Modal.h"
#include "platform/WaitCursor.h"
#include "view/BynexView.h"

namespace tavix {
// The selection operations that searching and replacing are built from.

std::int64_t FindFromSelection(
    CBynexView& view, const std::string& text, bool down, bool matchCase, bool wholeWord)
{
    return FindFromSelection(view, TextPattern(text, matchCase, wholeWord), down);
}

std::int64_t FindFromSelection(CBynexView& view, const SearchPattern& pattern, bool down)
{
    WaitCursor wait;
    const CBynexDoc& doc = *view.GetDocument();
    const WorkingRange range
        = GetWorkingRange(view.State().selection, view.State().layout.caretOffset, doc.Size());
    LongWork work(&view, IDS_PROGRESS_SEARCHING);
    const std::int64_t found = SearchStore(doc.Data(), range.lo, pattern, down, &work);
    work.Finish();
    // A search without memory for its small window says so, and finds
    // nothing; one stopped by bytes that cannot be read says so, and ends as
    // a cancelled one, claiming nothing about the bytes it did not see.
    if (found == kSearchFailed)
        (void)AppMessage(IDS_SEARCH_NO_MEMORY, MsgButtons::Ok, MsgIcon::Error);
    if (found == kSearchUnreadable)
        (void)AppMessage(IDS_SEARCH_UNREADABLE, MsgButtons::Ok, MsgIcon::Error);
    if (found == kSearchCancelled || found == kSearchUnreadable)
        return kSearchCancelled;
    const std::int64_t r = found < 0 ? -1 : found;
    if (r != -1)
        view.Apply([&](ViewState& s) {
            s.layout.caretOffset = r;
            return SelectBytes(
                s, view.Geometry(), view.DocSize(), r, r + std::int64_t{ pattern.Length() } - 1);
        });
    return r;
}

bool SelectionMatches(const CBynexView& view, const SearchPattern& pattern)
{
    return SelectedBytesMatch(view.GetDocument()->Data(), view.State().selection, pattern);
}

// The selection keeps its fields: afterwards it covers as many bytes from
// its start as it did before.
void ReplaceSelection(CBynexView& view, const std::string& text)
{
    CBynexDoc* doc = view.GetDocument();
    const WorkingRange range
        = GetWorkingRange(view.State().selection, view.State().layout.caretOffset, doc->Size());
    (void)doc->Edit(
        [&](ByteStore& data) -> std::optional<DocChange> {
            if (!ReplaceRangeBytes(data, range, reinterpret_cast<const std::uint8_t*>(text.data()),
                    static_cast<std::int64_t>(text.size())))
                return std::nullopt;
            return DocChange{ range.lo, range.hi - range.lo + 1, static_cast<std::int64_t>(text.size()) };
        },
        &view);
}
} // namespace tavix
