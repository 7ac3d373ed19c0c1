/*
 * Edits a copy of the given values, with the colour and note controls built only when more than
 * the name is wanted.
 */
#include "bookmarks/MarkRangeDlg.h"

#include <QLabel>
#include <QLineEdit>

#include "app/options/ColorButton.h"
#include "core/res/StringTable.h"
#include "platform/DialogForm.h"
#include "platform/Text.h"

using namespace tavix;

CMarkRangeDlg::CMarkRangeDlg(const QString& title, const Values& start, bool nameOnly, QWidget* parent)
    : QDialog(parent)
    , values(start)
{
    DialogForm form(*this, title);
    nameEdit = form.AddField(Text(IDS_DLG_MARK_NAME), start.name);
    // With nameOnly both pointers stay null, which is how accept knows that there is nothing to
    // read from them.
    if (!nameOnly) {
        colorButton = new CColorButton(this);
        colorButton->SetColor(start.color);
        auto* label = new QLabel(Text(IDS_DLG_MARK_COLOR), this);
        label->setBuddy(colorButton);
        colorButton->SetLabel(label->text()); // its name for assistive technology
        form.AddRow(label);
        form.AddRow(colorButton);
        noteEdit = form.AddField(Text(IDS_DLG_MARK_NOTE), start.note);
    }
    form.AddButtons();
}

void CMarkRangeDlg::accept()
{
    if (nameEdit->text().isEmpty()) {
        RefuseField(*nameEdit, IDS_MARK_NAME_MISSING);
        return;
    }
    // Nothing is stored before the name has passed. In the name-only form the colour and note keep
    // the values the dialog was started with.
    values.name = nameEdit->text();
    if (colorButton)
        values.color = colorButton->Color();
    if (noteEdit)
        values.note = noteEdit->text();
    QDialog::accept();
}
