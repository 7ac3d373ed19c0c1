#include "commands/ShowTextOfferCopy.h"

#include <QApplication>

#include "commands/ClipboardText.h"
#include "commands/InspectionTexts.h"
#include "res/StringTable.h"

void ShowTextOfferCopy(QWidget* owner, const QString& text, const QString& caption, MsgIcon icon)
{
    const QString question = QString::fromUtf8(kOfferCopyQuestion);
    if (ShowMessage(owner, {text + question, caption, MsgButtons::YesNo, icon}) != IDYES)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool copied = PutClipboardText(text);
    QApplication::restoreOverrideCursor();
    if (!copied)
        AppMessage(IDS_NO_CLIPBOARD_ACCESS);
}
