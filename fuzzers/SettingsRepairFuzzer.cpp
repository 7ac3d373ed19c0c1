// Settings read from a file are not trusted: whatever values arrive, the
// repair brings every one into its range, keeps values that were already in
// range, and a second repair changes nothing.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "core/app/SettingFields.h"
#include "support/FuzzCheck.h"

using namespace tavix;

namespace {
void Fill(SettingsRecord& s, FuzzedDataProvider& in)
{
    for (const SettingField& field : kSettingFields)
        if (!field.IsText())
            SetStoredNumber(field, s, in.ConsumeIntegral<std::uint32_t>());
    const std::string path = in.ConsumeRemainingBytesAsString();
    FUZZ_CHECK(s.textEditorPath.AssignText(path.c_str()));
}

// The field as its repair leaves it: in range, and as it was when it was
// in range already.
bool Repaired(const SettingField& field, std::uint32_t stored, std::uint32_t repaired)
{
    if (field.color)
        return repaired == (stored & 0x00FFFFFFu);
    const auto before = static_cast<std::int32_t>(stored);
    const auto after = static_cast<std::int32_t>(repaired);
    switch (field.repair) {
    case Repair::Keep: return after == before;
    case Repair::Flag: return after == (before == 0 ? 0 : 1);
    case Repair::Clamp:
        return after >= field.range.min && after <= field.range.max
            && (before < field.range.min || before > field.range.max || after == before);
    }
    return false;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t length)
{
    FuzzedDataProvider in(input, length);
    SettingsRecord stored;
    Fill(stored, in);
    SettingsRecord s;
    FuzzedDataProvider again(input, length);
    Fill(s, again);

    RepairSettings(s);
    for (const SettingField& field : kSettingFields)
        if (!field.IsText())
            FUZZ_CHECK(Repaired(field, StoredNumber(field, stored), StoredNumber(field, s)));
    FUZZ_CHECK(std::strcmp(s.textEditorPath.Text(), stored.textEditorPath.Text()) == 0);

    SettingsRecord twice;
    FuzzedDataProvider third(input, length);
    Fill(twice, third);
    RepairSettings(twice);
    RepairSettings(twice);
    FUZZ_CHECK(SameSettings(s, twice));
    return 0;
}
