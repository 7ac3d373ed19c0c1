/*
 * Asks for a bookmark's offset and name and keeps the dialog open until both can be used. The
 * constructor turns the given offset into the field's text, and accept turns the text back into a
 * number. The caller reads offset and name from the dialog once it has been accepted.
 */
#include "bookmarks/AddBookmarkDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/commands/OffsetField.h"
#include "core/res/StringTable.h"
#include "platform/Modal.h"

using namespace tavix;

CAddBookmarkDlg::CAddBookmarkDlg(std::int64_t offset, QWidget* parent)
    : QDialog(parent)
    , offsetText(QString::fromStdString(FormatOffsetField(offset)))
    , offset(offset)
{
    setWindowTitle(QStringLiteral("Add bookmark"));
    auto* layout = new QVBoxLayout(this);
    offsetEdit = new QLineEdit(offsetText, this);
    nameEdit = new QLineEdit(this);
    auto* offsetLabel = new QLabel(QStringLiteral("Offset of bookmark: (prefix x for hex)"), this);
    auto* nameLabel = new QLabel(QStringLiteral("Name of bookmark:"), this);
    offsetLabel->setBuddy(offsetEdit);
    nameLabel->setBuddy(nameEdit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CAddBookmarkDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CAddBookmarkDlg::reject);
    layout->addWidget(offsetLabel);
    layout->addWidget(offsetEdit);
    layout->addWidget(nameLabel);
    layout->addWidget(nameEdit);
    layout->addWidget(buttons);
}

void CAddBookmarkDlg::accept()
{
    offsetText = offsetEdit->text();
    // Only Invalid is refused below; with any other outcome the dialog goes on with value, which
    // starts as the current offset.
    std::int64_t value = offset;
    if (ReadOffsetField(offsetText.toStdString(), value) == OffsetRead::Invalid) {
        AppMessage(IDS_BOOKMARK_NOT_RECOGNIZED);
        offsetEdit->setFocus();
        offsetEdit->selectAll();
        return;
    }
    name = nameEdit->text();
    // Only a zero-length name is refused; a name of spaces passes.
    if (name.isEmpty()) {
        AppMessage(IDS_BOOKMARK_NAME_MISSING);
        nameEdit->setFocus();
        return;
    }
    // Set last, so a missing name leaves offset unchanged even though the offset text was
    // readable.
    offset = value;
    QDialog::accept();
}
