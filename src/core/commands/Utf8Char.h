#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tavix {
// One character in UTF-8: the well-formed sequences only (no overlong
// forms, no surrogates, nothing above U+10FFFF).

struct Utf8Char {
    char32_t code = 0;
    int length = 0; // bytes of the sequence, 0 when the bytes start none
};

// The character the `available` bytes at `bytes` start with, if they start one.
Utf8Char DecodeUtf8(const std::uint8_t* bytes, std::size_t available);

// Writes the sequence of `code` to `out` (room for four bytes) and returns
// its length; 0 for a surrogate or a value past U+10FFFF.
int EncodeUtf8(char32_t code, std::uint8_t* out);
// The sequence of `code` as a string; empty where EncodeUtf8 writes none.
std::string Utf8Of(char32_t code);
} // namespace tavix
