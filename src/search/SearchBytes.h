#pragma once

#include <cstdint>

#include "platform/CodePage.h"

// Searches `data` (size bytes) for the zero-terminated `text` from the
// working range that starts at `lo`: towards the end from the character
// after `lo`, towards the beginning from the character before it. A backward
// search that has no room for the text there starts at size - length
// instead. The search never continues from the other end of the data.
// Returns the offset of the match or -1.
std::int32_t SearchBytes(const std::uint8_t* data, std::int32_t size, std::int32_t lo, const char* text,
    bool down, bool matchCase, bool wholeWord, const LeadByteTable& leads = AnsiLeadBytes());
