// Settings read from a file are not trusted: whatever values arrive, the
// repair brings every one into its range, keeps values that were already in
// range, and a second repair changes nothing.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "core/app/SettingsRecord.h"
#include "support/FuzzCheck.h"

using namespace tavix;

namespace {
bool InRange(std::int32_t v, std::int32_t low, std::int32_t high)
{
    return v >= low && v <= high;
}

// Paths are compared as text up to the terminator, and the other fields by value. A field added to
// the record must be added here too, or a second repair that changes it would go unnoticed.
bool SameValues(const SettingsRecord& a, const SettingsRecord& b)
{
    return std::strcmp(a.textEditorPath.Text(), b.textEditorPath.Text()) == 0
        && a.bytesPerLine == b.bytesPerLine && a.offsetLength == b.offsetLength
        && a.autoBytesPerLine == b.autoBytesPerLine && a.openReadOnly == b.openReadOnly
        && a.showUnsigned == b.showUnsigned && a.charSetFont == b.charSetFont && a.fontSize == b.fontSize
        && a.binaryMode == b.binaryMode && a.bookmarkColor == b.bookmarkColor
        && a.selBackColor == b.selBackColor && a.selTextColor == b.selTextColor && a.textColor == b.textColor
        && a.backColor == b.backColor && a.separatorColor == b.separatorColor;
}

// Draws the values in a fixed order, so records filled from the same input come out equal. When
// the input runs out, the remaining integers get the lowest value of their type: INT32_MIN for the
// settings, 0 for the colours.
void Fill(SettingsRecord& s, FuzzedDataProvider& in)
{
    for (std::int32_t* v : { &s.bytesPerLine, &s.offsetLength, &s.autoBytesPerLine, &s.openReadOnly,
             &s.showUnsigned, &s.charSetFont, &s.fontSize, &s.binaryMode })
        *v = in.ConsumeIntegral<std::int32_t>();
    for (ColorRef* c :
        { &s.bookmarkColor, &s.selBackColor, &s.selTextColor, &s.textColor, &s.backColor, &s.separatorColor })
        *c = in.ConsumeIntegral<ColorRef>();
    // This must come last, because it takes every byte that is left. The string may hold zero
    // bytes, and c_str() then ends the path at the first one.
    const std::string path = in.ConsumeRemainingBytesAsString();
    FUZZ_CHECK(s.textEditorPath.AssignText(path.c_str()));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t length)
{
    FuzzedDataProvider in(input, length);
    // Stays unrepaired, as the reference for what the input held.
    SettingsRecord stored;
    Fill(stored, in);
    SettingsRecord s;
    FuzzedDataProvider again(input, length);
    Fill(s, again);

    RepairSettings(s);
    FUZZ_CHECK(InRange(s.bytesPerLine, kMinBytesPerLine, kMaxBytesPerLine));
    FUZZ_CHECK(InRange(s.offsetLength, kMinOffsetLength, kMaxOffsetLength));
    FUZZ_CHECK(InRange(s.fontSize, kMinFontSize, kMaxFontSize));
    // A colour uses the low 24 bits, so the top byte must be clear after the repair.
    for (ColorRef c :
        { s.bookmarkColor, s.selBackColor, s.selTextColor, s.textColor, s.backColor, s.separatorColor })
        FUZZ_CHECK((c & 0xFF000000u) == 0);
    // Zero stays 0 and anything else becomes 1, so -5 gives 1.
    FUZZ_CHECK(s.binaryMode == (stored.binaryMode == 0 ? 0 : 1));

    // Values in range are kept as they were.
    auto kept = [](std::int32_t repaired, std::int32_t original, std::int32_t low, std::int32_t high) {
        // An original out of range passes here whatever it became. With a range of 1 to 8, an
        // original 5 must still be 5, while for 0 the range checks above decide.
        return !InRange(original, low, high) || repaired == original;
    };
    FUZZ_CHECK(kept(s.bytesPerLine, stored.bytesPerLine, kMinBytesPerLine, kMaxBytesPerLine));
    FUZZ_CHECK(kept(s.offsetLength, stored.offsetLength, kMinOffsetLength, kMaxOffsetLength));
    FUZZ_CHECK(kept(s.fontSize, stored.fontSize, kMinFontSize, kMaxFontSize));
    // The low three bytes must survive: 0x12345678 becomes 0x00345678.
    FUZZ_CHECK(s.backColor == (stored.backColor & 0x00FFFFFFu));
    FUZZ_CHECK(std::strcmp(s.textEditorPath.Text(), stored.textEditorPath.Text()) == 0);

    // Filled from the same bytes but repaired twice, so a difference from s comes from the second
    // repair.
    SettingsRecord twice;
    FuzzedDataProvider third(input, length);
    Fill(twice, third);
    RepairSettings(twice);
    RepairSettings(twice);
    FUZZ_CHECK(SameValues(s, twice));
    return 0;
}
