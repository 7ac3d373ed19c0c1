#include "SoakModel.h"

#include <algorithm>
#include <cstdio>

#include "app/SettingsRecord.h"
#include "platform/CodePage.h"

bool Outcome::Admits(const Bytes& b) const
{
    return any || std::find(allowed.begin(), allowed.end(), b) != allowed.end();
}

namespace {
int HexValue(std::uint8_t c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The command range: the selection in ascending order, else the caret's byte.
void CommandRange(const ViewState& v, std::int64_t& lo, std::int64_t& hi)
{
    const SelectionState& s = v.selection;
    if (s.selectionActive) {
        lo = std::min(s.selStart, s.selEnd);
        hi = std::max(s.selStart, s.selEnd);
    } else {
        lo = hi = v.layout.caretOffset;
    }
}
} // namespace

Outcome ExpectTyping(const Bytes& bytes, const ViewState& v, bool readOnly, int charSetFont, std::uint8_t c)
{
    const auto size = static_cast<std::int32_t>(bytes.size());
    const LayoutState& l = v.layout;
    const bool hex = v.edit.editColumn == 0;
    if (v.selection.selectionActive || c == 9 || readOnly || (hex && HexValue(c) < 0))
        return Outcome::Exactly(bytes);
    const std::uint8_t character = charSetFont == kCharSetOem ? AnsiToOem(c) : c;
    const int digit = HexValue(c);
    Bytes b = bytes;
    Outcome outcome;
    // A caret beyond the end (another view shortened the data) may be refused
    // or brought back to the end-of-file position.
    if (l.caretOffset >= size) {
        if (l.caretOffset > size)
            outcome.Allow(bytes);
        b.push_back(hex ? static_cast<std::uint8_t>(digit << 4) : character);
        outcome.Allow(b);
        return outcome;
    }
    std::uint8_t& at = b[static_cast<std::size_t>(l.caretOffset)];
    const auto pos = b.begin() + l.caretOffset;
    if (v.edit.insertMode == 0) {
        if (!hex)
            at = character;
        else if (l.caretNibble == 0)
            at = static_cast<std::uint8_t>((at & 0x0F) | (digit << 4));
        else
            at = static_cast<std::uint8_t>((at & 0xF0) | digit);
    } else if (!hex) {
        b.insert(pos, character);
    } else if (v.edit.pendingNibble) {
        at = static_cast<std::uint8_t>((at & 0xF0) | digit);
    } else {
        b.insert(pos, static_cast<std::uint8_t>(digit << 4));
    }
    return Outcome::Exactly(b);
}

Outcome ExpectCut(const Bytes& bytes, const ViewState& v)
{
    const auto size = static_cast<std::int64_t>(bytes.size());
    std::int64_t lo, hi;
    CommandRange(v, lo, hi);
    Outcome outcome;
    if (hi >= size) {
        // Nothing to cut past the end; a range reaching past it may also be
        // cut to the data first.
        outcome.Allow(bytes);
        if (lo < size) {
            Bytes b = bytes;
            b.erase(b.begin() + lo, b.end());
            outcome.Allow(b);
        }
        return outcome;
    }
    Bytes b = bytes;
    b.erase(b.begin() + lo, b.begin() + hi + 1);
    outcome.Allow(b);
    return outcome;
}

Outcome ExpectPaste(const Bytes& bytes, const ViewState& v, const Bytes& clip, bool insert)
{
    const auto size = static_cast<std::int64_t>(bytes.size());
    const std::int64_t caret = v.layout.caretOffset;
    const auto n = static_cast<std::int64_t>(clip.size());
    if (n == 0)
        return Outcome::Exactly(bytes);
    Bytes b = bytes;
    if (insert) {
        Outcome outcome;
        if (caret > size)
            outcome.Allow(bytes);
        b.insert(b.begin() + std::min(caret, size), clip.begin(), clip.end());
        outcome.Allow(b);
        return outcome;
    }
    if (size - caret < n)
        return Outcome::Exactly(bytes);
    std::copy(clip.begin(), clip.end(), b.begin() + caret);
    return Outcome::Exactly(b);
}

Outcome ExpectAppend(const Bytes& bytes, std::int32_t count)
{
    Bytes b = bytes;
    b.resize(b.size() + static_cast<std::size_t>(count), 0);
    return Outcome::Exactly(b);
}

std::string CodedText(const Bytes& bytes)
{
    std::string text;
    for (std::uint8_t b : bytes) {
        if (b == '<' || b == '\\') {
            text += '\\';
            text += static_cast<char>(b);
        } else if ((b >= 0x20 && b <= 0x7E) || b == 0x0A || b == 0x0D) {
            text += static_cast<char>(b);
        } else {
            char code[8];
            std::snprintf(code, sizeof code, "<bh:%2.2x>", b);
            text += code;
        }
    }
    return text;
}

std::string CheckKeySelection(const ViewState& v, std::int64_t size)
{
    const std::int64_t caret = v.layout.caretOffset, anchor = v.selection.keyAnchor;
    const SelectionState& s = v.selection;
    char text[160];
    std::snprintf(text, sizeof text,
        "Shift selection does not run from the anchor %lld to the caret %lld: %d %lld..%lld",
        static_cast<long long>(anchor), static_cast<long long>(caret), s.selectionActive,
        static_cast<long long>(s.selStart), static_cast<long long>(s.selEnd));
    if (anchor < 0 || anchor > size || v.layout.caretNibble != 0)
        return text;
    if (!s.selectionActive)
        return caret == anchor ? "" : text;
    const std::int64_t from = std::min(anchor, caret), to = std::max(anchor, caret);
    const bool right = caret > anchor;
    const bool fits = s.selStart == (right ? from : to - 1) && s.selEnd == (right ? to - 1 : from);
    return fits && from < to ? "" : text;
}

std::string CheckViewState(const ViewState& v, std::int64_t size, bool placed, bool ownLines)
{
    const LayoutState& l = v.layout;
    const SelectionState& s = v.selection;
    auto fail = [](const char* what, std::int64_t a, std::int64_t b) {
        char text[160];
        std::snprintf(
            text, sizeof text, "%s (%lld, %lld)", what, static_cast<long long>(a), static_cast<long long>(b));
        return std::string(text);
    };
    if (l.caretOffset < 0 || l.caretOffset > size)
        return fail("caret outside the data and its end position (caret, size)", l.caretOffset, size);
    if (l.caretNibble != 0 && l.caretNibble != 1)
        return fail("caretNibble not 0 or 1", l.caretNibble, 0);
    if (v.edit.editColumn != 0 && v.edit.editColumn != 1)
        return fail("editColumn not 0 or 1", v.edit.editColumn, 0);
    if (v.edit.insertMode != 0 && v.edit.insertMode != 1)
        return fail("insertMode not 0 or 1", v.edit.insertMode, 0);
    if (s.selectionActive && placed) {
        if (size == 0)
            return fail("selection in an empty document", s.selStart, s.selEnd);
        // A Shift+click may anchor the selection on the end-of-file position;
        // whatever reads the selection takes that position as no byte.
        if (s.selStart < 0 || s.selStart > size || s.selEnd < 0 || s.selEnd > size)
            return fail("selection outside the data (ends)", s.selStart, s.selEnd);
    }
    if (l.lineCount < 1 || l.topLine < 0 || (ownLines && l.topLine >= l.lineCount))
        return fail("topLine outside the lines (topLine, lineCount)", l.topLine, l.lineCount);
    if (l.visibleLines < 1 || l.visibleColumns < 1)
        return fail("no visible lines or columns", l.visibleLines, l.visibleColumns);
    if (l.firstColumn < 0 || (ownLines && l.lineLength > 0 && l.firstColumn >= l.lineLength))
        return fail("firstColumn outside the line (firstColumn, lineLength)", l.firstColumn, l.lineLength);
    return "";
}
