#pragma once

#include <QString>

#include <cstddef>

// Puts text on the clipboard; false when there is no clipboard to reach.
[[nodiscard]] bool PutClipboardText(const QString& text);
// ANSI bytes as the clipboard's text (the editor's clipboard text is ANSI).
QString AnsiBytesToText(const char* bytes, std::size_t length);
