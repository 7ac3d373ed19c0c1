/*
 * Fills two offset fields and, on OK, turns their text back into offsets that the caller can read
 * from the dialog's members.
 */
#include "commands/SelectBlockDlg.h"

#include <QLineEdit>

#include "core/commands/OffsetField.h"
#include "core/res/StringTable.h"
#include "platform/DialogForm.h"
#include "platform/OffsetFields.h"
#include "platform/Text.h"

using namespace tavix;

CSelectBlockDlg::CSelectBlockDlg(std::int64_t startOffset, std::int64_t endOffset, QWidget* parent)
    : QDialog(parent)
    , startText(OffsetFieldText(startOffset))
    , endText(OffsetFieldText(endOffset))
    , startOffset(startOffset)
    , endOffset(endOffset)
{
    DialogForm form(*this, Text(IDS_DLG_SELECT_BLOCK_TITLE));
    startEdit = form.AddField(Text(IDS_DLG_SELECT_BLOCK_START), startText);
    endEdit = form.AddField(Text(IDS_DLG_SELECT_BLOCK_END), endText);
    form.AddButtons();
}

void CSelectBlockDlg::accept()
{
    startText = startEdit->text();
    endText = endEdit->text();
    // Parsed into copies that start from the current offsets, so an empty field leaves its value
    // alone and a failed read changes neither: if the start reads well but the end does not, both
    // keep their old values.
    std::int64_t start = startOffset;
    std::int64_t end = endOffset;
    if (!ReadOffsetFields({ { startEdit, &start }, { endEdit, &end } }, ReadOffsetField))
        return;
    startOffset = start;
    endOffset = end;
    QDialog::accept();
}
