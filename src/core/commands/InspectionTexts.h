#pragma once

#include <cstdint>
#include <string>

namespace tavix {
class ByteStore;

// The texts of the inspection commands, as plain functions of the data.

// The two lines of the bits dialog.
std::string BitsOffsetLine(std::int64_t byteOffset);
std::string BitsValueLine(std::uint8_t byteValue);

// The float and double read at `caret` in the stored order (kLittleEndian)
// or reversed (kBigEndian), or the "Not enough space" lines where too few bytes
// remain before the end.
std::string FloatValueText(const ByteStore& data, std::int64_t caret, std::int32_t binaryMode);

std::string FilePropertiesText(const std::string& fullPath, std::int64_t size, std::int64_t lineCount);

// The question a report is followed by when it is offered for copying.
extern const char* const kOfferCopyQuestion;
} // namespace tavix
