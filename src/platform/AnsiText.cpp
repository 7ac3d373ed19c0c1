/*
 * Converts one character at a time through the code page functions. Towards Unicode the length
 * stays the same; towards ANSI it can shrink, so the buffer is sized for the longest case and cut
 * to the bytes written.
 */
#include "platform/AnsiText.h"

#include <limits>

#include "core/base/ByteBuffer.h"
#include "core/platform/CodePage.h"

namespace tavix {
QString AnsiToString(const char* text, std::int64_t length)
{
    // Left uninitialized because the loop writes every element.
    QString unicode(static_cast<qsizetype>(length), Qt::Uninitialized);
    QChar* out = unicode.data();
    for (std::int64_t i = 0; i < length; ++i)
        out[i] = QChar(AnsiToUnicode(static_cast<std::uint8_t>(text[i])));
    return unicode;
}

bool StringToAnsi(const QString& text, ByteBuffer& bytes)
{
    // Each character gives at most one byte.
    if (text.size() > std::numeric_limits<std::int32_t>::max()
        || !bytes.SetCapacity(static_cast<std::int32_t>(text.size()))) {
        bytes.Clear();
        return false;
    }
    std::int32_t n = 0;
    const QChar* chars = text.constData();
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = chars[i].unicode();
        // A surrogate pair is one character and gives one byte: "a" and an emoji are 3 units but
        // become "a?", 2 bytes.
        if (chars[i].isHighSurrogate() && i + 1 < text.size() && chars[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(chars[i], chars[i + 1]);
            ++i;
        }
        if (c == 0)
            break;
        std::uint8_t b;
        bytes.Data()[n++] = UnicodeToAnsi(c, &b) ? b : std::uint8_t{ '?' };
    }
    bytes.SetSize(n);
    return true;
}
} // namespace tavix
