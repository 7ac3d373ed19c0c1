#include <QDialog>

#include "app/BynexApp.h"
#include "commands/DataCommands.h"
#include "commands/ExportHexdumpDlg.h"
#include "commands/HexdumpFile.h"
#include "commands/HexdumpWriter.h"
#include "doc/Allocation.h"
#include "doc/BynexDoc.h"
#include "platform/Clipboard.h"
#include "platform/Modal.h"
#include "platform/WaitCursor.h"
#include "res/StringTable.h"
#include "view/BynexView.h"

namespace {
int CopyDumpToClipboard(const HexdumpWriter& writer)
{
    std::size_t length = 0;
    char* text = ComposeHexdumpText(writer, length);
    if (!text)
        return IDS_NO_MEMORY_FOR_CLIPBOARD;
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
    const CBynexApp& settings = App();
    const HexdumpRange proposal = ProposeHexdumpRange(view.state.selection, size, settings.bytesPerLine);
    CExportHexdumpDlg dialog(proposal.startOffset, proposal.endOffset, &view);
    if (RunModal(dialog) != QDialog::Accepted)
        return;
    const HexdumpRange range{ dialog.startOffset, dialog.endOffset };
    if (const int message = CheckHexdumpLineStarts(range, settings.bytesPerLine)) {
        AppMessage(message);
        return;
    }
    // The offset column grows where the last line's offset needs it.
    const std::int32_t gap = view.state.layout.offsetGap;
    const LineFormat format{ settings.bytesPerLine,
        OffsetColumnLength(settings.offsetLength, gap, range.endOffset), gap, view.state.layout.hexCharGap,
        settings.charSetFont };
    const HexdumpWriter writer(format, data, range);

    if (dialog.exportTo == 1) {
        WaitCursor wait;
        const int message = CopyDumpToClipboard(writer);
        wait.Restore();
        if (message)
            AppMessage(message);
        return;
    }
    const QString path = AskFileName(
        &view, { true, QString(), QStringLiteral("hexdump.txt"), QStringLiteral("All Files (*)"), true });
    if (path.isEmpty()) {
        view.Repaint(-1);
        return;
    }
    WaitCursor wait;
    const bool saved = WriteDumpFile(writer, path);
    wait.Restore();
    AppMessage(saved ? IDS_HEXDUMP_SAVED : IDS_HEXDUMP_NOT_SAVED);
    view.Repaint(-1);
}
