#include "edit/ClipboardCommands.h"

#include "core/base/Allocation.h"
#include "core/edit/ClipboardRules.h"
#include "core/edit/CodedText.h"
#include "core/edit/PasteCopies.h"
#include "core/res/CommandIds.h"
#include "core/res/StringTable.h"
#include "doc/BynexDoc.h"
#include "edit/ViewInput.h"
#include "platform/Clipboard.h"
#include "platform/LongWork.h"
#include "platform/Modal.h"
#include "platform/WaitCursor.h"
#include "view/BynexView.h"

namespace tavix {
namespace {
// A selection whose coded text the clipboard cannot take is refused, with
// its size and the way to a file.
void RefuseTooLarge(std::int64_t count)
{
    (void)AppMessage(QString::fromUtf8(LoadString(IDS_CLIPBOARD_TOO_LARGE))
                         .arg(QString::number(count), QString::number(kMaxClipboardText)),
        MsgButtons::Ok, MsgIcon::Warning);
}

// Puts the coded text of the bytes on the clipboard. A text too large for
// the clipboard is refused; one whose block cannot be allocated shows
// `noMemoryMessage`; a clipboard that cannot be opened keeps its content and
// shows "Cannot get access to clipboard". A cancel keeps the clipboard as it
// was and says nothing.
bool CopyToClipboard(
    CBynexView& view, const ByteStore& data, std::int64_t pos, std::int64_t count, int noMemoryMessage)
{
    // Each byte takes at least one character.
    if (count > kMaxClipboardText) {
        RefuseTooLarge(count);
        return false;
    }
    WaitCursor wait;
    LongWork work(&view, IDS_PROGRESS_COPYING);
    const std::int64_t size = EncodedTextSize(data, pos, count, &work);
    if (work.Stopped())
        return false;
    if (size - 1 > kMaxClipboardText) {
        work.Finish();
        wait.Restore();
        RefuseTooLarge(count);
        return false;
    }
    auto* block = static_cast<char*>(AllocateBlock(static_cast<std::size_t>(size)));
    if (!block) {
        work.Finish();
        wait.Restore();
        (void)AppMessage(noMemoryMessage);
        return false;
    }
    const std::int64_t length = EncodeCodedText(data, pos, count, block, &work);
    work.Finish();
    const bool placed = !work.Stopped() && SetClipboardText(block, length);
    FreeBlock(block);
    wait.Restore();
    if (!placed && !work.Stopped())
        (void)AppMessage(IDS_NO_CLIPBOARD_ACCESS);
    return placed;
}
} // namespace

void OnEditCopy(CBynexView& view)
{
    view.Apply([](ViewState& s) {
        OrderSelection(s.selection, s.layout.caretOffset);
        return ViewRefresh{};
    });
    const ViewState& s = view.State();
    const CBynexDoc& doc = *view.GetDocument();
    // A caret on the end-of-file position has no byte to copy: the
    // clipboard is left as it is.
    const ByteSpan range = CommandRange(s.selection, s.layout.caretOffset, doc.Size());
    if (range.count > 0)
        (void)CopyToClipboard(view, doc.Data(), range.start, range.count, IDS_COPY_NO_MEMORY);
    ScrollViewToSelEnd(view);
}

void OnEditCut(CBynexView& view)
{
    CBynexDoc& doc = *view.GetDocument();
    const ByteSpan range = CommandRange(view.State().selection, view.State().layout.caretOffset, doc.Size());
    if (range.count == 0) {
        (void)AppMessage(IDS_CUT_PAST_END);
        return;
    }
    if (!CopyToClipboard(view, doc.Data(), range.start, range.count, IDS_NO_CLIPBOARD_ACCESS))
        return;
    // The caret and selection are set before the views hear of the change.
    bool cut = true;
    view.Apply([&](ViewState& s) {
        const ViewState before = s;
        s.layout.caretOffset = CaretAfterCut(range.start, doc.Size() - range.count);
        s.selection.selectionActive = false;
        cut = doc.Replace(range.start, range.count, nullptr, 0, &view);
        if (!cut)
            s = before;
        return ViewRefresh{};
    });
    if (!cut)
        (void)AppMessage(IDS_CUT_FAILED);
}

namespace {
// The stretch a paste changed, from the data's size before and after it:
// an overwrite keeps the size, copies inserted back to back are all new,
// and copies with kept bytes between them may move everything after them.
DocChange PastedStretch(const PasteRequest& request, std::int64_t before, std::int64_t after)
{
    const std::int64_t at = request.position;
    if (request.mode == PasteMode::Overwrite) {
        const std::int64_t span = (std::int64_t{ request.count } + request.skip) * request.times;
        return { at, span, span };
    }
    if (request.skip == 0 || request.times == 1)
        return { at, 0, after - before };
    return { at, before - at, after - at };
}
} // namespace

// Paste's bytes at the caret, through the document's edit path. False when
// `paste` changed nothing.
bool PasteAtCaret(CBynexView& view, const PasteRequest& request, PasteOutcome& outcome)
{
    WaitCursor wait;
    LongWork work(&view, IDS_PROGRESS_PASTING);
    return view.GetDocument()->Edit(
        [&](ByteStore& data) -> std::optional<DocChange> {
            const std::int64_t before = data.Size();
            outcome = PasteCopies(data, request, &work);
            if (outcome != PasteOutcome::Pasted)
                return std::nullopt;
            return PastedStretch(request, before, data.Size());
        },
        &view);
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
    const std::int64_t caret = view.CaretInsideData();
    const std::int32_t n = text.Size();
    PasteOutcome outcome = PasteOutcome::Nothing;
    if (answer == IDYES) {
        if (n == 0) {
            (void)AppMessage(IDS_INSERT_ZERO_LENGTH);
            return;
        }
        if (!PasteAtCaret(view, { text.Data(), n, 1, 0, caret, PasteMode::Insert }, outcome))
            (void)AppMessage(IDS_INSERT_NO_MEMORY);
        return;
    }
    if (n > 0 && !PasteAtCaret(view, { text.Data(), n, 1, 0, caret, PasteMode::Overwrite }, outcome))
        (void)AppMessage(
            outcome == PasteOutcome::NotEnoughMemory ? IDS_INSERT_NO_MEMORY : IDS_OVERWRITE_NO_SPACE);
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
} // namespace tavix
