#pragma once

#include <cstdint>
#include <string>

namespace tavix {
class ByteStore;

// The texts of the view's status line and its window text. A tab in a part
// centres the text after it; a second tab right-aligns what follows.

// The first status field with the caret at `caret`: offset, bits of the byte and the 8-, 16-
// and 32-bit values there ("END" at the end-of-file position). `binaryMode`
// kLittleEndian reads little-endian, anything else big-endian.
std::string CaretStatusText(
    const ByteStore& data, std::int64_t caret, std::int32_t showUnsigned, std::int32_t binaryMode);

// The first status field while a selection exists; the ends may be in either order.
std::string SelectionStatusText(std::int64_t selStart, std::int64_t selEnd);

// The second status field: character set, editing mode and byte order.
std::string ModeStatusText(std::int32_t charSetFont, bool readOnly, bool insertMode, std::int32_t binaryMode);

// The third status field: the document size.
std::string SizeStatusText(std::int64_t size);

// The view's window text: "[path]" or "[path *]" and " - tavix".
std::string ViewWindowText(const std::string& pathName, bool modified);
} // namespace tavix
