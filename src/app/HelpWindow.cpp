/*
 * Shows the HTML page built into the program's resources in a read-only text browser that fills a
 * separate top-level window; if the resource cannot be opened, the browser stays empty.
 */
#include "app/HelpWindow.h"

#include <QFile>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace tavix {
CHelpWindow::CHelpWindow(QWidget* owner)
    : QWidget(owner, Qt::Window)
{
    setWindowTitle(QStringLiteral("Kelvor Software Hex Editor Help"));
    auto* browser = new QTextBrowser(this);
    browser->setObjectName(QStringLiteral("helpText"));
    QFile text(QStringLiteral(":/help/help.html"));
    if (text.open(QIODevice::ReadOnly))
        browser->setHtml(QString::fromUtf8(text.readAll()));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser);
    resize(640, 560);
}
} // namespace tavix
