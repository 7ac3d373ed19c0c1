#include "commands/ExportHexdumpDlg.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/commands/HexdumpRange.h"
#include "core/commands/OffsetField.h"
#include "core/res/StringTable.h"
#include "platform/DialogForm.h"

using namespace tavix;

CExportHexdumpDlg::CExportHexdumpDlg(std::int64_t startOffset, std::int64_t endOffset, QWidget* parent)
    : QDialog(parent)
    , endText(QString::fromStdString(FormatOffsetField(endOffset)))
    , startText(QString::fromStdString(FormatOffsetField(startOffset)))
    , startOffset(startOffset)
    , endOffset(endOffset)
{
    DialogForm form(*this, QStringLiteral("Export hexdump"));
    auto* group = new QGroupBox(QStringLiteral("Export hexdump to:"), this);
    auto* groupLayout = new QVBoxLayout(group);
    toFile = new QRadioButton(QStringLiteral("Export to file"), group);
    toClipboard = new QRadioButton(QStringLiteral("Export to clipboard"), group);
    groupLayout->addWidget(toFile);
    groupLayout->addWidget(toClipboard);
    (exportTo == 0 ? toFile : toClipboard)->setChecked(true);
    form.AddRow(group);
    form.AddRow(new QLabel(QStringLiteral("Use hexadecimal notation without prefix."), this));
    startEdit = form.AddField(QStringLiteral("Start at line with offset:"), startText);
    endEdit = form.AddField(QStringLiteral("Up to and including line with offset:"), endText);
    form.AddButtons();
}

void CExportHexdumpDlg::accept()
{
    startText = startEdit->text();
    endText = endEdit->text();
    HexdumpRange range{ startOffset, endOffset };
    for (auto [edit, value] :
        { std::pair{ startEdit, &range.startOffset }, std::pair{ endEdit, &range.endOffset } }) {
        if (ReadHexOffsetField(edit->text().toStdString(), *value) == OffsetRead::Invalid || *value < 0) {
            RefuseField(*edit, IDS_OFFSET_NOT_VALID);
            return;
        }
    }
    if (const int message = CheckHexdumpOffsets(range)) {
        RefuseField(*endEdit, message);
        return;
    }
    exportTo = toFile->isChecked() ? 0 : 1;
    startOffset = range.startOffset;
    endOffset = range.endOffset;
    QDialog::accept();
}
