/*
 * Runs the dialog, turns its text into bytes and hands them to PasteAtCaret as one request. The
 * text first becomes ANSI bytes; when codes are to be interpreted, those bytes are decoded into a
 * second block that takes their place as the data. Both buffers live until the handler returns,
 * because the request only points at the bytes. A failed conversion ends in a message, while an
 * empty result or a cancel ends in silence.
 */
#include <limits>
#include <memory>

#include "core/base/Allocation.h"
#include "core/edit/CodedText.h"
#include "core/edit/PasteCopies.h"
#include "core/res/StringTable.h"
#include "doc/BynexDoc.h"
#include "edit/ClipboardCommands.h"
#include "edit/PasteSpecialDlg.h"
#include "platform/AnsiText.h"
#include "platform/Modal.h"
#include "view/BynexView.h"

namespace tavix {
namespace {
struct BlockFree {
    void operator()(std::uint8_t* block) const { FreeBlock(block); }
};
} // namespace

void OnEditPasteSpecial(CBynexView& view)
{
    CPasteSpecialDlg dialog(&view);
    if (RunModal(dialog) != QDialog::Accepted)
        return;

    // The pasted data: the text's ANSI bytes, or the bytes its codes stand for.
    ByteBuffer text(100);
    // Owns the block that DecodeCodedText hands back, so each return below releases it through
    // FreeBlock.
    std::unique_ptr<std::uint8_t, BlockFree> decoded;
    const std::uint8_t* data = text.Data();
    std::int64_t n = 0;
    bool prepared = StringToAnsi(dialog.clipboardText, text);
    if (prepared) {
        data = text.Data();
        n = text.Size();
        if (!dialog.valuesAsText) {
            std::uint8_t* block = nullptr;
            const SettingsRecord& settings = view.Settings();
            n = DecodeCodedText(reinterpret_cast<const char*>(text.Data()), text.Size(), settings.charSetFont,
                settings.binaryMode != kLittleEndian, &block);
            decoded.reset(block);
            data = block;
            // A negative count means failure. One above 2147483647 is refused too, because the
            // request takes a 32-bit count and the cast below would cut it.
            prepared = n >= 0 && n <= std::numeric_limits<std::int32_t>::max();
        }
    }
    if (!prepared) {
        (void)AppMessage(IDS_PASTE_SPECIAL_NO_MEMORY, MsgButtons::Ok, MsgIcon::Error);
        return;
    }
    if (n == 0)
        return;

    // The skip also counts after the last copy of an overwrite: 3 bytes pasted 2 times with a skip
    // of 1 span (3 + 1) * 2 = 8 bytes.
    const PasteRequest request{ data, static_cast<std::int32_t>(n), dialog.pasteTimes, dialog.skipBytes,
        view.CaretInsideData(), dialog.pasteMode == 0 ? PasteMode::Overwrite : PasteMode::Insert };
    PasteOutcome outcome = PasteOutcome::Nothing;
    const bool pasted = PasteAtCaret(view, request, outcome);
    // A cancelled paste changed nothing, and says nothing.
    if (outcome == PasteOutcome::Cancelled)
        return;
    if (request.mode == PasteMode::Overwrite) {
        if (!pasted)
            (void)AppMessage(outcome == PasteOutcome::NotEnoughMemory ? IDS_PASTE_SPECIAL_NO_MEMORY
                                                                      : IDS_PASTE_SPECIAL_NO_SPACE,
                MsgButtons::Ok, MsgIcon::Error);
        return;
    }
    // The caret stays on the first inserted byte; a failed insert changes
    // nothing.
    if (!pasted)
        (void)AppMessage(IDS_PASTE_SPECIAL_NO_MEMORY, MsgButtons::Ok, MsgIcon::Error);
}
} // namespace tavix
