#include "core/edit/DataEntry.h"

#include "core/app/SettingsRecord.h"
#include "core/doc/ByteStore.h"
#include "core/doc/DocumentSize.h"
#include "core/edit/Navigation.h"
#include "core/platform/CodePage.h"
#include "core/platform/IntegerText.h"

namespace tavix {
namespace {

constexpr int kTab = 9;

// The column toggle of Tab: the caret's column in the other column is
// scrolled into view.
void ToggleColumn(ViewState& view, const EditGeometry& g, EntryResult& result)
{
    LayoutState& l = view.layout;
    view.edit.editColumn = 1 - view.edit.editColumn;
    const std::int32_t c = g.CaretColumn(l, view.edit.editColumn);
    if (c >= l.firstColumn + l.visibleColumns)
        l.firstColumn = c - l.visibleColumns + 1;
    else if (c < l.firstColumn)
        l.firstColumn = c;
    result.refresh.hScroll = true;
    result.refresh.Repaint(-1);
}

// The byte a typed character makes of `old`: in the hexadecimal column the
// digit replaces the half `nibble` names, in the character column the
// character is the byte, converted for the OEM set.
std::uint8_t TypedByte(
    std::uint8_t old, std::int32_t column, std::int32_t nibble, const EntryOptions& options, int c)
{
    if (column == 0) {
        const auto digit = static_cast<std::uint8_t>(HexDigitValue(c));
        return nibble == 0 ? static_cast<std::uint8_t>((old & 0x0F) | (digit << 4))
                           : static_cast<std::uint8_t>((old & 0xF0) | digit);
    }
    const auto ansi = static_cast<std::uint8_t>(c & 0xFF);
    return options.charSetFont == kCharSetOem ? AnsiToOem(ansi) : ansi;
}

// A store, one edit per write. It grows no larger than the largest
// document.
struct StoreBytes {
    ByteStore& data;

    std::int64_t Size() const { return data.Size(); }
    std::optional<std::uint8_t> At(std::int64_t pos) const { return data.At(pos); }
    bool Overwrite(std::int64_t pos, std::uint8_t b) { return data.Replace(pos, 1, &b, 1); }
    bool Insert(std::int64_t pos, std::uint8_t b)
    {
        return data.Size() < kMaxDocumentSize && data.Insert(pos, &b, 1);
    }
};

// The entry rules on the document's bytes. The view state changes only once
// the write it goes with has succeeded.
EntryResult Type(StoreBytes bytes, ViewState& view, const EditGeometry& g, const EntryOptions& options, int c)
{
    EntryResult result;
    LayoutState& l = view.layout;
    EditState& edit = view.edit;
    c &= 0xFF;
    if (view.selection.selectionActive)
        return result;
    if (options.readOnly && c != kTab) {
        result.message = EntryMessage::ReadOnly;
        return result;
    }
    if (c == kTab) {
        ToggleColumn(view, g, result);
        return result;
    }
    if (edit.editColumn == 0 && HexDigitValue(c) < 0)
        return result;

    // Another view may have shortened the data: write at the end-of-file
    // position, never beyond it.
    const std::int64_t size = bytes.Size();
    if (l.caretOffset > size || l.caretOffset < 0)
        l.caretOffset = size;
    const std::int64_t at = l.caretOffset;

    // At the end-of-file position a new byte is written as an overwrite
    // from its high digit, and typing goes on in overwrite mode.
    if (at == size) {
        if (!bytes.Insert(at, TypedByte(0, edit.editColumn, 0, options, c))) {
            result.message = EntryMessage::NoMemoryToAppend;
            return result;
        }
        l.caretNibble = 0;
        edit.insertMode = false;
        result.refresh.Append(NavigateKey(view, g, size + 1, VK_RIGHT));
        result.modified = true;
        result.change = { at, 0, 1 };
        result.recalcLayout = true;
        return result;
    }

    // A byte of the file that can no longer be read takes no digit; the
    // fault has been reported.
    const std::optional<std::uint8_t> old = bytes.At(at);
    if (!old)
        return result;
    if (!edit.insertMode) {
        if (!bytes.Overwrite(at, TypedByte(*old, edit.editColumn, l.caretNibble, options, c))) {
            result.message = EntryMessage::NoMemoryToInsert;
            return result;
        }
        result.refresh.Append(NavigateKey(view, g, size, VK_RIGHT));
        result.modified = true;
        result.change = { at, 1, 1 };
        return result;
    }

    // The byte was inserted with its first digit: only its contents change now.
    if (edit.editColumn == 0 && edit.pendingNibble) {
        if (!bytes.Overwrite(at, TypedByte(*old, 0, 1, options, c))) {
            result.message = EntryMessage::NoMemoryToInsert;
            return result;
        }
        edit.pendingNibble = false;
        ++l.caretOffset;
        l.caretNibble = 0;
        result.modified = true;
        result.change = { at, 1, 1 };
        result.recalcLayout = true;
        return result;
    }

    if (!bytes.Insert(at, TypedByte(0, edit.editColumn, 0, options, c))) {
        result.message = EntryMessage::NoMemoryToInsert;
        return result;
    }
    if (edit.editColumn == 0) {
        // The caret stays on the new byte, on its low digit.
        edit.pendingNibble = true;
        l.caretNibble = 1;
    } else {
        // The caret moves on as after an overwrite; insert mode stays.
        l.caretNibble = 0;
        edit.insertMode = false;
        result.refresh.Append(NavigateKey(view, g, size + 1, VK_RIGHT));
        edit.insertMode = true;
        l.caretNibble = 0;
    }
    result.modified = true;
    result.change = { at, 0, 1 };
    result.recalcLayout = true;
    return result;
}
} // namespace

EntryMessageBox MessageBoxOf(EntryMessage message)
{
    switch (message) {
    case EntryMessage::ReadOnly:
        return { "Can't change file because read-only mode is engaged!", "Keyboard editing", true };
    case EntryMessage::NoMemoryToAppend:
        return { "Not enough memory for inserting character.", "Insert mode error", false };
    case EntryMessage::NoMemoryToInsert:
        return { "Not enough memory for inserting.", "Insert mode error", false };
    case EntryMessage::None: break;
    }
    return { "", "", false };
}

EntryResult TypeChar(
    ByteStore& data, ViewState& view, const EditGeometry& g, const EntryOptions& options, int c)
{
    return Type(StoreBytes{ data }, view, g, options, c);
}
} // namespace tavix
