/*
 * Lets the user edit two offsets as text and turns them back into numbers on OK. The constructor
 * formats the given offsets into the fields, and accept() reads both fields into locals before it
 * touches the offset members. After Cancel or a refused OK, the offsets therefore still hold their
 * earlier values.
 */
#include "commands/SelectBlockDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <utility>

#include "core/commands/OffsetField.h"
#include "core/res/StringTable.h"
#include "platform/Modal.h"

using namespace tavix;

CSelectBlockDlg::CSelectBlockDlg(std::int64_t startOffset, std::int64_t endOffset, QWidget* parent)
    : QDialog(parent)
    , startText(QString::fromStdString(FormatOffsetField(startOffset)))
    , endText(QString::fromStdString(FormatOffsetField(endOffset)))
    , startOffset(startOffset)
    , endOffset(endOffset)
{
    setWindowTitle(QStringLiteral("Select Block"));
    auto* layout = new QVBoxLayout(this);
    startEdit = new QLineEdit(startText, this);
    endEdit = new QLineEdit(endText, this);
    auto* startLabel = new QLabel(QStringLiteral("Offset of &start of selection: (prefix x for hex)"), this);
    auto* endLabel = new QLabel(QStringLiteral("Offset of end of selection: (prefix x for hex)"), this);
    startLabel->setBuddy(startEdit);
    endLabel->setBuddy(endEdit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSelectBlockDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSelectBlockDlg::reject);
    layout->addWidget(startLabel);
    layout->addWidget(startEdit);
    layout->addWidget(endLabel);
    layout->addWidget(endEdit);
    layout->addWidget(buttons);
}

void CSelectBlockDlg::accept()
{
    // The texts are taken before the check, so after a refused OK they hold what was typed.
    startText = startEdit->text();
    endText = endEdit->text();
    std::int64_t start = startOffset;
    std::int64_t end = endOffset;
    // Each pair points at a local, so the loop writes start and end in place. With two bad fields
    // the start field gets the focus, as it is read first.
    for (auto [edit, value] : { std::pair{ startEdit, &start }, std::pair{ endEdit, &end } }) {
        if (ReadOffsetField(edit->text().toStdString(), *value) == OffsetRead::Invalid || *value < 0) {
            AppMessage(IDS_OFFSET_NOT_VALID);
            edit->setFocus();
            edit->selectAll();
            return;
        }
    }
    // Both fields have passed here, so the offsets change together. Their order is not checked:
    // start 20 with end 5 is accepted.
    startOffset = start;
    endOffset = end;
    QDialog::accept();
}
