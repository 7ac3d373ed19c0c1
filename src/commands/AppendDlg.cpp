/*
 * Asks for a count and keeps the dialog open until it reads as a number within the limits.
 */
#include "commands/AppendDlg.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "platform/DialogForm.h"
#include "platform/NumberField.h"
#include "platform/Text.h"

using namespace tavix;

CAppendDlg::CAppendDlg(QWidget* parent)
    : QDialog(parent)
{
    DialogForm form(*this, Text(IDS_DLG_APPEND_TITLE));
    countEdit = form.AddField(Text(IDS_DLG_APPEND_COUNT), QString::number(appendCount));
    // Keeps out signs, spaces and letters while typing, but lets through an empty field or 0; the
    // limits are checked on OK.
    countEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), countEdit));
    form.AddButtons();
}

void CAppendDlg::accept()
{
    if (!ReadNumberField(*countEdit, kMinCount, kMaxCount, appendCount))
        return;
    QDialog::accept();
}
