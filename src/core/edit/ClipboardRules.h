#pragma once

#include <cstdint>

#include "core/view/ViewState.h"

namespace tavix {
// The byte arithmetic of Cut, Copy and Paste.

// The most characters of coded text Cut and Copy put on the clipboard. The
// platform's strings take two bytes a character, and the programs that
// paste the text take it whole; a byte's code is one to seven characters,
// so a selection of more bytes than this is refused before it is encoded,
// and a shorter one once its text has been measured.
constexpr std::int64_t kMaxClipboardText = std::int64_t{ 64 } << 20;

// A run of bytes of the document.
struct ByteSpan {
    std::int64_t start = 0;
    std::int64_t count = 0; // 0: no byte of the data
};

// The bytes a clipboard command works on: the selection in ascending order,
// or the caret's byte; cut to a document of `size` bytes.
ByteSpan CommandRange(const SelectionState& selection, std::int64_t caretOffset, std::int64_t size);

// Copy puts the selection's ends in order, or, with no selection, sets both
// to the caret (the selection stays inactive).
void OrderSelection(SelectionState& selection, std::int64_t caretOffset);

// The caret after cutting from `start`: on the first byte behind the cut,
// on the last byte when the tail was cut, on 0 when nothing is left.
std::int64_t CaretAfterCut(std::int64_t start, std::int64_t newSize);
} // namespace tavix
