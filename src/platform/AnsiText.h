#pragma once

#include <QString>

#include <cstdint>

class ByteBuffer;

namespace tavix {
// Text of the editor's ANSI code page (Windows-1252) to and from the
// platform's Unicode strings.

// Each byte becomes its character; every byte value has one.
QString AnsiToString(const char* text, std::int64_t length);

// Each character becomes its ANSI byte, "?" when it has none; the text ends
// at the first zero character. `bytes` receives the bytes, no terminator.
// False (and `bytes` empty) when they do not fit in memory.
[[nodiscard]] bool StringToAnsi(const QString& text, ByteBuffer& bytes);
} // namespace tavix
