#include "app/options/ColorsPage.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "app/options/ColorButton.h"
#include "platform/Text.h"

using namespace tavix;

namespace {
CColorButton* AddButton(QGridLayout* grid, int labelId, const char* name)
{
    auto* button = new CColorButton;
    button->setObjectName(QString::fromLatin1(name));
    auto* text = new QLabel(Text(labelId));
    text->setBuddy(button);
    button->SetLabel(text->text());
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
    textButton = AddButton(grid, IDS_OPT_TEXT_COLOR, "textButton");
    backButton = AddButton(grid, IDS_OPT_BACK_COLOR, "backButton");
    separatorButton = AddButton(grid, IDS_OPT_SEPARATOR_COLOR, "separatorButton");
    selTextButton = AddButton(grid, IDS_OPT_SEL_TEXT_COLOR, "selTextButton");
    selBackButton = AddButton(grid, IDS_OPT_SEL_BACK_COLOR, "selBackButton");
    bookmarkButton = AddButton(grid, IDS_OPT_BOOKMARK_COLOR, "bookmarkButton");
    compareChangedButton = AddButton(grid, IDS_OPT_COMPARE_CHANGED_COLOR, "compareChangedButton");
    compareInsertedButton = AddButton(grid, IDS_OPT_COMPARE_INSERTED_COLOR, "compareInsertedButton");
    compareRemovedButton = AddButton(grid, IDS_OPT_COMPARE_REMOVED_COLOR, "compareRemovedButton");
    changedButton = AddButton(grid, IDS_OPT_CHANGED_COLOR, "changedButton");
    insertedButton = AddButton(grid, IDS_OPT_INSERTED_COLOR, "insertedButton");
    fieldButton = AddButton(grid, IDS_OPT_FIELD_COLOR, "fieldButton");
    otherFieldButton = AddButton(grid, IDS_OPT_OTHER_FIELD_COLOR, "otherFieldButton");
    auto* reset = new QPushButton(Text(IDS_OPT_RESET_COLORS));
    reset->setObjectName(QStringLiteral("resetButton"));
    reset->setAutoDefault(false);
    connect(reset, &QPushButton::clicked, this, &CColorsPage::OnReset);
    grid->addWidget(reset, grid->rowCount(), 0, 1, 2, Qt::AlignLeft);
    grid->setRowStretch(grid->rowCount(), 1);
    grid->setColumnStretch(2, 1);
}

void CColorsPage::LoadControls(const ColorsPageValues& v)
{
    textButton->SetColor(v.textColor);
    backButton->SetColor(v.backColor);
    separatorButton->SetColor(v.separatorColor);
    selTextButton->SetColor(v.selTextColor);
    selBackButton->SetColor(v.selBackColor);
    bookmarkButton->SetColor(v.bookmarkColor);
    compareChangedButton->SetColor(v.compareChangedColor);
    compareInsertedButton->SetColor(v.compareInsertedColor);
    compareRemovedButton->SetColor(v.compareRemovedColor);
    changedButton->SetColor(v.changedColor);
    insertedButton->SetColor(v.insertedColor);
    fieldButton->SetColor(v.fieldColor);
    otherFieldButton->SetColor(v.otherFieldColor);
}

void CColorsPage::SaveControls(ColorsPageValues& v) const
{
    v.textColor = textButton->Color();
    v.backColor = backButton->Color();
    v.separatorColor = separatorButton->Color();
    v.selTextColor = selTextButton->Color();
    v.selBackColor = selBackButton->Color();
    v.bookmarkColor = bookmarkButton->Color();
    v.compareChangedColor = compareChangedButton->Color();
    v.compareInsertedColor = compareInsertedButton->Color();
    v.compareRemovedColor = compareRemovedButton->Color();
    v.changedColor = changedButton->Color();
    v.insertedColor = insertedButton->Color();
    v.fieldColor = fieldButton->Color();
    v.otherFieldColor = otherFieldButton->Color();
}

void CColorsPage::OnReset()
{
    LoadControls(ColorsPageValues{});
    update();
}
