#include "core/app/options/OptionsValues.h"

#include <utility>

namespace tavix {
OptionsValues LoadOptions(const SettingsRecord& s)
{
    OptionsValues v;
    v.gen.autoAdjust = s.autoBytesPerLine != kFixedBytesPerLine;
    v.gen.lineBytes = s.bytesPerLine;
    v.gen.offsetDigits = s.offsetLength;
    v.gen.readOnlyOnOpen = s.openReadOnly != 0;
    v.gen.editorPath = s.textEditorPath.Text();
    v.gen.keepMarks = s.keepMarks != 0;

    v.disp.charSetChoice = s.charSetFont == kCharSetOem ? 1 : 0;
    v.disp.byteOrderChoice = s.binaryMode == kBigEndian ? 1 : 0;
    v.disp.signChoice = s.showUnsigned != 0 ? 1 : 0;
    v.disp.fontPoints = s.fontSize;

    v.colors.textColor = s.textColor;
    v.colors.backColor = s.backColor;
    v.colors.separatorColor = s.separatorColor;
    v.colors.selTextColor = s.selTextColor;
    v.colors.selBackColor = s.selBackColor;
    v.colors.bookmarkColor = s.bookmarkColor;
    v.colors.compareChangedColor = s.compareChangedColor;
    v.colors.compareInsertedColor = s.compareInsertedColor;
    v.colors.compareRemovedColor = s.compareRemovedColor;
    v.colors.changedColor = s.changedColor;
    v.colors.insertedColor = s.insertedColor;
    v.colors.fieldColor = s.fieldColor;
    v.colors.otherFieldColor = s.otherFieldColor;
    return v;
}

bool StoreOptions(const OptionsValues& v, SettingsRecord& s)
{
    s.autoBytesPerLine = v.gen.autoAdjust ? kAutomaticBytesPerLine : kFixedBytesPerLine;
    // With automatic bytes per line the layout sets the value.
    if (!v.gen.autoAdjust)
        s.bytesPerLine = v.gen.lineBytes;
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

    s.textColor = v.colors.textColor;
    s.backColor = v.colors.backColor;
    s.separatorColor = v.colors.separatorColor;
    s.selTextColor = v.colors.selTextColor;
    s.selBackColor = v.colors.selBackColor;
    s.bookmarkColor = v.colors.bookmarkColor;
    s.compareChangedColor = v.colors.compareChangedColor;
    s.compareInsertedColor = v.colors.compareInsertedColor;
    s.compareRemovedColor = v.colors.compareRemovedColor;
    s.changedColor = v.colors.changedColor;
    s.insertedColor = v.colors.insertedColor;
    s.fieldColor = v.colors.fieldColor;
    s.otherFieldColor = v.colors.otherFieldColor;
    return pathStored;
}
} // namespace tavix
