/*
 * Lays out one grid row per checksum, with a label, a read-only field and a Copy button, above a
 * Close button.
 */
#include "commands/ChecksumsDlg.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "core/res/StringTable.h"
#include "platform/Clipboard.h"
#include "platform/Modal.h"
#include "platform/Text.h"

namespace tavix {
CChecksumsDlg::CChecksumsDlg(
    const QString& range, const std::vector<ChecksumResult>& results, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(Text(IDS_DLG_CHECKSUMS_TITLE));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(range, this));
    auto* grid = new QGridLayout;
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // A first pass finds the longest text so that all fields get the same minimum width. With a
    // SHA-512 of 128 digits that is the width of 130 zeros, and in a fixed-pitch font a zero is as
    // wide as any other digit.
    int longest = 0;
    for (const ChecksumResult& r : results)
        longest = std::max(longest, static_cast<int>(r.hex.size()));
    for (const ChecksumResult& r : results) {
        // The row is the number of fields stored so far, so the first result goes to row 0; field
        // and button are appended together below and share that index.
        const int row = static_cast<int>(fields.size());
        auto* field = new QLineEdit(QString::fromStdString(r.hex), this);
        field->setReadOnly(true);
        field->setFont(fixed);
        field->setMinimumWidth(QFontMetrics(fixed).horizontalAdvance(QString(longest + 2, QLatin1Char('0'))));
        auto* copy = new QPushButton(Text(IDS_DLG_CHECKSUMS_COPY), this);
        copy->setAutoDefault(false);
        const QString hex = QString::fromStdString(r.hex);
        // The text is captured by value, because the results belong to the caller and the click
        // comes after the constructor has returned.
        connect(copy, &QPushButton::clicked, this, [hex] {
            const QByteArray text = hex.toLatin1();
            if (!SetClipboardText(text.constData(), text.size()))
                AppMessage(IDS_NO_CLIPBOARD_ACCESS);
        });
        const QString name = QString::fromLatin1(ChecksumName(r.kind));
        // The buttons all read the same, so the checksum's name is added for assistive technology
        // to tell them apart.
        copy->setAccessibleName(Text(IDS_ACC_COPY_CHECKSUM).arg(name));
        auto* label = new QLabel(name, this);
        label->setBuddy(field);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        grid->addWidget(copy, row, 2);
        fields.push_back(field);
        copyButtons.push_back(copy);
    }
    layout->addLayout(grid);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close has the reject role, so the button box emits rejected and not accepted.
    connect(buttons, &QDialogButtonBox::rejected, this, &CChecksumsDlg::reject);
    layout->addWidget(buttons);
}
} // namespace tavix
