/*
 * Shows the clipboard text and the paste options in the dialog's controls, and copies them back to
 * the public members only when OK passes its checks. The text box does not keep each character as
 * it came, so `boxText` runs in parallel with it: the constructor fills it from the clipboard, and
 * FollowTextChange then repeats each edit of the box on it. accept() takes the final text from
 * `boxText` and not from the box, so that untouched characters keep their original form.
 */
#include "edit/PasteSpecialDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

#include "core/base/ByteBuffer.h"
#include "platform/AnsiText.h"
#include "platform/Clipboard.h"
#include "platform/NumberField.h"
#include "platform/Text.h"

using namespace tavix;

CPasteSpecialDlg::CPasteSpecialDlg(QWidget* parent)
    : QDialog(parent)
    , textBox(new QPlainTextEdit(this))
    , timesField(new QLineEdit(this))
    , overwriteButton(new QRadioButton(Text(IDS_DLG_PASTE_OVERWRITE), this))
    , insertButton(new QRadioButton(Text(IDS_DLG_PASTE_INSERT), this))
    , skipField(new QLineEdit(this))
    , valuesAsTextBox(new QCheckBox(Text(IDS_DLG_PASTE_VALUES_AS_TEXT), this))
{
    setWindowTitle(Text(IDS_DLG_PASTE_TITLE));

    ByteBuffer text(100);
    if (GetClipboardText(text) == ClipboardRead::Text && text.Size() > 0)
        clipboardText = AnsiToString(reinterpret_cast<const char*>(text.Data()), text.Size());

    auto* textLabel = new QLabel(Text(IDS_DLG_PASTE_TEXT), this);
    textLabel->setBuddy(textBox);
    textBox->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* timesLabel = new QLabel(Text(IDS_DLG_PASTE_TIMES), this);
    timesLabel->setBuddy(timesField);
    auto* skipLabel = new QLabel(Text(IDS_DLG_PASTE_SKIP), this);
    skipLabel->setBuddy(skipField);

    auto* modeBox = new QGroupBox(Text(IDS_DLG_PASTE_MODE), this);
    auto* modeLayout = new QVBoxLayout(modeBox);
    modeLayout->addWidget(overwriteButton);
    modeLayout->addWidget(insertButton);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* numbers = new QFormLayout;
    numbers->addRow(timesLabel, timesField);
    numbers->addRow(skipLabel, skipField);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(textLabel);
    layout->addWidget(textBox, 1);
    layout->addLayout(numbers);
    layout->addWidget(modeBox);
    layout->addWidget(valuesAsTextBox);
    layout->addWidget(buttons);

    // The box shows every line end as one separator; `boxText` keeps the
    // text as it came for the characters the user does not touch.
    boxText = EditedText(clipboardText.toStdU16String());
    textBox->setPlainText(QString::fromStdU16String(boxText.Shown()));
    // Connected only after setPlainText, so that the first fill is not taken for an edit and
    // applied to `boxText` a second time.
    connect(textBox->document(), &QTextDocument::contentsChange, this, &CPasteSpecialDlg::FollowTextChange);
    timesField->setText(QString::number(pasteTimes));
    (pasteMode == 0 ? overwriteButton : insertButton)->setChecked(true);
    skipField->setText(QString::number(skipBytes));
    valuesAsTextBox->setChecked(valuesAsText);
}

void CPasteSpecialDlg::accept()
{
    // Both numbers are read into locals first: when the skip is out of range, the times already
    // read are dropped and no member has changed.
    std::int32_t times = 0;
    std::int32_t skip = 0;
    if (!ReadNumberField(*timesField, 1, 1000000, times) || !ReadNumberField(*skipField, 0, 1000000, skip))
        return;
    clipboardText = QString::fromStdU16String(boxText.Text());
    pasteTimes = times;
    pasteMode = overwriteButton->isChecked() ? 0 : 1;
    skipBytes = skip;
    valuesAsText = valuesAsTextBox->isChecked();
    QDialog::accept();
}

// Has to see each change in order, as a position refers to the text the previous change left. On
// entry the document already has its new length while `boxText` still has the old one;
// FitTextChange gets both to fit the reported counts to them. For an x typed at position 2,
// nothing is removed and 1 is added: the range covers 2 to 3, and the x goes into `boxText` at 2.
void CPasteSpecialDlg::FollowTextChange(int position, int removed, int added)
{
    QTextDocument* document = textBox->document();
    // The document's length counts its closing paragraph separator.
    const TextChange change = FitTextChange(position, removed, added, boxText.ShownLength(),
        static_cast<std::size_t>(std::max(document->characterCount() - 1, 0)));
    // A cursor of its own, so that selecting the added range leaves the user's caret and selection
    // in the box alone.
    QTextCursor range(document);
    range.setPosition(static_cast<int>(change.position));
    range.setPosition(static_cast<int>(change.position + change.added), QTextCursor::KeepAnchor);
    // The selected text keeps the document's own characters: separators and
    // no-break spaces as they are.
    const QString inserted = range.selectedText();
    // The view borrows the storage of `inserted`, so that string has to stay alive and unchanged
    // through the call.
    boxText.Replace(change.position, change.removed,
        std::u16string_view(
            reinterpret_cast<const char16_t*>(inserted.utf16()), static_cast<std::size_t>(inserted.size())));
}
