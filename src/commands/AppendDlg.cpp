/*
 * Asks for the number of bytes to append, starting from the default in appendCount, and writes the
 * answer back there on OK.
 */
#include "commands/AppendDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "platform/NumberField.h"

using namespace tavix;

CAppendDlg::CAppendDlg(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Append"));
    auto* layout = new QVBoxLayout(this);
    countEdit = new QLineEdit(QString::number(appendCount), this);
    // The pattern keeps out signs and letters but lets an empty field or a number of any length
    // through, so the range is checked on OK.
    countEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), countEdit));
    auto* label = new QLabel(QStringLiteral("Append how many bytes to end of file:"), this);
    label->setBuddy(countEdit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CAppendDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CAppendDlg::reject);
    layout->addWidget(label);
    layout->addWidget(countEdit);
    layout->addWidget(buttons);
}

void CAppendDlg::accept()
{
    // A refused number leaves the dialog open; the caller reads appendCount after acceptance.
    if (!ReadNumberField(*countEdit, kMinCount, kMaxCount, appendCount))
        return;
    QDialog::accept();
}
