/*
 * Builds the General page and moves its settings between the widgets and a GenPageValues. The
 * constructor creates the rows in tab order through two small helpers. LoadControls fills the
 * widgets, and SaveControls reads them back, numbers first, so that a refused number stops the
 * save before the paths and check boxes are copied.
 */
#include "app/options/GenPage.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/NumberField.h"

using namespace tavix;

namespace {
// The widgets are created without a parent; adding them to the page's layout makes the page their
// owner. The buddy link lets the letter after & in the label move the focus to the field.
QLineEdit* AddField(QVBoxLayout* layout, const char* label, const char* name)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    auto* text = new QLabel(QString::fromUtf8(label));
    text->setBuddy(edit);
    layout->addWidget(text);
    layout->addWidget(edit);
    return edit;
}

QCheckBox* AddCheckBox(QVBoxLayout* layout, const char* label, const char* name)
{
    auto* box = new QCheckBox(QString::fromUtf8(label));
    box->setObjectName(QString::fromLatin1(name));
    layout->addWidget(box);
    return box;
}
} // namespace

CGenPage::CGenPage(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    autoAdjust = AddCheckBox(layout,
        "&Automatically adjust number of bytes per line (uncheck this if you want to use "
        "your own choice for bytes per line)",
        "autoAdjust");
    browserPath = AddField(layout, "Pa&th and filename of the Internet browser:", "browserPath");
    lineBytes = AddField(layout, "&Number of bytes to display per line:", "lineBytes");
    offsetDigits = AddField(layout, "&Display length of offset in how many characters:", "offsetDigits");
    readOnlyOnOpen = AddCheckBox(layout, "&Set read-only mode on opening files", "readOnlyOnOpen");
    editorPath = AddField(layout, "&Path and filename of the text editor to call:", "editorPath");
    layout->addStretch();
    // While the layout computes the bytes per line, the field only shows them.
    connect(autoAdjust, &QCheckBox::toggled, lineBytes, &QWidget::setDisabled);
}

void CGenPage::LoadControls(const GenPageValues& v)
{
    autoAdjust->setChecked(v.autoAdjust);
    // toggled is emitted only when the check state changes, so the field's state is set here as
    // well rather than left to the signal.
    lineBytes->setEnabled(!v.autoAdjust);
    browserPath->setText(QString::fromStdString(v.browserPath));
    lineBytes->setText(QString::number(v.lineBytes));
    offsetDigits->setText(QString::number(v.offsetDigits));
    readOnlyOnOpen->setChecked(v.readOnlyOnOpen);
    editorPath->setText(QString::fromStdString(v.editorPath));
}

// While autoAdjust is checked, v.lineBytes is left as it was, whatever the field shows. The caller
// must use v as a whole only after true: a refusal of offsetDigits can come when lineBytes has
// already been read.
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
    return true;
}
