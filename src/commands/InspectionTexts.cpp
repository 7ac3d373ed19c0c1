/*
 * Builds the texts shown by the inspection dialogs and messages, without touching any window. The
 * functions keep no state; numbers go through Format, and floating point values are first put
 * together from raw bytes by ReadValue.
 */
#include "commands/InspectionTexts.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

const char* const kOfferCopyQuestion = "\nDo you want the above output to be copied to the clipboard?\n";

namespace {
// Formats twice: the first pass only measures, the second writes into a string of that length. The
// first pass uses up its argument list, hence the copy. A formatting error gives an empty string.
std::string Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text(n > 0 ? static_cast<std::size_t>(n) : 0, '\0');
    if (n > 0)
        std::vsnprintf(text.data(), text.size() + 1, format, again);
    va_end(again);
    return text;
}

// The value of type T stored at `p`, its bytes reversed for big-endian.
template <class T> T ReadValue(const std::uint8_t* p, std::int32_t binaryMode)
{
    // Copying through a byte array allows any caret position, aligned or not.
    std::uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, p, sizeof(T));
    if (binaryMode == 1)
        std::reverse(bytes, bytes + sizeof(T));
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
}
} // namespace

std::string BitsOffsetLine(std::int32_t byteOffset)
{
    return Format("Manipulate bits at offset 0x%x=%d", static_cast<unsigned>(byteOffset), byteOffset);
}

std::string BitsValueLine(std::uint8_t byteValue)
{
    // The same byte is read both ways: 0xf0 shows as -16 signed and 240 unsigned.
    return Format("Value: 0x%x , %d signed, %u unsigned.", static_cast<unsigned>(byteValue),
        static_cast<int>(static_cast<std::int8_t>(byteValue)), static_cast<unsigned>(byteValue));
}

std::string FloatValueText(
    const std::uint8_t* data, std::int32_t size, std::int32_t caret, std::int32_t binaryMode)
{
    // A caret outside the data counts as having no bytes left. With 5 left, the float is shown and
    // the double is reported as not fitting.
    const std::int64_t remaining = caret >= 0 && caret <= size ? std::int64_t{ size } - caret : 0;
    std::string text = remaining >= 4
        ? Format("float size value:\n%f\n", static_cast<double>(ReadValue<float>(data + caret, binaryMode)))
        : std::string("Not enough space for float size value.\n");
    text += remaining >= 8 ? Format("\ndouble size value:\n%g\n", ReadValue<double>(data + caret, binaryMode))
                           : std::string("\nNot enough space for double size value.\n");
    return text;
}

std::string FilePropertiesText(const std::string& fullPath, std::int32_t size, std::int32_t lineCount)
{
    // Kilobytes are rounded down: 2047 bytes show as 1.
    return "File name and path: " + fullPath
        + Format("\nFile size: %d bytes = %d kilobytes.\n", size, size / 1024)
        + Format("\nNumber of hexdump lines: %d.\n", lineCount);
}
