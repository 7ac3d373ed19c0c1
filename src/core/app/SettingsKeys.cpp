/*
 * Supplies the table that ties profile names to members of the settings record, and the parser for
 * numbers stored under them. The table is built on the first call and the same vector is returned
 * by reference from then on.
 */
#include "core/app/SettingsKeys.h"

#include "core/platform/IntegerText.h"

namespace tavix {
const std::vector<SettingKey>& SettingKeys()
{
    using S = SettingsRecord;
    // The row order is the order of reading and writing. Colour rows need the explicit nullptr to
    // skip the integer pointer.
    static const std::vector<SettingKey> keys = {
        { "Settings", "Text Editor Name" },
        { "Settings", "Automatic BPL", &S::autoBytesPerLine },
        { "Settings", "Bytes per line", &S::bytesPerLine },
        { "Settings", "Offset Length", &S::offsetLength },
        { "Settings", "Character Set", &S::charSetFont },
        { "Settings", "Font Size", &S::fontSize },
        { "Settings", "Open Read Only", &S::openReadOnly },
        { "Settings", "Binary Mode", &S::binaryMode },
        { "Settings", "Show Unsigned", &S::showUnsigned },
        { "Colors", "Text", nullptr, &S::textColor },
        { "Colors", "Selected Text", nullptr, &S::selTextColor },
        { "Colors", "Background", nullptr, &S::backColor },
        { "Colors", "Selected Background", nullptr, &S::selBackColor },
        { "Colors", "Bookmark", nullptr, &S::bookmarkColor },
        { "Colors", "Separator", nullptr, &S::separatorColor },
        { "Settings", "Show Inspector", &S::showInspector },
        { "Settings", "Show Overview", &S::showOverview },
    };
    return keys;
}

std::optional<std::uint32_t> ParseStoredNumber(const std::string& text)
{
    std::size_t i = 0;
    const std::size_t end = text.find_last_not_of(" \t") + 1;
    while (i < end && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < end && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    int base = 10;
    if (i + 1 < end && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Catches blank text as well as a sign or "0x" with no digits after it.
    if (i >= end)
        return std::nullopt;
    std::uint64_t value = 0;
    for (; i < end; ++i) {
        const int digit = HexDigitValue(text[i]);
        // The second test refuses letters in decimal text, so "1A" is no number but "0x1A" is 26.
        if (digit < 0 || digit >= base)
            return std::nullopt;
        value = value * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
        // Checking after every digit keeps the 64-bit value from overflowing, however long the
        // text is.
        if (value > 0xFFFFFFFFull)
            return std::nullopt;
    }
    if (negative) {
        // A negative number may reach -2147483648 and no lower. "-1" becomes 0xFFFFFFFF, its two's
        // complement form.
        if (value > 0x80000000ull)
            return std::nullopt;
        return static_cast<std::uint32_t>(0u - static_cast<std::uint32_t>(value));
    }
    return static_cast<std::uint32_t>(value);
}
} // namespace tavix
