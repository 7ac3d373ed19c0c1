#pragma once

#include <QDialog>
#include <QString>

#include "core/search/PatternParse.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tavix {
// Option bits exchanged with the find/replace dialog, and its notification bits.
enum FindReplaceFlags : unsigned {
    FR_DOWN = 0x1,
    FR_WHOLEWORD = 0x2,
    FR_MATCHCASE = 0x4,
    FR_FINDNEXT = 0x8,
    FR_REPLACE = 0x10,
    FR_REPLACEALL = 0x20,
    FR_DIALOGTERM = 0x40,
    FR_COUNT = 0x80, // our own: the Count button
};

// What a press of one of the dialog's buttons tells its owner: the button's
// notification bit with the option bits, and the texts of the fields.
struct FindReplaceNotification {
    unsigned flags = 0;
    QString findWhat;
    QString replaceWith;
    // What the fields hold, and a Number's width.
    FindMode mode = FindMode::Text;
    NumberWidth width = NumberWidth::Bits32;
};
} // namespace tavix

// The modeless find/replace dialog. The Find variant has the search text,
// whole word, match case and the direction with Find Next and Cancel; the
// Replace variant has the search and replacement texts, whole word and
// match case with Find Next, Replace, Replace All and Cancel. Both have the
// choice of what the fields hold (text, hexadecimal bytes or a number of a
// width), a Count button and a line for the result of Count and Replace
// All. It is a window of its owner, destroyed with it, and deletes itself
// when closed; closing notifies FR_DIALOGTERM.
class CFindReplaceDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxText = 127;

    CFindReplaceDialog(bool findOnly, const QString& findWhat, const QString& replaceWith, unsigned options,
        QWidget* owner, tavix::FindMode mode = tavix::FindMode::Text,
        tavix::NumberWidth width = tavix::NumberWidth::Bits32);

    bool FindOnly() const { return findOnly; }
    // The option bits the controls hold now.
    unsigned Options() const;
    tavix::FindMode Mode() const;
    tavix::NumberWidth Width() const;
    // Shows the result of Count or Replace All until the next button press.
    void ShowResult(const QString& text);

    QLineEdit* findEdit;
    QLineEdit* replaceEdit = nullptr;
    QCheckBox* wholeWordBox;
    QCheckBox* matchCaseBox;
    QRadioButton* upButton = nullptr;
    QRadioButton* downButton = nullptr;
    QComboBox* modeBox;
    QComboBox* widthBox;
    QLabel* resultLabel;
    QPushButton* findNextButton;
    QPushButton* countButton;
    QPushButton* replaceButton = nullptr;
    QPushButton* replaceAllButton = nullptr;
    QPushButton* cancelButton;

signals:
    void notify(const tavix::FindReplaceNotification& notification);

public slots:
    void done(int result) override;

private:
    void Notify(unsigned bit);
    void UpdateButtons();
    void UpdateMode();

    bool findOnly;
    unsigned fixedDirection;
    bool closing = false;
};
