/*
 * Reads, writes and repairs one setting of a record through the member pointer in its table row,
 * so no code per setting is needed. The colour pointer is tested first and the number pointer is
 * used otherwise, so a text field, which has neither, must not be passed to these functions.
 * ParseStoredNumber yields the same 32-bit form that SetStoredNumber takes.
 */
#include "core/app/SettingFields.h"

#include <algorithm>

#include "core/platform/IntegerText.h"

namespace tavix {
std::uint32_t StoredNumber(const SettingField& field, const SettingsRecord& settings)
{
    return field.color ? settings.*field.color : static_cast<std::uint32_t>(settings.*field.number);
}

void SetStoredNumber(const SettingField& field, SettingsRecord& settings, std::uint32_t number)
{
    // The cast undoes the one in StoredNumber: -1 travels as 0xFFFFFFFF and comes back as -1.
    if (field.color)
        settings.*field.color = number;
    else
        settings.*field.number = static_cast<std::int32_t>(number);
}

void RepairField(const SettingField& field, SettingsRecord& settings)
{
    if (field.color) {
        settings.*field.color &= 0x00FFFFFF;
        return;
    }
    std::int32_t& value = settings.*field.number;
    // With the range 1 to 1024, a stored 5000 becomes 1024 and 0 becomes 1. Repair::Keep matches
    // neither branch and leaves the value alone.
    if (field.repair == Repair::Clamp)
        value = std::clamp(value, field.range.min, field.range.max);
    else if (field.repair == Repair::Flag)
        value = value != 0 ? 1 : 0;
}

std::optional<std::uint32_t> ParseStoredNumber(const std::string& text)
{
    std::size_t i = 0;
    // For blank text the search gives npos, and adding one wraps to 0, so the text counts as
    // empty.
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
    if (i >= end)
        return std::nullopt;
    std::uint64_t value = 0;
    for (; i < end; ++i) {
        const int digit = HexDigitValue(text[i]);
        if (digit < 0 || digit >= base)
            return std::nullopt;
        value = value * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
        if (value > 0xFFFFFFFFull)
            return std::nullopt;
    }
    if (negative) {
        if (value > 0x80000000ull)
            return std::nullopt;
        return static_cast<std::uint32_t>(0u - static_cast<std::uint32_t>(value));
    }
    return static_cast<std::uint32_t>(value);
}
} // namespace tavix
