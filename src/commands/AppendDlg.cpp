#include "commands/AppendDlg.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "platform/DialogForm.h"
#include "platform/NumberField.h"

using namespace tavix;

CAppendDlg::CAppendDlg(QWidget* parent)
    : QDialog(parent)
{
    DialogForm form(*this, QStringLiteral("Append"));
    countEdit = form.AddField(
        QStringLiteral("Append how many bytes to end of file:"), QString::number(appendCount));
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
