/*
 * Turns one typed character into an edit of the byte buffer and a move of the caret. TypeChar
 * first sorts out what must not edit, then appends, overwrites or inserts, with Overwrite doing
 * the byte work for all but the hex digits of insert mode. It shows nothing itself: the message,
 * the changed stretch and the needed repainting go back in EntryResult, and a result left at its
 * defaults means the key was ignored.
 */
#include "edit/DataEntry.h"

#include "app/SettingsRecord.h"
#include "edit/Navigation.h"
#include "platform/CodePage.h"

namespace {

constexpr int kTab = 9;

// The column toggle of Tab: the caret's column in the other column is
// scrolled into view.
void ToggleColumn(ViewState& view, const EditGeometry& g, EntryResult& result)
{
    LayoutState& l = view.layout;
    view.edit.editColumn = 1 - view.edit.editColumn;
    const std::int32_t c = g.CaretColumn(l, view.edit.editColumn);
    // Scrolls just far enough: with 60 visible columns from 0, column 70 gives first column 11, so
    // that 70 is the last one shown.
    if (c >= l.firstColumn + l.visibleColumns)
        l.firstColumn = c - l.visibleColumns + 1;
    else if (c < l.firstColumn)
        l.firstColumn = c;
    result.refresh.hScroll = true;
    result.refresh.Repaint(-1);
}

// Overwrite of the byte at the caret, then the caret moves on as Right does.
void Overwrite(ByteBuffer& data, ViewState& view, const EditGeometry& g, const EntryOptions& options, int c,
    EntryResult& result)
{
    LayoutState& l = view.layout;
    std::uint8_t& b = data.data[l.caretOffset];
    if (view.edit.editColumn == 0) {
        // The caller must have ruled out non-digits, since -1 would become 0xFF here. Typing F
        // over 0x3A gives 0xFA on the first nibble and 0x3F on the second.
        const auto digit = static_cast<std::uint8_t>(HexDigitValue(c));
        b = l.caretNibble == 0 ? static_cast<std::uint8_t>((b & 0x0F) | (digit << 4))
                               : static_cast<std::uint8_t>((b & 0xF0) | digit);
    } else {
        const auto ansi = static_cast<std::uint8_t>(c & 0xFF);
        b = options.charSetFont == kCharSetOem ? AnsiToOem(ansi) : ansi;
    }
    result.modified = true;
    // Recorded before the step right below, which may move the caret off the changed byte.
    result.change = { l.caretOffset, 1, 1 };
    result.refresh.Append(NavigateKey(view, g, data.Size(), VK_RIGHT));
}

bool InsertZeroAtCaret(ByteBuffer& data, const LayoutState& l)
{
    const std::uint8_t zero = 0;
    return data.InsertAt(l.caretOffset, &zero, 0, 1);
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

// Gives 0 to 15, or -1 for anything that is not a hex digit; TypeChar relies on the -1 to drop
// such keys.
int HexDigitValue(int c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

EntryResult TypeChar(
    ByteBuffer& data, ViewState& view, const EditGeometry& g, const EntryOptions& options, int c)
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
    // Tab has to be handled before the hex digit test, which would otherwise drop it.
    if (c == kTab) {
        ToggleColumn(view, g, result);
        return result;
    }
    if (edit.editColumn == 0 && HexDigitValue(c) < 0)
        return result;

    // Another view may have shortened the data: write at the end-of-file
    // position, never beyond it.
    const std::int32_t size = data.Size();
    if (l.caretOffset > size || l.caretOffset < 0)
        l.caretOffset = size;

    // Past the last byte there is nothing to overwrite, so a zero byte is added and then typed
    // over. Insert mode stays off afterwards: pendingNibble is not set here, so with insert mode
    // on a second hex digit would insert another byte instead of completing this one.
    if (l.caretOffset == size) {
        if (!data.SetAtGrow(size, 0)) {
            result.message = EntryMessage::NoMemoryToAppend;
            return result;
        }
        l.caretNibble = 0;
        edit.insertMode = 0;
        Overwrite(data, view, g, options, c, result);
        // Replaces the change Overwrite recorded: no old byte became one new byte.
        result.change = { size, 0, 1 };
        result.recalcLayout = true;
        return result;
    }

    if (edit.insertMode == 0) {
        Overwrite(data, view, g, options, c, result);
        return result;
    }

    const std::int32_t at = l.caretOffset;
    // Second digit of an inserted byte. Typing 4 then 1 inserts 00, makes it 0x40, and here (0x40
    // & 0xF0) | 1 = 0x41; only now does the caret move on, so two digits insert one byte.
    if (edit.editColumn == 0 && edit.pendingNibble) {
        edit.pendingNibble = 0;
        std::uint8_t& b = data.data[l.caretOffset];
        b = static_cast<std::uint8_t>((b & 0xF0) | HexDigitValue(c));
        ++l.caretOffset;
        l.caretNibble = 0;
        // The byte was inserted with its first digit: only its contents change now.
        result.modified = true;
        result.change = { at, 1, 1 };
        result.recalcLayout = true;
        return result;
    } else if (edit.editColumn == 0) {
        if (!InsertZeroAtCaret(data, l)) {
            result.message = EntryMessage::NoMemoryToInsert;
            return result;
        }
        edit.pendingNibble = 1;
        data.data[l.caretOffset] = static_cast<std::uint8_t>(HexDigitValue(c) << 4);
        l.caretNibble = 1;
    } else {
        if (!InsertZeroAtCaret(data, l)) {
            result.message = EntryMessage::NoMemoryToInsert;
            return result;
        }
        l.caretNibble = 0;
        // Insert mode is off only while Overwrite runs, so that its step right is made as in
        // overwriting; the next character is inserted again.
        edit.insertMode = 0;
        Overwrite(data, view, g, options, c, result);
        edit.insertMode = 1;
        l.caretNibble = 0;
    }
    result.modified = true;
    // Uses the saved offset, as Overwrite may have moved the caret, and reports an insertion in
    // place of the one-byte overwrite it recorded.
    result.change = { at, 0, 1 };
    result.recalcLayout = true;
    return result;
}
