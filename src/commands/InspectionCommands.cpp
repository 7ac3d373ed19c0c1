#include <QDialog>
#include <QFileInfo>

#include <algorithm>
#include <optional>

#include "commands/DataCommands.h"
#include "commands/ManipulateBitsDlg.h"
#include "commands/SelectBlockDlg.h"
#include "commands/ShowTextOfferCopy.h"
#include "core/commands/InspectionTexts.h"
#include "core/res/StringTable.h"
#include "doc/BynexDoc.h"
#include "platform/Modal.h"
#include "view/BynexView.h"

namespace tavix {
void OnManipulateBits(CBynexView& view)
{
    CBynexDoc& document = *view.GetDocument();
    const std::int64_t caret = view.State().layout.caretOffset;
    if (document.Size() == 0) {
        AppMessage(IDS_FILE_EMPTY);
        return;
    }
    if (caret < 0 || caret >= document.Size()) {
        AppMessage(IDS_BYTE_NOT_IN_FILE);
        return;
    }
    // A byte of a file that can no longer be read: the fault has been reported.
    const std::optional<std::uint8_t> byte = document.Data().At(caret);
    if (!byte)
        return;
    CManipulateBitsDlg dialog(caret, *byte, &view);
    if (RunModal(dialog) != QDialog::Accepted)
        return;
    const std::uint8_t value = dialog.byteValue;
    (void)document.Overwrite(caret, &value, 1, &view);
}

void OnFloatValue(CBynexView& view)
{
    const std::string text = FloatValueText(
        view.GetDocument()->Data(), view.State().layout.caretOffset, view.Settings().binaryMode);
    ShowTextOfferCopy(
        nullptr, QString::fromStdString(text), QStringLiteral("Floating point values"), MsgIcon::Information);
    return;
}

void OnFileProperties(CBynexView& view)
{
    const CBynexDoc& document = *view.GetDocument();
    // A new document's placeholder name is taken in the current directory.
    const QString fullPath = QFileInfo(document.pathName).absoluteFilePath();
    const std::string text
        = FilePropertiesText(fullPath.toStdString(), document.Size(), view.State().layout.lineCount);
    ShowTextOfferCopy(
        nullptr, QString::fromStdString(text), QStringLiteral("File properties"), MsgIcon::Information);
    return;
}

void OnSelectBlock(CBynexView& view)
{
    const std::int64_t caret = view.State().layout.caretOffset;
    CSelectBlockDlg dialog(caret, caret, &view);
    if (RunModal(dialog) != QDialog::Accepted)
        return;
    // Ends past the data are cut to its last byte; an empty document has no
    // byte to select.
    const std::int64_t last = view.GetDocument()->Size() - 1;
    if (last < 0)
        return;
    view.SelectRange(std::min(dialog.startOffset, last), std::min(dialog.endOffset, last));
}
} // namespace tavix
