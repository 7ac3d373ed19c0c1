#pragma once

#include <QDialog>
#include <QString>

#include <cstdint>

#include "core/edit/EditedText.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

// The Paste Special dialog: the clipboard text in an editable box, how many
// times to paste it, overwrite or insert, the bytes to skip between copies,
// and whether codes are pasted as the characters they are.
class CPasteSpecialDlg : public QDialog {
    Q_OBJECT
public:
    // Fills the text box from the clipboard (left empty when it cannot be
    // opened or holds no text).
    explicit CPasteSpecialDlg(QWidget* parent = nullptr);

    // The members, exchanged with the controls when OK is pressed.
    QString clipboardText;
    std::int32_t pasteTimes = 1;
    std::int32_t pasteMode = 1; // 0 overwrite, 1 insert
    std::int32_t skipBytes = 0;
    bool valuesAsText = true;

    // The controls.
    QPlainTextEdit* textBox;
    QLineEdit* timesField;
    QRadioButton* overwriteButton;
    QRadioButton* insertButton;
    QLineEdit* skipField;
    QCheckBox* valuesAsTextBox;

    // Takes the controls' values; a number out of its range keeps the dialog
    // open with the standard message.
    void accept() override;

private:
    // Follows a change of the text box's document.
    void FollowTextChange(int position, int removed, int added);

    // The text box's text and where each of its characters came from.
    tavix::EditedText boxText;
};
