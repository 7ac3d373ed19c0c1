#pragma once

#include <QString>

class QDialog;
class QLayout;
class QLineEdit;
class QVBoxLayout;
class QWidget;

namespace tavix {
// The column of a small dialog: rows one under the other, each field with
// its label above it, and the OK and Cancel buttons at the foot, which run
// the dialog's accept and reject. Rows take the keyboard focus in the order
// they are added.
class DialogForm {
public:
    DialogForm(QDialog& dialog, const QString& title);

    // A field holding `text` under `label`, whose & key moves to it.
    QLineEdit* AddField(const QString& label, const QString& text = {});
    void AddRow(QWidget* row);
    void AddRow(QLayout* row);
    // The OK and Cancel buttons; they come last.
    void AddButtons();

private:
    QDialog& dialog;
    QVBoxLayout* layout;
};

// Refuses what `field` holds: shows message `messageId`, then gives the
// field the focus with its text selected for the user to mend.
void RefuseField(QLineEdit& field, int messageId);
} // namespace tavix
