/*
 * Builds the whole About box in its constructor: the icon on the left, the two texts in the middle
 * and the OK button on the right, with the texts taken from the string table. The dialog is the
 * parent of all its widgets, so none is deleted by hand.
 */
#include "app/AboutDlg.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/res/StringTable.h"
#include "platform/Text.h"

using namespace tavix;

CAboutDlg::CAboutDlg(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(Text(IDS_ABOUT_CAPTION));
    auto* icon = new QLabel(this);
    icon->setPixmap(QIcon(QStringLiteral(":/icons/tavix.svg")).pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);
    auto* version = new QLabel(Text(IDS_ABOUT_VERSION), this);
    version->setObjectName(QStringLiteral("version"));
    auto* notice = new QLabel(Text(IDS_ABOUT_NOTICE), this);
    notice->setObjectName(QStringLiteral("notice"));
    auto* ok = new QPushButton(Text(IDS_DLG_ABOUT_OK), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    texts->addWidget(version);
    texts->addSpacing(8);
    texts->addWidget(notice);
    texts->addStretch();
    auto* button = new QVBoxLayout;
    button->addWidget(ok);
    button->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(icon);
    layout->addSpacing(8);
    // The stretch of 1 gives the texts the width left over when the box is widened to 360 pixels.
    layout->addLayout(texts, 1);
    layout->addLayout(button);
    // A fixed frame, as a modal box has: its size is not the user's to change.
    setFixedSize(sizeHint().expandedTo(QSize(360, 0)));
}
