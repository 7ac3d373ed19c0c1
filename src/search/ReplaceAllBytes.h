#pragma once

#include <cstdint>

#include "doc/ByteBuffer.h"
#include "platform/CodePage.h"

// Replaces the match of `text` at `firstMatch` and every later match by
// `replacement` in one pass. Each search for the next match continues after
// the text just inserted, so the result is that of replacing match by match
// without ever matching inside a replacement. The new bytes are built in a
// new block that then takes the old one's place; on failure (no memory, or a
// result too large for the buffer) `data` is unchanged and false returned.
// `lastStart` receives the offset of the last replaced stretch.
[[nodiscard]] bool ReplaceAllBytes(ByteBuffer& data, std::int32_t firstMatch, const char* text,
    const char* replacement, bool matchCase, bool wholeWord, std::int32_t* lastStart,
    const LeadByteTable& leads = AnsiLeadBytes());
