/*
 * Reads an offset typed by the user and closes only when ReadGoToField could turn it into a
 * target, which the caller then takes from offset.
 */
#include "commands/GoToDlg.h"

#include <QLineEdit>

#include "core/commands/OffsetField.h"
#include "core/res/StringTable.h"
#include "platform/DialogForm.h"
#include "platform/Text.h"

namespace tavix {
CGoToDlg::CGoToDlg(const QString& text, std::int64_t caret, std::int64_t size, QWidget* parent)
    : QDialog(parent)
    , text(text)
    , caret(caret)
    , size(size)
{
    DialogForm form(*this, Text(IDS_DLG_GOTO_TITLE));
    edit = form.AddField(Text(IDS_DLG_GOTO_OFFSET), text);
    // Typing at once replaces the entry carried over from last time.
    edit->selectAll();
    form.AddButtons();
}

void CGoToDlg::accept()
{
    // Taken before the check, so a refused entry is remembered as well.
    text = edit->text();
    int refusal = 0;
    switch (ReadGoToField(text.toStdString(), caret, size, offset)) {
    case GoToRead::Read: break;
    case GoToRead::Empty:
    case GoToRead::Invalid: refusal = IDS_GOTO_NOT_VALID; break;
    case GoToRead::BeforeStart: refusal = IDS_GOTO_BEFORE_START; break;
    case GoToRead::PastEnd: refusal = IDS_GOTO_PAST_END; break;
    }
    if (refusal) {
        RefuseField(*edit, refusal);
        return;
    }
    QDialog::accept();
}
} // namespace tavix
