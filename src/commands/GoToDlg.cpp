/*
 * Asks for a target offset and closes with OK only when the entry gives a position in the data.
 * The caret and size passed to the constructor are the base for relative entries and the upper
 * limit, so both must describe the document as it is when the dialog opens.
 */
#include "commands/GoToDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/commands/OffsetField.h"
#include "core/res/StringTable.h"
#include "platform/Modal.h"

namespace tavix {
CGoToDlg::CGoToDlg(const QString& text, std::int64_t caret, std::int64_t size, QWidget* parent)
    : QDialog(parent)
    , text(text)
    , caret(caret)
    , size(size)
{
    setWindowTitle(QStringLiteral("Go To"));
    auto* layout = new QVBoxLayout(this);
    edit = new QLineEdit(text, this);
    // Typing replaces the remembered entry at once.
    edit->selectAll();
    auto* label = new QLabel(
        QStringLiteral("&Offset: (prefix x or 0x for hex; + or - to move from the caret)"), this);
    label->setBuddy(edit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CGoToDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CGoToDlg::reject);
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addWidget(buttons);
}

void CGoToDlg::accept()
{
    text = edit->text();
    int refusal = 0;
    // The offset is written only for an entry that was read; each other outcome leaves it alone
    // and selects a message.
    switch (ReadGoToField(text.toStdString(), caret, size, offset)) {
    case GoToRead::Read: break;
    case GoToRead::Empty:
    case GoToRead::Invalid: refusal = IDS_GOTO_NOT_VALID; break;
    case GoToRead::BeforeStart: refusal = IDS_GOTO_BEFORE_START; break;
    case GoToRead::PastEnd: refusal = IDS_GOTO_PAST_END; break;
    }
    if (refusal) {
        AppMessage(refusal);
        edit->setFocus();
        edit->selectAll();
        return;
    }
    QDialog::accept();
}
} // namespace tavix
