/*
 * Builds the report strings of the inspection commands from plain values, with no state kept
 * between calls. Texts with numbers go through Format, a printf-style helper that returns a
 * std::string. The float report first takes the eight bytes at the caret through ReadCaretBytes;
 * the count of readable ones then decides, for each of the two types on its own, between the value
 * and a line saying that the space is short.
 */
#include "core/commands/InspectionTexts.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "core/app/SettingsRecord.h"
#include "core/doc/CaretBytes.h"

namespace tavix {
const char* const kOfferCopyQuestion = "\nDo you want the above output to be copied to the clipboard?\n";

namespace {
std::string Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    // vsnprintf runs twice, once to measure and once to write, and the first run uses up its
    // va_list, so the second needs this copy.
    const int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text(n > 0 ? static_cast<std::size_t>(n) : 0, '\0');
    // The size passed counts the closing zero, which lands on the string's own terminator; without
    // the + 1 the last character would be cut off. A format error makes n negative and leaves the
    // text empty.
    if (n > 0)
        std::vsnprintf(text.data(), text.size() + 1, format, again);
    va_end(again);
    return text;
}

// The value of type T stored at `p`, its bytes reversed for big-endian.
template <class T> T ReadValue(const std::uint8_t* p, std::int32_t binaryMode)
{
    // Copied rather than cast, as `p` need not be aligned for T.
    std::uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, p, sizeof(T));
    if (binaryMode == kBigEndian)
        std::reverse(bytes, bytes + sizeof(T));
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
}

// The text from the eight bytes at the caret.
std::string FloatText(const CaretBytes<8>& at, std::int32_t binaryMode)
{
    const std::uint8_t* d = at.bytes;
    const std::int64_t r = at.readable;
    // With 5 readable bytes the float is shown and the double is reported as short of space.
    std::string text = r >= 4
        ? Format("float size value:\n%f\n", static_cast<double>(ReadValue<float>(d, binaryMode)))
        : std::string("Not enough space for float size value.\n");
    text += r >= 8 ? Format("\ndouble size value:\n%g\n", ReadValue<double>(d, binaryMode))
                   : std::string("\nNot enough space for double size value.\n");
    return text;
}
} // namespace

std::string BitsOffsetLine(std::int64_t byteOffset)
{
    return Format("Manipulate bits at offset 0x%llx=%lld", static_cast<unsigned long long>(byteOffset),
        static_cast<long long>(byteOffset));
}

std::string BitsValueLine(std::uint8_t byteValue)
{
    // Byte 0xF0 gives 0xf0, -16 signed and 240 unsigned.
    return Format("Value: 0x%x , %d signed, %u unsigned.", static_cast<unsigned>(byteValue),
        static_cast<int>(static_cast<std::int8_t>(byteValue)), static_cast<unsigned>(byteValue));
}

std::string FloatValueText(const ByteStore& data, std::int64_t caret, std::int32_t binaryMode)
{
    return FloatText(ReadCaretBytes<8>(data, caret), binaryMode);
}

std::string FilePropertiesText(const std::string& fullPath, std::int64_t size, std::int64_t lineCount)
{
    // The kilobytes are rounded down: 2047 bytes show as 1.
    return "File name and path: " + fullPath
        + Format("\nFile size: %lld bytes = %lld kilobytes.\n", static_cast<long long>(size),
            static_cast<long long>(size / 1024))
        + Format("\nNumber of hexdump lines: %lld.\n", static_cast<long long>(lineCount));
}
} // namespace tavix
