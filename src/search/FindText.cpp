/*
 * Converts between dialog characters and ANSI bytes, one byte per character.
 */
#include "search/FindText.h"

#include <QList>

#include "platform/CodePage.h"

std::string FindTextBytes(const QString& text)
{
    std::string bytes;
    // Going by code points gives a surrogate pair one byte, not two.
    for (char32_t c : text.toUcs4()) {
        if (c == 0)
            break;
        std::uint8_t b = '?';
        // A zero byte would end the text early wherever it is read as zero-terminated.
        if (!UnicodeToAnsi(c, &b) || b == 0)
            b = '?';
        bytes.push_back(static_cast<char>(b));
    }
    return bytes;
}

QString FindTextFromBytes(const std::string& bytes)
{
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (char b : bytes)
        text.append(QChar(AnsiToUnicode(static_cast<std::uint8_t>(b))));
    return text;
}
