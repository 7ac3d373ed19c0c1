/*
 * Builds three two-way choices and a number field, and moves them to and from a DispPageValues.
 * Each choice is stored as the id of its checked radio button. LoadControls has to run before
 * SaveControls, since no radio button is checked until then and checkedId() would give -1.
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
#include "platform/Text.h"

using namespace tavix;

namespace {
// A group of two radio buttons, numbered 0 and 1 in their order.
QButtonGroup* AddChoice(QVBoxLayout* layout, int titleId, int firstId, int secondId, const char* name)
{
    auto* box = new QGroupBox(Text(titleId));
    auto* group = new QButtonGroup(box);
    group->setObjectName(QString::fromLatin1(name));
    auto* column = new QVBoxLayout(box);
    int id = 0;
    for (const int labelId : { firstId, secondId }) {
        auto* radio = new QRadioButton(Text(labelId));
        // This id is the value loaded and saved: signed is 0 and unsigned 1. Without an explicit
        // id QButtonGroup would hand out negative ones.
        group->addButton(radio, id++);
        column->addWidget(radio);
    }
    layout->addWidget(box);
    return group;
}

void Choose(QButtonGroup* group, int id)
{
    // The id must be 0 or 1, as button() gives null for an id the group does not hold.
    group->button(id)->setChecked(true);
}
} // namespace

CDispPage::CDispPage(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    charSetChoice = AddChoice(layout, IDS_OPT_CHAR_SET, IDS_OPT_ANSI, IDS_OPT_OEM, "charSetChoice");
    byteOrderChoice
        = AddChoice(layout, IDS_OPT_BYTE_ORDER, IDS_OPT_LITTLE_ENDIAN, IDS_OPT_BIG_ENDIAN, "byteOrderChoice");
    signChoice = AddChoice(layout, IDS_OPT_SIGN, IDS_OPT_SIGNED, IDS_OPT_UNSIGNED, "signChoice");
    fontPoints = new QLineEdit;
    fontPoints->setObjectName(QStringLiteral("fontPoints"));
    // Lets only digits be typed and allows an empty field; the range is checked in SaveControls.
    fontPoints->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), fontPoints));
    auto* label = new QLabel(Text(IDS_OPT_FONT_POINTS));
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
    // Comes first, so that a refused number leaves the three choices in v untouched.
    if (!ReadNumberField(*fontPoints, kFontPointsRange.min, kFontPointsRange.max, v.fontPoints))
        return false;
    v.charSetChoice = charSetChoice->checkedId();
    v.byteOrderChoice = byteOrderChoice->checkedId();
    v.signChoice = signChoice->checkedId();
    return true;
}
