/*
 * Carries the settings between the profile and the record by walking kSettingFields, so that
 * reading and writing agree on the keys. Text fields go to textEditorPath, the others through the
 * stored-number functions.
 */
#include "app/SettingsStore.h"

#include <QSettings>

#include "core/app/SettingFields.h"

namespace tavix {
namespace {
QString KeyOf(const SettingField& field)
{
    return QString::fromLatin1(field.section) + QLatin1Char('/') + QString::fromLatin1(field.name);
}
} // namespace

void ReadSettings(QSettings& profile, SettingsRecord& settings)
{
    for (const SettingField& field : kSettingFields) {
        const QVariant value = profile.value(KeyOf(field));
        if (field.IsText()) {
            const QByteArray text = value.toString().toUtf8();
            ByteBuffer path(64);
            if (path.AssignText(text.constData()))
                settings.textEditorPath = std::move(path);
            continue;
        }
        if (!value.isValid())
            continue;
        // A number that is missing or does not parse leaves the record's value as it was.
        if (const std::optional<std::uint32_t> number = ParseStoredNumber(value.toString().toStdString()))
            SetStoredNumber(field, settings, *number);
    }
    // Runs once all fields are in, so it sees the whole record.
    RepairSettings(settings);
}

void WriteSettings(QSettings& profile, const SettingsRecord& settings)
{
    for (const SettingField& field : kSettingFields) {
        if (field.IsText())
            profile.setValue(KeyOf(field), QString::fromUtf8(settings.textEditorPath.Text()));
        else
            profile.setValue(KeyOf(field), static_cast<std::int32_t>(StoredNumber(field, settings)));
    }
    // Writes pending changes out now instead of at some later event.
    profile.sync();
}
} // namespace tavix
