#pragma once

#include <string>

namespace tavix {
// Decodes `bytes` in the encoding named `encoding` (ASCII, UTF-8, UTF-16LE,
// UTF-16BE, ISO-8859-1, Windows-1252, IBM437, SJIS and the other names the
// system's converter knows) to UTF-8; false, with `error` set, for an
// unknown encoding or bytes that are not text in it.
bool DecodeText(const std::string& bytes, const std::string& encoding, std::string& out, std::string& error);
// Encodes UTF-8 `utf8` in `encoding`; false for text it cannot hold.
bool EncodeText(const std::string& utf8, const std::string& encoding, std::string& out);
// The size of the encoding's code unit: 2 for UTF-16, 4 for UTF-32, else 1.
int CodeUnitSize(const std::string& encoding);
} // namespace tavix
