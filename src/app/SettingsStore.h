#pragma once

class QSettings;

namespace tavix {
struct SettingsRecord;

// Reads the fifteen settings from the profile, each with the record's value
// as its default, and brings out-of-range values into range.
void ReadSettings(QSettings& profile, SettingsRecord& settings);
// Writes every setting, changed or not.
void WriteSettings(QSettings& profile, const SettingsRecord& settings);
} // namespace tavix
