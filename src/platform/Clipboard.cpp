/*
 * Moves text between the system clipboard and ANSI bytes. Both directions get the clipboard from
 * OpenClipboard, which gives null while a ClipboardUnavailableScope exists, and both turn a failed
 * allocation into a result instead of an exception.
 */
#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <limits>
#include <new>

#include "core/base/ByteBuffer.h"
#include "platform/AnsiText.h"

namespace tavix {
namespace {
// A count and not a flag, so nested scopes keep the clipboard closed until the last one ends.
int unavailable = 0;

QClipboard* OpenClipboard()
{
    if (unavailable > 0)
        return nullptr;
    return QGuiApplication::clipboard();
}
} // namespace

bool SetClipboardText(const char* text, std::int64_t length)
{
    QClipboard* clipboard = OpenClipboard();
    // QString stores two bytes per character, hence half the largest size.
    if (!clipboard || length < 0 || length > std::numeric_limits<qsizetype>::max() / 2)
        return false;
    try {
        clipboard->setText(AnsiToString(text, length));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

ClipboardRead GetClipboardText(ByteBuffer& text)
{
    QClipboard* clipboard = OpenClipboard();
    if (!clipboard)
        return ClipboardRead::NotOpen;
    try {
        const QMimeData* data = clipboard->mimeData();
        if (!data || !data->hasText())
            return ClipboardRead::NoText;
        return StringToAnsi(data->text(), text) ? ClipboardRead::Text : ClipboardRead::NoMemory;
    } catch (const std::bad_alloc&) {
        // Leaves no partly converted bytes beside the NoMemory result.
        text.Clear();
        return ClipboardRead::NoMemory;
    }
}

ClipboardUnavailableScope::ClipboardUnavailableScope()
{
    ++unavailable;
}

ClipboardUnavailableScope::~ClipboardUnavailableScope()
{
    --unavailable;
}
} // namespace tavix
