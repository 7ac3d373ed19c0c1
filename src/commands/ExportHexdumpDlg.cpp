/*
 * Lets the user pick the offsets of a hexdump and whether it goes to a file or the clipboard. The
 * constructor fills the fields from the proposed offsets; accept() reads them into a local range,
 * checks it, and only then copies it to the members. The caller reads those members after the
 * dialog was accepted.
 */
#include "commands/ExportHexdumpDlg.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/commands/HexdumpRange.h"
#include "core/commands/OffsetField.h"
#include "core/res/StringTable.h"
#include "platform/DialogForm.h"
#include "platform/OffsetFields.h"
#include "platform/Text.h"

using namespace tavix;

CExportHexdumpDlg::CExportHexdumpDlg(std::int64_t startOffset, std::int64_t endOffset, QWidget* parent)
    : QDialog(parent)
    , endText(OffsetFieldText(endOffset))
    , startText(OffsetFieldText(startOffset))
    , startOffset(startOffset)
    , endOffset(endOffset)
{
    DialogForm form(*this, Text(IDS_DLG_EXPORT_TITLE));
    auto* group = new QGroupBox(Text(IDS_DLG_EXPORT_TO), this);
    auto* groupLayout = new QVBoxLayout(group);
    // Both buttons have the group as parent, which makes them exclusive, so accept() need only ask
    // toFile.
    toFile = new QRadioButton(Text(IDS_DLG_EXPORT_TO_FILE), group);
    toClipboard = new QRadioButton(Text(IDS_DLG_EXPORT_TO_CLIPBOARD), group);
    groupLayout->addWidget(toFile);
    groupLayout->addWidget(toClipboard);
    (exportTo == 0 ? toFile : toClipboard)->setChecked(true);
    form.AddRow(group);
    form.AddRow(new QLabel(Text(IDS_DLG_EXPORT_NOTATION), this));
    startEdit = form.AddField(Text(IDS_DLG_EXPORT_START), startText);
    endEdit = form.AddField(Text(IDS_DLG_EXPORT_END), endText);
    form.AddButtons();
}

void CExportHexdumpDlg::accept()
{
    // Stored before the checks, so the texts hold the last entry even when it is refused.
    startText = startEdit->text();
    endText = endEdit->text();
    // A working copy: a refused entry leaves startOffset and endOffset unchanged.
    HexdumpRange range{ startOffset, endOffset };
    if (!ReadOffsetFields(
            { { startEdit, &range.startOffset }, { endEdit, &range.endOffset } }, ReadHexOffsetField))
        return;
    if (const int message = CheckHexdumpOffsets(range)) {
        RefuseField(*endEdit, message);
        return;
    }
    exportTo = toFile->isChecked() ? 0 : 1;
    startOffset = range.startOffset;
    endOffset = range.endOffset;
    QDialog::accept();
}
