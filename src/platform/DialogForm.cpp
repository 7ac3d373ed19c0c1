/*
 * Fills a caller's dialog with a column of rows whose parts belong to that dialog, so the form
 * itself may go once the rows are in.
 */
#include "platform/DialogForm.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/Modal.h"

namespace tavix {
DialogForm::DialogForm(QDialog& dialog, const QString& title)
    : dialog(dialog)
    , layout(new QVBoxLayout(&dialog))
{
    dialog.setWindowTitle(title);
}

QLineEdit* DialogForm::AddField(const QString& label, const QString& text)
{
    auto* edit = new QLineEdit(text, &dialog);
    auto* caption = new QLabel(label, &dialog);
    caption->setBuddy(edit);
    layout->addWidget(caption);
    layout->addWidget(edit);
    return edit;
}

void DialogForm::AddRow(QWidget* row)
{
    layout->addWidget(row);
}

void DialogForm::AddRow(QLayout* row)
{
    layout->addLayout(row);
}

void DialogForm::AddButtons()
{
    // The buttons are wired to the dialog, not to the form, so they work after the form is gone.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
}

void RefuseField(QLineEdit& field, int messageId)
{
    // The message box takes the focus while it is open, so the field gets it only afterwards.
    AppMessage(messageId);
    field.setFocus();
    field.selectAll();
}
} // namespace tavix
