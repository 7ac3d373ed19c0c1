/*
 * Builds a find or replace dialog and reports its button presses as signals; it searches nothing
 * itself. The constructor creates the controls, leaving the replace field and buttons null in the
 * Find variant and the direction buttons null in the Replace variant, and the other methods test
 * for that. Each action button goes through Notify, which packs the button's bit with the options,
 * texts, mode and width read from the controls at that moment. Closing runs through done, which
 * sends a last notification and then has the dialog deleted.
 */
#include "platform/FindReplaceDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/Text.h"

using namespace tavix;

namespace {
QLineEdit* TextField(const QString& text, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setMaxLength(CFindReplaceDialog::kMaxText);
    // A longer text is cut: of 200 characters the first 127 stay.
    edit->setText(text.left(CFindReplaceDialog::kMaxText));
    return edit;
}
} // namespace

CFindReplaceDialog::CFindReplaceDialog(bool findOnly, const QString& findWhat, const QString& replaceWith,
    unsigned options, QWidget* owner, FindMode mode, NumberWidth width)
    : QDialog(owner)
    , findOnly(findOnly)
    , fixedDirection(options & FR_DOWN)
{
    setWindowTitle(findOnly ? Text(IDS_DLG_FIND_TITLE) : Text(IDS_DLG_REPLACE_TITLE));
    setModal(false);

    auto* fields = new QGridLayout;
    findEdit = TextField(findWhat, this);
    auto* findLabel = new QLabel(Text(IDS_DLG_FIND_WHAT), this);
    findLabel->setBuddy(findEdit);
    fields->addWidget(findLabel, 0, 0);
    fields->addWidget(findEdit, 0, 1);
    if (!findOnly) {
        replaceEdit = TextField(replaceWith, this);
        auto* replaceLabel = new QLabel(Text(IDS_DLG_REPLACE_WITH), this);
        replaceLabel->setBuddy(replaceEdit);
        fields->addWidget(replaceLabel, 1, 0);
        fields->addWidget(replaceEdit, 1, 1);
    }
    // What the fields hold, beside them: the mode, and a Number's width.
    modeBox = new QComboBox(this);
    // Mode() casts the list index to FindMode, so the items must stand in the order of the enum's
    // values.
    modeBox->addItems(
        { Text(IDS_DLG_FIND_MODE_TEXT), Text(IDS_DLG_FIND_MODE_HEX), Text(IDS_DLG_FIND_MODE_NUMBER) });
    modeBox->setCurrentIndex(static_cast<int>(mode));
    widthBox = new QComboBox(this);
    // The same order rule holds for NumberWidth, which Width() casts from the index.
    widthBox->addItems({ Text(IDS_DLG_FIND_WIDTH_8), Text(IDS_DLG_FIND_WIDTH_16), Text(IDS_DLG_FIND_WIDTH_32),
        Text(IDS_DLG_FIND_WIDTH_64), Text(IDS_DLG_FIND_WIDTH_FLOAT), Text(IDS_DLG_FIND_WIDTH_DOUBLE) });
    widthBox->setCurrentIndex(static_cast<int>(width));
    // It shares the mode's label; its own name tells it apart.
    widthBox->setAccessibleName(Text(IDS_ACC_NUMBER_WIDTH));
    auto* modeLabel = new QLabel(Text(IDS_DLG_FIND_MODE), this);
    modeLabel->setBuddy(modeBox);
    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(modeBox);
    modeRow->addWidget(widthBox);
    modeRow->addStretch();
    // The next free row: 1 in the Find variant, 2 in the Replace variant, where the second field
    // takes row 1.
    const int modeLine = fields->rowCount();
    fields->addWidget(modeLabel, modeLine, 0);
    fields->addLayout(modeRow, modeLine, 1);

    wholeWordBox = new QCheckBox(Text(IDS_DLG_FIND_WHOLE_WORD), this);
    wholeWordBox->setChecked(options & FR_WHOLEWORD);
    matchCaseBox = new QCheckBox(Text(IDS_DLG_FIND_MATCH_CASE), this);
    matchCaseBox->setChecked(options & FR_MATCHCASE);
    auto* boxes = new QVBoxLayout;
    boxes->addWidget(wholeWordBox);
    boxes->addWidget(matchCaseBox);
    auto* optionRow = new QHBoxLayout;
    optionRow->addLayout(boxes);
    if (findOnly) {
        auto* direction = new QGroupBox(Text(IDS_DLG_FIND_DIRECTION), this);
        // Sharing the group box as parent makes the two radio buttons exclude each other.
        upButton = new QRadioButton(Text(IDS_DLG_FIND_UP), direction);
        downButton = new QRadioButton(Text(IDS_DLG_FIND_DOWN), direction);
        (options & FR_DOWN ? downButton : upButton)->setChecked(true);
        auto* directionLayout = new QHBoxLayout(direction);
        directionLayout->addWidget(upButton);
        directionLayout->addWidget(downButton);
        optionRow->addWidget(direction);
    }

    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addLayout(optionRow);
    resultLabel = new QLabel(this);
    left->addWidget(resultLabel);
    left->addStretch();

    auto* buttons = new QVBoxLayout;
    findNextButton = new QPushButton(Text(IDS_DLG_FIND_NEXT), this);
    findNextButton->setDefault(true);
    buttons->addWidget(findNextButton);
    connect(findNextButton, &QPushButton::clicked, this, [this] { Notify(FR_FINDNEXT); });
    if (!findOnly) {
        replaceButton = new QPushButton(Text(IDS_DLG_FIND_REPLACE), this);
        replaceAllButton = new QPushButton(Text(IDS_DLG_FIND_REPLACE_ALL), this);
        buttons->addWidget(replaceButton);
        buttons->addWidget(replaceAllButton);
        connect(replaceButton, &QPushButton::clicked, this, [this] { Notify(FR_REPLACE); });
        connect(replaceAllButton, &QPushButton::clicked, this, [this] { Notify(FR_REPLACEALL); });
    }
    countButton = new QPushButton(Text(IDS_DLG_FIND_COUNT), this);
    buttons->addWidget(countButton);
    connect(countButton, &QPushButton::clicked, this, [this] { Notify(FR_COUNT); });
    cancelButton = new QPushButton(Text(IDS_DLG_FIND_CANCEL), this);
    buttons->addWidget(cancelButton);
    buttons->addStretch();
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(buttons);

    connect(findEdit, &QLineEdit::textChanged, this, &CFindReplaceDialog::UpdateButtons);
    connect(modeBox, &QComboBox::currentIndexChanged, this, &CFindReplaceDialog::UpdateMode);
    // The texts and the mode were set before these signals were connected, so both updates run
    // once by hand to give the buttons and boxes their first state.
    UpdateButtons();
    UpdateMode();
    findEdit->selectAll();
    findEdit->setFocus();
}

unsigned CFindReplaceDialog::Options() const
{
    // The Replace variant shows no direction and hands back the one it was given.
    unsigned options = downButton ? (downButton->isChecked() ? unsigned{ FR_DOWN } : 0u) : fixedDirection;
    if (wholeWordBox->isChecked())
        options |= FR_WHOLEWORD;
    if (matchCaseBox->isChecked())
        options |= FR_MATCHCASE;
    return options;
}

FindMode CFindReplaceDialog::Mode() const
{
    return static_cast<FindMode>(modeBox->currentIndex());
}

NumberWidth CFindReplaceDialog::Width() const
{
    return static_cast<NumberWidth>(widthBox->currentIndex());
}

void CFindReplaceDialog::ShowResult(const QString& text)
{
    resultLabel->setText(text);
}

// Closing by Cancel, Escape or the window's close button ends the dialog.
void CFindReplaceDialog::done(int result)
{
    // A listener may close the dialog again while FR_DIALOGTERM is being sent; the flag makes the
    // notification and the deletion happen once.
    if (closing)
        return;
    closing = true;
    QDialog::done(result);
    // The controls must still exist here, as Notify reads them; deleteLater puts the deletion off
    // until control is back in the event loop.
    Notify(FR_DIALOGTERM);
    deleteLater();
}

void CFindReplaceDialog::Notify(unsigned bit)
{
    FindReplaceNotification n;
    // Find Next with Down and Match case checked gives 0x8 | 0x1 | 0x4 = 0xD.
    n.flags = bit | Options();
    n.findWhat = findEdit->text();
    if (replaceEdit)
        n.replaceWith = replaceEdit->text();
    n.mode = Mode();
    n.width = Width();
    // Cleared before the signal: a listener may call ShowResult while it runs, and clearing
    // afterwards would wipe that new result.
    resultLabel->clear();
    emit notify(n);
}

// A search needs a text.
void CFindReplaceDialog::UpdateButtons()
{
    const bool haveText = !findEdit->text().isEmpty();
    // Cancel is left out so that it stays usable without a text; the replace buttons are null in
    // the Find variant.
    for (QPushButton* b : { findNextButton, replaceButton, replaceAllButton, countButton })
        if (b)
            b->setEnabled(haveText);
}

// Whole word and match case are for text; the width is for numbers. The
// boxes keep their state for when text comes back.
void CFindReplaceDialog::UpdateMode()
{
    // Disabling does not uncheck: Options() still reports FR_WHOLEWORD or FR_MATCHCASE from a
    // greyed box, so a listener has to look at the mode as well.
    const FindMode mode = Mode();
    wholeWordBox->setEnabled(mode == FindMode::Text);
    matchCaseBox->setEnabled(mode == FindMode::Text);
    widthBox->setEnabled(mode == FindMode::Number);
}
