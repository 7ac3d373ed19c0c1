/*
 * Collects the line range and the destination of a hexdump export. The constructor turns the two
 * offsets into field text and builds the widgets; accept() reads that text back into a local
 * range, checks it and only then stores the offsets and the destination. While an entry is refused
 * those results keep their old values, though the two text members already hold what was typed.
 */
#include "commands/ExportHexdumpDlg.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/commands/HexdumpRange.h"
#include "core/commands/OffsetField.h"
#include "core/res/StringTable.h"
#include "platform/Modal.h"

using namespace tavix;

CExportHexdumpDlg::CExportHexdumpDlg(std::int64_t startOffset, std::int64_t endOffset, QWidget* parent)
    : QDialog(parent)
    , endText(QString::fromStdString(FormatOffsetField(endOffset)))
    , startText(QString::fromStdString(FormatOffsetField(startOffset)))
    , startOffset(startOffset)
    , endOffset(endOffset)
{
    setWindowTitle(QStringLiteral("Export hexdump"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Export hexdump to:"), this);
    auto* groupLayout = new QVBoxLayout(group);
    toFile = new QRadioButton(QStringLiteral("Export to file"), group);
    toClipboard = new QRadioButton(QStringLiteral("Export to clipboard"), group);
    groupLayout->addWidget(toFile);
    groupLayout->addWidget(toClipboard);
    (exportTo == 0 ? toFile : toClipboard)->setChecked(true);

    startEdit = new QLineEdit(startText, this);
    endEdit = new QLineEdit(endText, this);
    auto* startLabel = new QLabel(QStringLiteral("Start at line with offset:"), this);
    auto* endLabel = new QLabel(QStringLiteral("Up to and including line with offset:"), this);
    startLabel->setBuddy(startEdit);
    endLabel->setBuddy(endEdit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CExportHexdumpDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CExportHexdumpDlg::reject);

    layout->addWidget(group);
    layout->addWidget(new QLabel(QStringLiteral("Use hexadecimal notation without prefix."), this));
    layout->addWidget(startLabel);
    layout->addWidget(startEdit);
    layout->addWidget(endLabel);
    layout->addWidget(endEdit);
    layout->addWidget(buttons);
}

void CExportHexdumpDlg::accept()
{
    startText = startEdit->text();
    endText = endEdit->text();
    // Starts from the current offsets because an empty field is not refused: the reader reports it
    // as Empty and leaves the value alone, so clearing a field keeps the offset it was opened
    // with.
    HexdumpRange range{ startOffset, endOffset };
    for (auto [edit, value] :
        { std::pair{ startEdit, &range.startOffset }, std::pair{ endEdit, &range.endOffset } }) {
        // The reader accepts a sign, so "-10" arrives here as -16 and has to be caught by the
        // second test.
        if (ReadHexOffsetField(edit->text().toStdString(), *value) == OffsetRead::Invalid || *value < 0) {
            AppMessage(IDS_OFFSET_NOT_VALID);
            edit->setFocus();
            edit->selectAll();
            return;
        }
    }
    // The order of the two offsets can be judged only once both have been read.
    if (const int message = CheckHexdumpOffsets(range)) {
        AppMessage(message);
        endEdit->setFocus();
        endEdit->selectAll();
        return;
    }
    exportTo = toFile->isChecked() ? 0 : 1;
    startOffset = range.startOffset;
    endOffset = range.endOffset;
    QDialog::accept();
}
