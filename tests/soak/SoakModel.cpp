/*
 * Predicts what a command may do to the document by working it out on a plain byte vector. The
 * Expect functions take the bytes and view state from before the command and return an Outcome,
 * which can hold several allowed results where the view state is stale; Admits then tests the real
 * bytes against it. HistoryModel covers undo and redo with whole snapshots: Start comes first,
 * After gives the allowed results of a move, and Follow records what really happened, so it must
 * be called after each step to keep the position right.
 */
#include "SoakModel.h"

#include <algorithm>
#include <cstdio>

#include "core/app/SettingsRecord.h"
#include "core/platform/CodePage.h"

namespace tavix {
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
    // The value -1 marks a character that is no digit; ExpectTyping relies on it to refuse such
    // input in the hex column.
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
        // Without a selection the range is one byte long, and it lies past the data when the caret
        // is at the end.
        lo = hi = v.layout.caretOffset;
    }
}
} // namespace

Outcome ExpectTyping(const Bytes& bytes, const ViewState& v, bool readOnly, int charSetFont, std::uint8_t c)
{
    const auto size = static_cast<std::int32_t>(bytes.size());
    const LayoutState& l = v.layout;
    const bool hex = v.edit.editColumn == 0;
    // An active selection, a tab, a read-only view or a character that is no digit in the hex
    // column leaves the bytes unchanged.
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
        // A digit typed at the end becomes the high half of a new byte: 'a' appends 0xA0.
        b.push_back(hex ? static_cast<std::uint8_t>(digit << 4) : character);
        outcome.Allow(b);
        return outcome;
    }
    // Inserting into b invalidates both this reference and the iterator below, so no branch uses
    // them after its insert.
    std::uint8_t& at = b[static_cast<std::size_t>(l.caretOffset)];
    const auto pos = b.begin() + l.caretOffset;
    if (!v.edit.insertMode) {
        if (!hex)
            at = character;
        else if (l.caretNibble == 0)
            at = static_cast<std::uint8_t>((at & 0x0F) | (digit << 4));
        else
            at = static_cast<std::uint8_t>((at & 0xF0) | digit);
    } else if (!hex) {
        b.insert(pos, character);
    } else if (v.edit.pendingNibble) {
        // The second digit fills the low half of the byte that the first one inserted: 'b' gives
        // 0xB0, and a following '4' turns it into 0xB4.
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
        // With 10 bytes and a selection of 8..12, both the unchanged data and its first 8 bytes
        // are allowed. With the caret at the end only the unchanged data is.
        if (lo < size) {
            Bytes b = bytes;
            b.erase(b.begin() + lo, b.end());
            outcome.Allow(b);
        }
        return outcome;
    }
    Bytes b = bytes;
    // hi is the last byte of the range, hence the + 1: cutting 2..4 from 10 bytes leaves 7.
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
        // A caret past the end allows two results: the paste is refused, or it goes in at the end.
        if (caret > size)
            outcome.Allow(bytes);
        b.insert(b.begin() + std::min(caret, size), clip.begin(), clip.end());
        outcome.Allow(b);
        return outcome;
    }
    // Overwriting never lengthens the data. With 10 bytes, the caret on 8 and 5 bytes to paste,
    // only 2 fit and nothing changes; a caret past the end gives a negative room and is refused
    // too.
    if (size - caret < n)
        return Outcome::Exactly(bytes);
    std::copy(clip.begin(), clip.end(), b.begin() + caret);
    return Outcome::Exactly(b);
}

Outcome ExpectAppend(const Bytes& bytes, std::int32_t count)
{
    Bytes b = bytes;
    // The added bytes are zeros. count must not be negative, as the conversion to size_t would
    // wrap.
    b.resize(b.size() + static_cast<std::size_t>(count), 0);
    return Outcome::Exactly(b);
}

std::string CodedText(const Bytes& bytes)
{
    std::string text;
    for (std::uint8_t b : bytes) {
        // These two characters have a meaning in the notation itself, so a backslash marks them as
        // plain data.
        if (b == '<' || b == '\\') {
            text += '\\';
            text += static_cast<char>(b);
        } else if ((b >= 0x20 && b <= 0x7E) || b == 0x0A || b == 0x0D) {
            text += static_cast<char>(b);
        } else {
            // A code is seven characters long and fills the buffer exactly together with the
            // terminating zero.
            char code[8];
            std::snprintf(code, sizeof code, "<bh:%2.2x>", b);
            text += code;
        }
    }
    return text;
}

void HistoryModel::Start(Bytes first)
{
    // There is always at least one snapshot, and current is the index of the one the document now
    // equals.
    snapshots = { std::move(first) };
    current = 0;
}

Outcome HistoryModel::After(const Bytes& before, int move) const
{
    // Staying put is always allowed, and a move may cross several snapshots at once, so all those
    // on its side are admitted.
    Outcome outcome = Outcome::Exactly(before);
    if (move < 0)
        for (std::size_t i = 0; i < current; ++i)
            outcome.Allow(snapshots[i]);
    else
        for (std::size_t i = current + 1; i < snapshots.size(); ++i)
            outcome.Allow(snapshots[i]);
    return outcome;
}

void HistoryModel::Follow(const Bytes& before, const Bytes& after, int move)
{
    // An unchanged document records nothing, which keeps the snapshots ahead available for redo.
    if (after == before)
        return;
    if (move < 0) {
        // The search runs from the nearest snapshot outwards, so with equal snapshots the closest
        // one wins. The decrement in the condition lets the unsigned index reach 0 and skips the
        // loop when current is 0.
        for (std::size_t i = current; i-- > 0;)
            if (snapshots[i] == after) {
                current = i;
                return;
            }
    } else if (move > 0) {
        for (std::size_t i = current + 1; i < snapshots.size(); ++i)
            if (snapshots[i] == after) {
                current = i;
                return;
            }
    }
    // A new state, or a move that matches no snapshot, drops everything ahead. With four snapshots
    // and current on 1, two are kept, the new one is added and current becomes 2.
    snapshots.resize(current + 1);
    snapshots.push_back(after);
    ++current;
}
} // namespace tavix
