/*
 * Asks a Yes/No question below the given text and, on Yes, converts the text to ANSI bytes for the
 * clipboard, with one message for a failed conversion and another for a failed copy.
 */
#include "commands/ShowTextOfferCopy.h"

#include "core/base/ByteBuffer.h"
#include "core/commands/InspectionTexts.h"
#include "core/res/StringTable.h"
#include "platform/AnsiText.h"
#include "platform/Clipboard.h"
#include "platform/WaitCursor.h"

namespace tavix {
void ShowTextOfferCopy(QWidget* owner, const QString& text, const QString& caption, MsgIcon icon)
{
    const QString question = QString::fromUtf8(kOfferCopyQuestion);
    if (ShowMessage(owner, { text + question, caption, MsgButtons::YesNo, icon }) != IDYES)
        return;
    ByteBuffer bytes(64);
    if (!StringToAnsi(text, bytes)) {
        AppMessage(IDS_NO_MEMORY_FOR_CLIPBOARD);
        return;
    }
    WaitCursor wait;
    const bool copied = SetClipboardText(reinterpret_cast<const char*>(bytes.Data()), bytes.Size());
    // Restored before the message below, so that it does not appear under the wait cursor.
    wait.Restore();
    if (!copied)
        AppMessage(IDS_NO_CLIPBOARD_ACCESS);
}
} // namespace tavix
