/*
 * Builds the display options page from three two-way choices and a font size field, and moves
 * their values to and from a struct. Each choice is stored as its radio button's id, so the order
 * of labels in the constructor fixes the meaning of the numbers. LoadControls must run before
 * SaveControls, since no radio button is checked at first.
 */
#include "app/options/DispPage.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "platform/NumberField.h"

using namespace tavix;

namespace {
// A group of two radio buttons, numbered 0 and 1 in their order.
QButtonGroup* AddChoice(
    QVBoxLayout* layout, const char* title, const char* first, const char* second, const char* name)
{
    auto* box = new QGroupBox(QString::fromUtf8(title));
    // The group belongs to the box and is destroyed with it.
    auto* group = new QButtonGroup(box);
    group->setObjectName(QString::fromLatin1(name));
    auto* column = new QVBoxLayout(box);
    int id = 0;
    for (const char* label : { first, second }) {
        auto* radio = new QRadioButton(QString::fromUtf8(label));
        // The explicit ids are what gets stored: for the sign choice 0 is Signed and 1 is
        // Unsigned. Without them Qt would assign negative ids.
        group->addButton(radio, id++);
        column->addWidget(radio);
    }
    layout->addWidget(box);
    return group;
}

void Choose(QButtonGroup* group, int id)
{
    // The id must be 0 or 1, since button() returns null for others. Checking one button unchecks
    // its partner.
    group->button(id)->setChecked(true);
}
} // namespace

CDispPage::CDispPage(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    charSetChoice = AddChoice(layout, " Character Set ", "&ANSI", "&OEM", "charSetChoice");
    byteOrderChoice = AddChoice(
        layout, "Choose binary mode", "&Little-endian (Intel)", "&Big-endian (Motorola)", "byteOrderChoice");
    signChoice
        = AddChoice(layout, " Display data at caret position as ", "&Signed", "&Unsigned", "signChoice");
    fontPoints = new QLineEdit;
    fontPoints->setObjectName(QStringLiteral("fontPoints"));
    // Lets only digits in, but also an empty field; the range is checked when saving.
    fontPoints->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), fontPoints));
    auto* label = new QLabel(QStringLiteral("&Font size in points:"));
    label->setBuddy(fontPoints);
    layout->addWidget(label);
    layout->addWidget(fontPoints);
    layout->addStretch();
}

void CDispPage::LoadControls(const DispPageValues& v)
{
    Choose(charSetChoice, v.charSetChoice);
    Choose(byteOrderChoice, v.byteOrderChoice);
    Choose(signChoice, v.signChoice);
    fontPoints->setText(QString::number(v.fontPoints));
}

bool CDispPage::SaveControls(DispPageValues& v)
{
    // Checked first, so a rejected font size leaves the three choices in `v` untouched.
    if (!ReadNumberField(*fontPoints, kFontPointsRange.min, kFontPointsRange.max, v.fontPoints))
        return false;
    v.charSetChoice = charSetChoice->checkedId();
    v.byteOrderChoice = byteOrderChoice->checkedId();
    v.signChoice = signChoice->checkedId();
    return true;
}
