#include "commands/AppendDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "platform/Modal.h"

CAppendDlg::CAppendDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Append"));
    auto* layout = new QVBoxLayout(this);
    countEdit = new QLineEdit(QString::number(appendCount), this);
    countEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), countEdit));
    auto* label = new QLabel(QStringLiteral("Append how many bytes to end of file:"), this);
    label->setBuddy(countEdit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CAppendDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CAppendDlg::reject);
    layout->addWidget(label);
    layout->addWidget(countEdit);
    layout->addWidget(buttons);
}

void CAppendDlg::accept()
{
    const QString text = countEdit->text().trimmed();
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    bool fits = false;
    const qlonglong value = text.toLongLong(&fits);
    if (!digits.match(text).hasMatch() || !fits || value < kMinCount || value > kMaxCount) {
        AppMessage(digits.match(text).hasMatch()
                       ? QStringLiteral("Please enter an integer between %1 and %2.").arg(kMinCount).arg(kMaxCount)
                       : QStringLiteral("Please enter an integer."));
        countEdit->setFocus();
        countEdit->selectAll();
        return;
    }
    appendCount = static_cast<std::int32_t>(value);
    QDialog::accept();
}
