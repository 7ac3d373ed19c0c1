#include <QDialog>

#include "commands/DataCommands.h"
#include "commands/ExportHexdumpDlg.h"
#include "commands/HexdumpFile.h"
#include "core/base/Allocation.h"
#include "core/commands/HexdumpWriter.h"
#include "core/doc/FileIO.h"
#include "core/edit/ClipboardRules.h"
#include "core/res/StringTable.h"
#include "doc/BynexDoc.h"
#include "doc/SourceChangedText.h"
#include "platform/Clipboard.h"
#include "platform/LongWork.h"
#include "platform/Modal.h"
#include "platform/Text.h"
#include "platform/WaitCursor.h"
#include "view/BynexView.h"

namespace tavix {
namespace {
// The message of the copy, 0 for none; a cancelled copy leaves the
// clipboard as it was and has none.
int CopyDumpToClipboard(const HexdumpWriter& writer, CBynexView& view)
{
    std::size_t length = 0;
    LongWork work(&view, IDS_PROGRESS_EXPORTING);
    char* text = ComposeHexdumpText(writer, length, &work);
    work.Finish();
    if (work.Stopped())
        return 0;
    // A read fault has been reported by the reader.
    if (!text)
        return writer.ReadFailed() ? 0 : IDS_NO_MEMORY_FOR_CLIPBOARD;
    const bool copied = SetClipboardText(text, static_cast<std::int64_t>(length));
    FreeBlock(text);
    return copied ? 0 : IDS_NO_CLIPBOARD_ACCESS;
}

} // namespace

void OnExportHexdump(CBynexView& view)
{
    const ByteStore& data = view.GetDocument()->Data();
    const std::int64_t size = data.Size();
    if (size == 0) {
        AppMessage(IDS_HEXDUMP_EMPTY_FILE);
        return;
    }
    // The dump has the lines of the window it is made from.
    const SettingsRecord& settings = view.Settings();
    const std::int32_t bytesPerLine = view.BytesPerLine();
    HexdumpRange proposal;
    view.Apply([&](ViewState& s) {
        proposal = ProposeHexdumpRange(s.selection, size, bytesPerLine);
        return ViewRefresh{};
    });
    CExportHexdumpDlg dialog(proposal.startOffset, proposal.endOffset, &view);
    if (RunModal(dialog) != QDialog::Accepted)
        return;
    const HexdumpRange range{ dialog.startOffset, dialog.endOffset };
    if (const int message = CheckHexdumpLineStarts(range, bytesPerLine)) {
        AppMessage(message);
        return;
    }
    // The offset column grows where the last line's offset needs it.
    const std::int32_t gap = view.State().layout.offsetGap;
    const LineFormat format{ bytesPerLine, OffsetColumnLength(settings.offsetLength, gap, range.endOffset),
        gap, view.State().layout.hexCharGap, settings.charSetFont };
    const HexdumpWriter writer(format, data, range);

    if (dialog.exportTo == 1) {
        // A dump the clipboard cannot take is refused before it is made.
        if (writer.TextSize() > kMaxClipboardText) {
            AppMessage(QString::fromUtf8(LoadString(IDS_HEXDUMP_TOO_LARGE_FOR_CLIPBOARD))
                           .arg(QString::number(writer.TextSize()), QString::number(kMaxClipboardText)),
                MsgButtons::Ok, MsgIcon::Warning);
            return;
        }
        WaitCursor wait;
        const int message = CopyDumpToClipboard(writer, view);
        wait.Restore();
        if (message)
            AppMessage(message);
        return;
    }
    const QString path = AskFileName(
        &view, { true, QString(), QStringLiteral("hexdump.txt"), QStringLiteral("All Files (*)"), true });
    if (path.isEmpty())
        return;
    WaitCursor wait;
    LongWork work(&view, IDS_PROGRESS_EXPORTING);
    const ByteStore& bytes = view.GetDocument()->Data();
    // Bytes of a file another program wrote into are not written beside
    // those read before.
    const bool saved = !SourceChangedInPlace(bytes) && WriteDumpFile(writer, path, &work);
    work.Finish();
    wait.Restore();
    // A cancelled export leaves the file as it was, and says nothing.
    if (SourceChangedInPlace(bytes))
        AppMessage(SourceChangedText(path, ChangedInsertedFile(bytes)), MsgButtons::Ok, MsgIcon::Error);
    else if (!work.Stopped())
        AppMessage(saved ? IDS_HEXDUMP_SAVED : IDS_HEXDUMP_NOT_SAVED);
}
} // namespace tavix
