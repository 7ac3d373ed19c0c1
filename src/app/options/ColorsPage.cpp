/*
 * Builds a column of labelled colour buttons and moves colours between them and a
 * ColorsPageValues. The table kColors drives it: the constructor makes one button per entry, and
 * loading and saving walk the table and the buttons by the same index, so both must keep the same
 * order and length.
 */
#include "app/options/ColorsPage.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include <iterator>

#include "app/options/ColorButton.h"
#include "platform/Text.h"

using namespace tavix;

namespace {
// The buttons of the page, top to bottom, and the colour each sets.
struct ColorEntry {
    int labelId;
    const char* name;
    // A pointer to member, so that one loop can read or write every colour of the record.
    ColorRef ColorsPageValues::*value;
};

constexpr ColorEntry kColors[] = {
    { IDS_OPT_TEXT_COLOR, "textButton", &ColorsPageValues::textColor },
    { IDS_OPT_BACK_COLOR, "backButton", &ColorsPageValues::backColor },
    { IDS_OPT_SEPARATOR_COLOR, "separatorButton", &ColorsPageValues::separatorColor },
    { IDS_OPT_SEL_TEXT_COLOR, "selTextButton", &ColorsPageValues::selTextColor },
    { IDS_OPT_SEL_BACK_COLOR, "selBackButton", &ColorsPageValues::selBackColor },
    { IDS_OPT_BOOKMARK_COLOR, "bookmarkButton", &ColorsPageValues::bookmarkColor },
    { IDS_OPT_COMPARE_CHANGED_COLOR, "compareChangedButton", &ColorsPageValues::compareChangedColor },
    { IDS_OPT_COMPARE_INSERTED_COLOR, "compareInsertedButton", &ColorsPageValues::compareInsertedColor },
    { IDS_OPT_COMPARE_REMOVED_COLOR, "compareRemovedButton", &ColorsPageValues::compareRemovedColor },
    { IDS_OPT_CHANGED_COLOR, "changedButton", &ColorsPageValues::changedColor },
    { IDS_OPT_INSERTED_COLOR, "insertedButton", &ColorsPageValues::insertedColor },
    { IDS_OPT_FIELD_COLOR, "fieldButton", &ColorsPageValues::fieldColor },
    { IDS_OPT_OTHER_FIELD_COLOR, "otherFieldButton", &ColorsPageValues::otherFieldColor },
};

CColorButton* AddButton(QGridLayout* grid, int labelId, const char* name)
{
    auto* button = new CColorButton;
    button->setObjectName(QString::fromLatin1(name));
    auto* text = new QLabel(Text(labelId));
    text->setBuddy(button);
    button->SetLabel(text->text());
    // Read once for both widgets: in a grid of 5 rows the label goes to row 5 and raises the count
    // to 6, which would put the button a row lower.
    const int row = grid->rowCount();
    grid->addWidget(text, row, 0);
    grid->addWidget(button, row, 1);
    return button;
}
} // namespace

CColorsPage::CColorsPage(QWidget* parent)
    : QWidget(parent)
{
    auto* grid = new QGridLayout(this);
    for (const ColorEntry& entry : kColors)
        buttons.push_back(AddButton(grid, entry.labelId, entry.name));
    auto* reset = new QPushButton(Text(IDS_OPT_RESET_COLORS));
    reset->setObjectName(QStringLiteral("resetButton"));
    // Keeps this button from becoming the dialog's default, which Enter would press.
    reset->setAutoDefault(false);
    connect(reset, &QPushButton::clicked, this, &CColorsPage::OnReset);
    grid->addWidget(reset, grid->rowCount(), 0, 1, 2, Qt::AlignLeft);
    // An empty row below and an empty column to the right take the spare space, so the controls
    // stay together at the top left.
    grid->setRowStretch(grid->rowCount(), 1);
    grid->setColumnStretch(2, 1);
}

void CColorsPage::LoadControls(const ColorsPageValues& v)
{
    for (std::size_t i = 0; i < std::size(kColors); ++i)
        buttons[i]->SetColor(v.*kColors[i].value);
}

void CColorsPage::SaveControls(ColorsPageValues& v) const
{
    for (std::size_t i = 0; i < std::size(kColors); ++i)
        v.*kColors[i].value = buttons[i]->Color();
}

void CColorsPage::OnReset()
{
    // Only the buttons change here; the defaults reach a record when SaveControls next runs.
    LoadControls(ColorsPageValues{});
    update();
}
