/*
 * Puts text on the clipboard and widens ANSI bytes to UTF-16, one code unit per byte.
 */
#include "commands/ClipboardText.h"

#include <QClipboard>
#include <QGuiApplication>

#include "platform/CodePage.h"

bool PutClipboardText(const QString& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    clipboard->setText(text);
    return true;
}

QString AnsiBytesToText(const char* bytes, std::size_t length)
{
    QString text(static_cast<qsizetype>(length), Qt::Uninitialized);
    QChar* out = text.data();
    // Through std::uint8_t, byte 0xE9 is looked up as 233; a signed char would make it negative.
    for (std::size_t i = 0; i < length; ++i)
        out[i] = QChar(AnsiToUnicode(static_cast<std::uint8_t>(bytes[i])));
    return text;
}
