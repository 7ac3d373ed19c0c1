#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace tavix {
// Presses a standard button of a dialog run through the responder and
// returns the dialog's result: Rejected while its validation keeps it open.
inline int PressButton(QDialog& dialog, QDialogButtonBox::StandardButton which)
{
    dialog.setResult(QDialog::Rejected);
    if (auto* box = dialog.findChild<QDialogButtonBox*>())
        if (QPushButton* button = box->button(which))
            button->click();
    return dialog.result();
}

inline int PressOk(QDialog& dialog)
{
    return PressButton(dialog, QDialogButtonBox::Ok);
}

inline int PressCancel(QDialog& dialog)
{
    return PressButton(dialog, QDialogButtonBox::Cancel);
}
} // namespace tavix
