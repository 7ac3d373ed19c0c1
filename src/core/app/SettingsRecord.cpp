#include "core/app/SettingsRecord.h"

#include <algorithm>
#include <cstring>

#include "core/app/SettingFields.h"

namespace tavix {
SettingsRecord::SettingsRecord()
{
    (void)textEditorPath.AssignText("");
    for (const SettingField& field : kSettingFields)
        if (!field.IsText())
            SetStoredNumber(field, *this, field.byDefault);
}

void RepairSettings(SettingsRecord& s)
{
    for (const SettingField& field : kSettingFields)
        if (!field.IsText())
            RepairField(field, s);
}

bool SameSettings(const SettingsRecord& a, const SettingsRecord& b)
{
    return std::strcmp(a.textEditorPath.Text(), b.textEditorPath.Text()) == 0
        && std::all_of(std::begin(kSettingFields), std::end(kSettingFields), [&](const SettingField& field) {
               return field.IsText() || StoredNumber(field, a) == StoredNumber(field, b);
           });
}

std::int32_t ZoomedFontSize(std::int32_t size, int notches)
{
    const std::int64_t zoomed = std::int64_t{ size } + notches;
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(zoomed, kFontSizeRange.min, kFontSizeRange.max));
}
} // namespace tavix
