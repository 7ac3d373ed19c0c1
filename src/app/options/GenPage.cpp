/*
 * Builds a column of check boxes and text fields and moves their contents to and from a
 * GenPageValues. The autoAdjust box governs the lineBytes field: while it is checked the field is
 * disabled on screen and skipped when saving. Numbers are checked on the way out, and a refused
 * one makes SaveControls return false.
 */
#include "app/options/GenPage.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/NumberField.h"
#include "platform/Text.h"

using namespace tavix;

namespace {
QLineEdit* AddField(QVBoxLayout* layout, int labelId, const char* name)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    auto* text = new QLabel(Text(labelId));
    // The buddy takes the focus when the label's mnemonic is pressed.
    text->setBuddy(edit);
    layout->addWidget(text);
    layout->addWidget(edit);
    return edit;
}

QCheckBox* AddCheckBox(QVBoxLayout* layout, int labelId, const char* name)
{
    auto* box = new QCheckBox(Text(labelId));
    box->setObjectName(QString::fromLatin1(name));
    layout->addWidget(box);
    return box;
}
} // namespace

CGenPage::CGenPage(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    autoAdjust = AddCheckBox(layout, IDS_OPT_AUTO_ADJUST, "autoAdjust");
    browserPath = AddField(layout, IDS_OPT_BROWSER_PATH, "browserPath");
    lineBytes = AddField(layout, IDS_OPT_LINE_BYTES, "lineBytes");
    offsetDigits = AddField(layout, IDS_OPT_OFFSET_DIGITS, "offsetDigits");
    readOnlyOnOpen = AddCheckBox(layout, IDS_OPT_READ_ONLY, "readOnlyOnOpen");
    editorPath = AddField(layout, IDS_OPT_EDITOR_PATH, "editorPath");
    keepMarks = AddCheckBox(layout, IDS_OPT_KEEP_MARKS, "keepMarks");
    layout->addStretch();
    // While the layout computes the bytes per line, the field only shows them.
    connect(autoAdjust, &QCheckBox::toggled, lineBytes, &QWidget::setDisabled);
}

void CGenPage::LoadControls(const GenPageValues& v)
{
    autoAdjust->setChecked(v.autoAdjust);
    // The toggled signal comes only when the check state changes, so the field is set here too and
    // does not depend on what the box held before.
    lineBytes->setEnabled(!v.autoAdjust);
    browserPath->setText(QString::fromStdString(v.browserPath));
    lineBytes->setText(QString::number(v.lineBytes));
    offsetDigits->setText(QString::number(v.offsetDigits));
    readOnlyOnOpen->setChecked(v.readOnlyOnOpen);
    editorPath->setText(QString::fromStdString(v.editorPath));
    keepMarks->setChecked(v.keepMarks);
}

// With autoAdjust checked, v.lineBytes keeps the value it had, whatever the field shows. A refusal
// returns before the boxes and paths are stored, but an accepted lineBytes is already in v when
// offsetDigits is refused.
bool CGenPage::SaveControls(GenPageValues& v)
{
    // A computed value may lie above the range the user may choose from, so
    // the field is checked only when it holds the user's choice.
    if (!autoAdjust->isChecked()
        && !ReadNumberField(*lineBytes, kLineBytesRange.min, kLineBytesRange.max, v.lineBytes))
        return false;
    if (!ReadNumberField(*offsetDigits, kOffsetDigitsRange.min, kOffsetDigitsRange.max, v.offsetDigits))
        return false;
    v.autoAdjust = autoAdjust->isChecked();
    v.browserPath = browserPath->text().toStdString();
    v.readOnlyOnOpen = readOnlyOnOpen->isChecked();
    v.editorPath = editorPath->text().toStdString();
    v.keepMarks = keepMarks->isChecked();
    return true;
}
