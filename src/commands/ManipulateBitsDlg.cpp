/*
 * Lets the user edit one byte bit by bit. The constructor spreads the byte over bitChecks and
 * shows it; each click then runs ReadControls, which rebuilds the byte from the boxes, and
 * FillControls, which redraws the texts from it. That order matters, as FillControls would
 * otherwise set the boxes back to the old bits.
 */
#include "commands/ManipulateBitsDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

#include "core/commands/InspectionTexts.h"
#include "platform/DialogForm.h"
#include "platform/Text.h"

using namespace tavix;

CManipulateBitsDlg::CManipulateBitsDlg(std::int64_t byteOffset, std::uint8_t byteValue, QWidget* parent)
    : QDialog(parent)
    , byteOffset(byteOffset)
    , byteValue(byteValue)
{
    DialogForm form(*this, Text(IDS_DLG_BITS_TITLE));
    offsetLabel = new QLabel(this);
    valueLabel = new QLabel(this);
    auto* bits = new QGridLayout;
    // "Bit 7" on the left down to "Bit 0" on the right, each over its weight,
    // made in that order so that Tab goes from left to right.
    for (int i = 7; i >= 0; --i) {
        bitBoxes[i] = new QCheckBox(Text(IDS_DLG_BITS_BIT).arg(i), this);
        bits->addWidget(bitBoxes[i], 0, 7 - i);
        bits->addWidget(new QLabel(QStringLiteral("(%1)").arg(1 << i), this), 1, 7 - i, Qt::AlignHCenter);
        // clicked comes from the user and not from setChecked, so FillControls does not set this
        // handler off again.
        connect(bitBoxes[i], &QCheckBox::clicked, this, [this] {
            ReadControls();
            FillControls();
        });
    }
    form.AddRow(offsetLabel);
    form.AddRow(bits);
    form.AddRow(valueLabel);
    form.AddButtons();

    // For 0x41 this sets entries 0 and 6 and clears the rest.
    for (int i = 0; i < 8; ++i)
        bitChecks[i] = (byteValue >> i) & 1;
    FillControls();
}

void CManipulateBitsDlg::FillControls()
{
    for (int i = 0; i < 8; ++i)
        bitBoxes[i]->setChecked(bitChecks[i] != 0);
    offsetLine = QString::fromStdString(BitsOffsetLine(byteOffset));
    valueLine = QString::fromStdString(BitsValueLine(byteValue));
    offsetLabel->setText(offsetLine);
    valueLabel->setText(valueLine);
}

void CManipulateBitsDlg::ReadControls()
{
    // The bits are ORed in below, so a cleared box counts only if the byte starts from zero.
    byteValue = 0;
    for (int i = 0; i < 8; ++i) {
        bitChecks[i] = bitBoxes[i]->isChecked() ? 1 : 0;
        byteValue = static_cast<std::uint8_t>(byteValue | (bitChecks[i] << i));
    }
}

void CManipulateBitsDlg::accept()
{
    ReadControls();
    QDialog::accept();
}
