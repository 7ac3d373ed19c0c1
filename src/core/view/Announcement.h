#pragma once

#include <cstdint>
#include <string>

#include "core/base/ColorRef.h"

namespace tavix {
class ByteStore;

// The texts a screen reader is given for the hex view and the colour
// controls. They read a few bytes at most, whatever the size of the data.

// One byte in the order of the caret's column: "4A, J" in the hex column
// (editColumn 0), "J, 4A" in the character column. The character is the
// byte's character in the character set of `charSetFont`; blanks and
// control bytes are told by name.
std::string ByteAnnouncement(std::uint8_t byte, std::int32_t editColumn, std::int32_t charSetFont);

// The caret: "Offset 0x1F: 4A, J"; "Offset 0x20: End of data" at the
// end-of-file position, "Offset 0x1F: unreadable" where the byte cannot be
// read.
std::string CaretAnnouncement(
    const ByteStore& data, std::int64_t caret, std::int32_t editColumn, std::int32_t charSetFont);

// The selection, ends in either order: "Selected 0x20 to 0x3F, 32 bytes".
std::string SelectionAnnouncement(std::int64_t selStart, std::int64_t selEnd);

// The modes a screen reader is told of when they change.
struct AnnouncedModes {
    bool insertMode = false;
    std::int32_t editColumn = 0;
    bool readOnly = false;
    bool operator==(const AnnouncedModes&) const = default;
};
// The modes of `now` that differ from `before`, each a sentence: "Insert
// mode. Character column." and so on; empty when none changed.
std::string ModeAnnouncement(const AnnouncedModes& before, const AnnouncedModes& now);

// A colour's name: that of one of the popup's standard colours, else its
// hexadecimal value as "#RRGGBB".
std::string ColorName(ColorRef color);
} // namespace tavix
