#include "edit/ClipboardCommands.h"

#include "doc/Allocation.h"
#include "doc/BynexDoc.h"
#include "edit/ClipboardRules.h"
#include "edit/ClipboardView.h"
#include "edit/CodedText.h"
#include "edit/PasteCopies.h"
#include "platform/Clipboard.h"
#include "platform/Modal.h"
#include "platform/WaitCursor.h"
#include "res/CommandIds.h"
#include "res/StringTable.h"
#include "view/BynexView.h"

namespace {
// Puts the coded text of the bytes on the clipboard. A text block that
// cannot be allocated shows `noMemoryMessage`; a clipboard that cannot be
// opened keeps its content and shows "Cannot get access to clipboard".
bool CopyToClipboard(const std::uint8_t* bytes, std::int32_t count, int noMemoryMessage)
{
    const std::int64_t size = EncodedTextSize(bytes, count);
    auto* block = static_cast<char*>(AllocateBlock(static_cast<std::size_t>(size)));
    if (!block) {
        (void)AppMessage(noMemoryMessage);
        return false;
    }
    WaitCursor wait;
    const std::int64_t length = EncodeCodedText(bytes, count, block);
    const bool placed = SetClipboardText(block, length);
    FreeBlock(block);
    wait.Restore();
    if (!placed)
        (void)AppMessage(IDS_NO_CLIPBOARD_ACCESS);
    return placed;
}
} // namespace

void OnEditCopy(CBynexView& view)
{
    ViewState& s = view.state;
    OrderSelection(s.selection, s.layout.caretOffset);
    const ByteBuffer& data = view.GetDocument()->data;
    // A caret on the end-of-file position has no byte to copy: the
    // clipboard is left as it is.
    const ByteSpan range = CommandRange(s.selection, s.layout.caretOffset, data.Size());
    if (range.count > 0)
        (void)CopyToClipboard(data.data + range.start, range.count, IDS_COPY_NO_MEMORY);
    ScrollSelEndIntoView(view);
}

void OnEditCut(CBynexView& view)
{
    ViewState& s = view.state;
    ByteBuffer& data = view.GetDocument()->data;
    const ByteSpan range = CommandRange(s.selection, s.layout.caretOffset, data.Size());
    if (range.count == 0) {
        (void)AppMessage(IDS_CUT_PAST_END);
        return;
    }
    if (!CopyToClipboard(data.data + range.start, range.count, IDS_NO_CLIPBOARD_ACCESS))
        return;
    if (!data.RemoveAt(range.start, range.count)) {
        (void)AppMessage(IDS_CUT_FAILED);
        return;
    }
    s.layout.caretOffset = CaretAfterCut(range.start, data.Size());
    MarkModified(view);
    s.selection.selectionActive = 0;
    RecalcAfterResize(view);
}

void OnEditPaste(CBynexView& view)
{
    const int answer = AppMessage(IDS_PASTE_QUESTION, MsgButtons::YesNoCancel, MsgIcon::Question);
    if (answer != IDYES && answer != IDNO)
        return;
    ByteBuffer text(100);
    switch (GetClipboardText(text)) {
    case ClipboardRead::Text: break;
    case ClipboardRead::NoMemory: (void)AppMessage(IDS_INSERT_NO_MEMORY); return;
    case ClipboardRead::NoText:
    case ClipboardRead::NotOpen: return;
    }
    ByteBuffer& data = view.GetDocument()->data;
    const std::int32_t caret = CaretInsideData(view);
    const std::int32_t n = text.Size();
    if (answer == IDYES) {
        if (n == 0) {
            (void)AppMessage(IDS_INSERT_ZERO_LENGTH);
            RecalcAfterResize(view);
            return;
        }
        WaitCursor wait;
        const PasteOutcome outcome = PasteCopies(data, { text.data, n, 1, 0, caret, PasteMode::Insert });
        wait.Restore();
        if (outcome == PasteOutcome::Pasted)
            MarkModified(view);
        else
            (void)AppMessage(IDS_INSERT_NO_MEMORY);
        RecalcAfterResize(view);
        return;
    }
    if (n > 0) {
        WaitCursor wait;
        const PasteOutcome outcome = PasteCopies(data, { text.data, n, 1, 0, caret, PasteMode::Overwrite });
        wait.Restore();
        if (outcome == PasteOutcome::Pasted)
            MarkModified(view);
        else
            (void)AppMessage(IDS_OVERWRITE_NO_SPACE);
    }
    RepaintAfterChange(view);
}

const CommandMap<CBynexView>& ClipboardCommands()
{
    static const CommandMap<CBynexView> map = {
        { ID_EDIT_CUT, OnEditCut },
        { ID_EDIT_CLEAR, OnEditCut },
        { ID_EDIT_COPY, OnEditCopy },
        { ID_EDIT_PASTE, OnEditPaste },
        { ID_EDIT_PASTE_SPECIAL, OnEditPasteSpecial },
    };
    return map;
}
