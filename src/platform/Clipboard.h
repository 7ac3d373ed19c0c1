#pragma once

#include <cstdint>

class ByteBuffer;

namespace tavix {
// The system clipboard, text only. The editor's side of it is ANSI bytes:
// writing turns each byte into its Windows-1252 character, reading turns each
// character back into its ANSI byte ("?" for one that has none) and stops at
// the first zero, so other programs on the desktop see and give plain text.

// Replaces the clipboard's content with the text of `length` ANSI bytes.
// False when the clipboard cannot be opened; it then keeps its content.
[[nodiscard]] bool SetClipboardText(const char* text, std::int64_t length);

enum class ClipboardRead {
    Text, // `text` holds the clipboard text (possibly empty)
    NoText, // the clipboard holds no text
    NotOpen, // the clipboard cannot be opened
    NoMemory, // the text does not fit in memory
};
// Reads the clipboard text into `text` (its bytes, no terminator).
ClipboardRead GetClipboardText(ByteBuffer& text);

// Test seam: while a scope lives, the clipboard cannot be opened.
class ClipboardUnavailableScope {
public:
    ClipboardUnavailableScope();
    ~ClipboardUnavailableScope();
    ClipboardUnavailableScope(const ClipboardUnavailableScope&) = delete;
    ClipboardUnavailableScope& operator=(const ClipboardUnavailableScope&) = delete;
};
} // namespace tavix
