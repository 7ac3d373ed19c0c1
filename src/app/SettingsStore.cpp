/*
 * Copies settings between the record and the profile by walking one key table in both directions.
 * A row points at an integer member or a colour member; a row with neither stands for the text
 * editor path. Reading ends with a repair of the record.
 */
#include "app/SettingsStore.h"

#include <QSettings>

#include "core/app/SettingsKeys.h"

namespace tavix {
namespace {
QString KeyOf(const SettingKey& key)
{
    return QString::fromLatin1(key.section) + QLatin1Char('/') + QString::fromLatin1(key.name);
}
} // namespace

void ReadSettings(QSettings& profile, SettingsRecord& settings)
{
    for (const SettingKey& key : SettingKeys()) {
        const QVariant value = profile.value(KeyOf(key));
        if (!key.integer && !key.color) {
            const QByteArray text = value.toString().toUtf8();
            ByteBuffer path(64);
            if (path.AssignText(text.constData()))
                settings.textEditorPath = std::move(path);
            continue;
        }
        // A missing number keeps what the record held, so the caller puts the defaults there
        // first.
        if (!value.isValid())
            continue;
        const std::optional<std::uint32_t> number = ParseStoredNumber(value.toString().toStdString());
        if (!number)
            continue;
        if (key.integer)
            settings.*key.integer = static_cast<std::int32_t>(*number);
        else
            settings.*key.color = *number;
    }
    RepairSettings(settings);
}

void WriteSettings(QSettings& profile, const SettingsRecord& settings)
{
    for (const SettingKey& key : SettingKeys()) {
        // A colour of at most 24 bits stays non-negative as an int: 0xFFFFFF is stored as
        // 16777215.
        if (key.integer)
            profile.setValue(KeyOf(key), settings.*key.integer);
        else if (key.color)
            profile.setValue(KeyOf(key), static_cast<int>(settings.*key.color));
        else
            profile.setValue(KeyOf(key), QString::fromUtf8(settings.textEditorPath.Text()));
    }
    profile.sync();
}
} // namespace tavix
