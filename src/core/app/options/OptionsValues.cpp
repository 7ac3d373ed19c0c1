/*
 * Copies the settings record into the values the Options pages edit, and back again. Both
 * directions run the colours through one table of member pointers, so a colour left out of it
 * would be neither loaded nor stored. The other fields are translated one by one: integer flags
 * become bools, and two-valued settings become button indexes. The editor path is built in a
 * buffer of its own, and its outcome alone decides what StoreOptions returns.
 */
#include "core/app/options/OptionsValues.h"

#include <utility>

namespace tavix {
namespace {
// Each colour of the Colors page and the setting it is kept in.
constexpr std::pair<ColorRef ColorsPageValues::*, ColorRef SettingsRecord::*> kColors[] = {
    { &ColorsPageValues::textColor, &SettingsRecord::textColor },
    { &ColorsPageValues::backColor, &SettingsRecord::backColor },
    { &ColorsPageValues::separatorColor, &SettingsRecord::separatorColor },
    { &ColorsPageValues::selTextColor, &SettingsRecord::selTextColor },
    { &ColorsPageValues::selBackColor, &SettingsRecord::selBackColor },
    { &ColorsPageValues::bookmarkColor, &SettingsRecord::bookmarkColor },
    { &ColorsPageValues::compareChangedColor, &SettingsRecord::compareChangedColor },
    { &ColorsPageValues::compareInsertedColor, &SettingsRecord::compareInsertedColor },
    { &ColorsPageValues::compareRemovedColor, &SettingsRecord::compareRemovedColor },
    { &ColorsPageValues::changedColor, &SettingsRecord::changedColor },
    { &ColorsPageValues::insertedColor, &SettingsRecord::insertedColor },
    { &ColorsPageValues::fieldColor, &SettingsRecord::fieldColor },
    { &ColorsPageValues::otherFieldColor, &SettingsRecord::otherFieldColor },
};
} // namespace

OptionsValues LoadOptions(const SettingsRecord& s)
{
    OptionsValues v;
    // Any value but the fixed one counts as automatic, and storing then writes
    // kAutomaticBytesPerLine in its place.
    v.gen.autoAdjust = s.autoBytesPerLine != kFixedBytesPerLine;
    v.gen.lineBytes = s.bytesPerLine;
    v.gen.offsetDigits = s.offsetLength;
    v.gen.readOnlyOnOpen = s.openReadOnly != 0;
    v.gen.editorPath = s.textEditorPath.Text();
    v.gen.keepMarks = s.keepMarks != 0;

    // Any character set but OEM selects button 0, which StoreOptions writes back as kCharSetAnsi;
    // the byte order falls back to little-endian the same way.
    v.disp.charSetChoice = s.charSetFont == kCharSetOem ? 1 : 0;
    v.disp.byteOrderChoice = s.binaryMode == kBigEndian ? 1 : 0;
    v.disp.signChoice = s.showUnsigned != 0 ? 1 : 0;
    v.disp.fontPoints = s.fontSize;

    for (const auto& [value, setting] : kColors)
        v.colors.*value = s.*setting;
    return v;
}

bool StoreOptions(const OptionsValues& v, SettingsRecord& s)
{
    s.autoBytesPerLine = v.gen.autoAdjust ? kAutomaticBytesPerLine : kFixedBytesPerLine;
    // With automatic bytes per line the layout sets the value.
    if (!v.gen.autoAdjust)
        s.bytesPerLine = v.gen.lineBytes;
    // The numbers are stored as given, so they must already lie within the ranges the header
    // declares.
    s.offsetLength = v.gen.offsetDigits;
    s.openReadOnly = v.gen.readOnlyOnOpen ? 1 : 0;
    s.keepMarks = v.gen.keepMarks ? 1 : 0;
    // Built aside so that a failure keeps the old path whole.
    ByteBuffer path(s.textEditorPath.GrowBy());
    const bool pathStored = path.AssignText(v.gen.editorPath.c_str());
    if (pathStored)
        s.textEditorPath = std::move(path);

    s.charSetFont = v.disp.charSetChoice != 0 ? kCharSetOem : kCharSetAnsi;
    s.binaryMode = v.disp.byteOrderChoice != 0 ? kBigEndian : kLittleEndian;
    s.showUnsigned = v.disp.signChoice != 0 ? 1 : 0;
    s.fontSize = v.disp.fontPoints;

    for (const auto& [value, setting] : kColors)
        s.*setting = v.colors.*value;
    return pathStored;
}
} // namespace tavix
