#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/app/SettingsRecord.h"

namespace tavix {
// Where each setting lives in the profile, in the order the settings are
// read and written: the text editor path, the "Settings" numbers, the
// "Colors", then the inspector's and the overview's "Settings" values.
struct SettingKey {
    const char* section;
    const char* name;
    std::int32_t SettingsRecord::*integer = nullptr; // one of these two,
    ColorRef SettingsRecord::*color = nullptr; // or neither: the text
};

const std::vector<SettingKey>& SettingKeys();

// A stored number as the record takes it: decimal (or 0x hexadecimal) with
// an optional sign, within 32 bits signed or unsigned, kept as its low 32
// bits. Anything else is no number: the setting keeps its default.
std::optional<std::uint32_t> ParseStoredNumber(const std::string& text);
} // namespace tavix
