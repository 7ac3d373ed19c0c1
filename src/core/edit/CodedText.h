#pragma once

#include <cstdint>

#include "core/base/Progress.h"

namespace tavix {
class ByteStore;

// Coded binary text: the text form in which bytes travel through text-only
// channels (the clipboard, the Paste Special text box). Printable characters
// stand for themselves; "<" and "\" are escaped with a backslash; every other
// byte is written as a code "<bh:xx>". Decoding also reads codes of words,
// longs, floats and doubles: "<" type notation ":" value ">".

// Encoding.

// Bytes the coded text of bytes [pos, pos + n) of a store needs, the
// terminating zero included, and the text with its terminating zero written
// into `text`, which holds that many bytes (its length returned, one less).
// The store is read chunk by chunk; the text is that of the same bytes in
// one block. -1 when the range does not lie in the data, or when `progress`
// (when given; it counts the bytes read) stopped the work.
std::int64_t EncodedTextSize(
    const ByteStore& data, std::int64_t pos, std::int64_t n, Progress* progress = nullptr);
std::int64_t EncodeCodedText(
    const ByteStore& data, std::int64_t pos, std::int64_t n, char* text, Progress* progress = nullptr);

// Decoding. Texts come with their length; they need no terminator, and no
// function reads past the length it is given.

// Width in bytes (1, 2, 4 or 8) of the code that starts at `text`, with `left`
// characters available from there; 0 when no valid code starts there.
int CodeWidth(const char* text, std::int64_t left);
// Converts the code at `text` (recognised by CodeWidth with the same `left`)
// and writes its CodeWidth bytes at `out`.
void StoreCode(std::uint8_t* out, const char* text, std::int64_t left, bool bigEndian);
// The number of bytes the text decodes to.
std::int64_t DecodedSize(const char* text, std::int64_t length);
// Decodes the text into `out`, which holds DecodedSize(text, length) bytes,
// and returns the count written. `charSet` is the character set setting:
// with the OEM set plain characters are converted from ANSI to OEM.
std::int64_t TranslateCodedText(
    std::uint8_t* out, const char* text, std::int64_t length, int charSet, bool bigEndian);
// Decodes the text into a new block (AllocateBlock; the caller frees it with
// FreeBlock) and returns its size. A text that yields no byte gives no block
// and 0; a block that cannot be allocated gives no block and -1.
std::int64_t DecodeCodedText(
    const char* text, std::int64_t length, int charSet, bool bigEndian, std::uint8_t** block);
} // namespace tavix
