/*
 * Types characters into a small document and checks the bytes, the caret and the reported result
 * after them. A Fixture is built from a Start and holds the store, the view and the options; its
 * Type passes one character to TypeChar, which changes store and view in place and returns what
 * happened. A table of cases covers the typing rules, with navigation keys mixed in. Separate
 * tests cover repainting, scrolling, change reports, piece counts, failing memory and the size
 * limit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../doc/StoreFixture.h"
#include "core/app/SettingsRecord.h"
#include "core/base/Allocation.h"
#include "core/doc/DocumentSize.h"
#include "core/edit/DataEntry.h"
#include "core/edit/Navigation.h"

namespace tavix {
namespace {

constexpr EditGeometry kGeometry{ 16, 6 };
using Bytes = std::vector<std::uint8_t>;

// Rows fill this by position and leave the rest at the defaults, so a field added or moved in the
// middle silently shifts the meaning of rows below. For example { { 0x5A }, 0, 1 } is one byte
// with the caret on its low digit.
struct Start {
    Bytes bytes;
    std::int32_t caret = 0;
    // 0 is the high digit of the byte, 1 the low one.
    std::int32_t nibble = 0;
    // 0 is the hex column, 1 the character column.
    std::int32_t column = 0;
    bool insertMode = false;
    bool pendingNibble = false;
    bool readOnly = false;
    std::int32_t charSet = kCharSetAnsi;
    bool selection = false;
};

// The state after the last key, again filled by position; message may be left out where no message
// is expected.
struct Expect {
    Bytes bytes;
    std::int32_t caret;
    std::int32_t nibble;
    std::int32_t column;
    bool insertMode;
    EntryMessage message = EntryMessage::None;
};

struct Case {
    std::string name;
    Start start;
    std::vector<int> chars; // characters typed; 0x100 + key is a navigation key
    Expect expect;
};

// GoogleTest finds this through the namespace of Case, so it has to stay there; failures then show
// the case's name.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

// The document in pieces of one byte, so that every keystroke edits at a
// piece boundary or inside a piece.
struct Fixture {
    ByteStore data;
    ViewState view;
    EntryOptions options{};

    explicit Fixture(const Start& s)
        : data(OneBytePieces(s.bytes))
    {
        view.layout.caretOffset = s.caret;
        view.layout.caretNibble = s.nibble;
        // Wide enough that the table's cases need no sideways scrolling; the test for scrolling
        // narrows it.
        view.layout.visibleColumns = 80;
        view.layout.visibleLines = 4;
        // The extra line gives the end-of-file position a place when the last line is full: 16
        // bytes make 2 lines, 40 bytes make 3.
        view.layout.lineCount = static_cast<std::int32_t>(data.Size() / 16 + 1);
        view.edit.editColumn = s.column;
        view.edit.insertMode = s.insertMode;
        view.edit.pendingNibble = s.pendingNibble;
        view.selection.selectionActive = s.selection;
        options = { s.charSet, s.readOnly };
    }
    // The qualifier is needed, since the plain name would find this member and not the free
    // function.
    Bytes Contents() const { return tavix::Contents(data); }
    EntryResult Type(int c) { return TypeChar(data, view, kGeometry, options, c); }
};

// Lies above every character value from 0 to FF, so keys and characters can share one list.
constexpr int kKey = 0x100;

const std::vector<Case>& Cases()
{
    // In the pending case, 'a' inserts A0 before 11. The right arrow moves to 11, and 'b' then
    // fills the low digit there, giving 1B, without inserting another byte. A caret past the end,
    // such as 9 in two bytes, writes at the end of the file: '5' appends 50 at offset 2. Typing at
    // the end in insert mode turns that mode off.
    static const std::vector<Case> cases = {
        { "OverwriteHighThenLowDigit", { { 0x00, 0x00 } }, { '4', '1' }, { { 0x41, 0x00 }, 1, 0, 0, 0 } },
        { "OverwriteHighDigitOnly", { { 0x00, 0x00 } }, { '4' }, { { 0x40, 0x00 }, 0, 1, 0, 0 } },
        { "OverwriteKeepsOtherHalf", { { 0x5A }, 0, 1 }, { 'c' }, { { 0x5C }, 1, 0, 0, 0 } },
        { "UpperCaseDigitAndNonDigit", { { 0x00 } }, { 'F', 'g', 'G' }, { { 0xF0 }, 0, 1, 0, 0 } },
        { "InsertTwoDigitsBeforeByte", { { 0x11 }, 0, 0, 0, 1 }, { 'a', 'b' },
            { { 0xAB, 0x11 }, 1, 0, 0, 1 } },
        { "InsertOneDigitWaitsOnLowDigit", { { 0x11 }, 0, 0, 0, 1 }, { 'a' },
            { { 0xA0, 0x11 }, 0, 1, 0, 1 } },
        { "InsertAtEndOfFileAppendsAndLeavesInsertMode", { { 0x11 }, 1, 0, 0, 1 }, { 'a', 'b' },
            { { 0x11, 0xAB }, 2, 0, 0, 0 } },
        { "OverwriteAtEndOfFileAppends", { {}, 0 }, { '7' }, { { 0x70 }, 0, 1, 0, 0 } },
        { "InsertCharacterBeforeByte", { { 0x11 }, 0, 0, 1, 1 }, { 'x' }, { { 0x78, 0x11 }, 1, 0, 1, 1 } },
        { "CharacterColumnTakesControlCodes", { { 0, 0, 0, 0 }, 0, 0, 1 }, { 0x0D, 0x08, 0x1B, 0x01 },
            { { 0x0D, 0x08, 0x1B, 0x01 }, 4, 0, 1, 0 } },
        { "HexColumnIgnoresControlCodes", { { 0x12 } }, { 0x0D, 0x08, 0x1B }, { { 0x12 }, 0, 0, 0, 0 } },
        { "OemCharacterSetConvertsTypedCharacter", { { 0x00 }, 0, 0, 1, 0, 0, false, kCharSetOem }, { 0xE9 },
            { { 0x82 }, 1, 0, 1, 0 } },
        { "AnsiCharacterSetStoresTheByte", { { 0x00 }, 0, 0, 1 }, { 0xE9 }, { { 0xE9 }, 1, 0, 1, 0 } },
        { "SelectionIgnoresTypingAndTab", { { 0x00 }, 0, 0, 0, 0, 0, false, kCharSetAnsi, true }, { '1', 9 },
            { { 0x00 }, 0, 0, 0, 0 } },
        { "TabSwitchesColumns", { { 0x00 } }, { 9 }, { { 0x00 }, 0, 0, 1, 0 } },
        { "ReadOnlyTabStillSwitches", { { 0x00 }, 0, 0, 0, 0, 0, true }, { 9, 9, 9 },
            { { 0x00 }, 0, 0, 1, 0 } },
        { "ReadOnlyRefusesEvenNonDigits", { { 0x00 }, 0, 0, 0, 0, 0, true }, { 'g' },
            { { 0x00 }, 0, 0, 0, 0, EntryMessage::ReadOnly } },
        { "ReadOnlyRefusesDigits", { { 0x00 }, 0, 0, 1, 1, 0, true }, { '1' },
            { { 0x00 }, 0, 0, 1, 1, EntryMessage::ReadOnly } },
        { "PendingNibbleCompletesByteElsewhere", { { 0x11, 0x22, 0x33 }, 0, 0, 0, 1 },
            { 'a', kKey + VK_RIGHT, 'b' }, { { 0xA0, 0x1B, 0x22, 0x33 }, 2, 0, 0, 1 } },
        { "CaretPastEndWritesAtEndOfFile", { { 0x11, 0x22 }, 9 }, { '5' },
            { { 0x11, 0x22, 0x50 }, 2, 1, 0, 0 } },
        { "OverwriteLastByteThenEndOfFile", { { 0x11 }, 0, 1 }, { '9', '8' },
            { { 0x19, 0x80 }, 1, 1, 0, 0 } },
    };
    return cases;
}

class EntryCase : public ::testing::TestWithParam<Case> { };

TEST_P(EntryCase, TypesIntoTheBytes)
{
    const Case& c = GetParam();
    Fixture f(c.start);
    // Keeps the last real message, so that a later key without one does not wipe it out.
    EntryMessage message = EntryMessage::None;
    for (int ch : c.chars) {
        if (ch >= kKey) {
            (void)NavigateKey(f.view, kGeometry, static_cast<std::int32_t>(f.data.Size()), ch - kKey);
            continue;
        }
        const EntryResult r = f.Type(ch);
        if (r.message != EntryMessage::None)
            message = r.message;
    }
    EXPECT_EQ(f.Contents(), c.expect.bytes);
    EXPECT_EQ(f.view.layout.caretOffset, c.expect.caret);
    EXPECT_EQ(f.view.layout.caretNibble, c.expect.nibble);
    EXPECT_EQ(f.view.edit.editColumn, c.expect.column);
    EXPECT_EQ(f.view.edit.insertMode, c.expect.insertMode);
    EXPECT_EQ(message, c.expect.message);
}

// The case names become parts of the test names, so they must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Keys, EntryCase, ::testing::ValuesIn(Cases()), [](const auto& info) { return info.param.name; });

TEST(DataEntry, OverwriteRepaintsOnlyTheCaretLineAndNeedsNoLayout)
{
    Fixture f({ Bytes(40, 0), 15, 1 });
    const EntryResult r = f.Type('3');
    EXPECT_TRUE(r.modified);
    EXPECT_FALSE(r.recalcLayout);
    const std::vector<ViewRefresh::Action> steps(r.refresh.Actions().begin(), r.refresh.Actions().end());
    const std::vector<ViewRefresh::Action> expected
        = { { ViewRefresh::Step::Repaint, 0 }, { ViewRefresh::Step::Repaint, 1 } };
    EXPECT_EQ(steps, expected);
}

TEST(DataEntry, LengthChangesAskForLayoutTabOnlyRepaints)
{
    // Insert mode lengthens the data at any caret position, overwrite mode only at the end, so
    // both ways to grow are tried.
    Fixture insert({ { 0x11 }, 0, 0, 0, 1 });
    EXPECT_TRUE(insert.Type('1').recalcLayout);
    Fixture append({ { 0x11 }, 1 });
    EXPECT_TRUE(append.Type('1').recalcLayout);
    Fixture tab({ { 0x11 } });
    const EntryResult r = tab.Type(9);
    EXPECT_FALSE(r.modified);
    EXPECT_FALSE(r.recalcLayout);
    EXPECT_TRUE(r.refresh.hScroll);
}

TEST(DataEntry, TabScrollsTheOtherColumnIntoView)
{
    Fixture f({ Bytes(40, 0), 5 });
    f.view.layout.visibleColumns = 20;
    (void)f.Type(9);
    // Byte 5 stands at column 57 + 5 = 62 among the characters. A window of 20 columns has to
    // start at 43 to show it in its last column.
    EXPECT_EQ(f.view.layout.firstColumn, 57 + 5 - 20 + 1);
    (void)f.Type(9);
    // Back among the hex digits, byte 5 starts at 8 + 3 * 5 = 23, left of the window, so the view
    // scrolls until that column comes first.
    EXPECT_EQ(f.view.layout.firstColumn, 8 + 15);
}

// Each keystroke says what it changed.
TEST(DataEntry, ChangesSayWhatEachKeystrokeDid)
{
    // A change reads as offset, bytes replaced, bytes put in. The second digit of an inserted byte
    // counts as replacing one byte, because the first digit already made the document longer.
    struct Row {
        const char* name;
        Start start;
        std::vector<int> chars;
        DocChange change;
    } rows[] = {
        { "overwrite", { Bytes(4, 0), 2 }, { '1' }, { 2, 1, 1 } },
        { "append", { Bytes(4, 0), 4 }, { '1' }, { 4, 0, 1 } },
        { "insert digit", { Bytes(4, 0), 2, 0, 0, 1 }, { '1' }, { 2, 0, 1 } },
        { "second digit of an inserted byte", { Bytes(4, 0), 2, 0, 0, 1 }, { '1', '2' }, { 2, 1, 1 } },
        { "insert character", { Bytes(4, 0), 3, 0, 1, 1 }, { 'x' }, { 3, 0, 1 } },
    };
    for (const Row& row : rows) {
        Fixture f(row.start);
        EntryResult r;
        // Only the result of the last character is kept and compared.
        for (int c : row.chars)
            r = f.Type(c);
        EXPECT_TRUE(r.modified) << row.name;
        EXPECT_EQ(r.change, row.change) << row.name;
    }
}

// Typing on from the byte just typed extends its piece, in the middle of a
// document in pieces and at its end.
TEST(DataEntry, TypingKeepsThePieceCountFlat)
{
    for (const bool insertMode : { false, true })
        for (std::int32_t caret : { 1001, 2000 }) {
            // In overwrite mode from 1001, 999 characters replace bytes and the last one is
            // appended at 2000, so one run also crosses from overwriting to appending.
            Fixture f({ Bytes(2000, 0x5A), caret, 0, 1, insertMode });
            (void)f.Type('a');
            // Counted after the first character, which may add a piece of its own. The count may
            // still fall later, as overwriting uses up the pieces that follow.
            const std::int64_t pieces = f.data.PieceCount();
            for (int i = 1; i < 1000; ++i) {
                const EntryResult r = f.Type('a' + i % 26);
                ASSERT_TRUE(r.modified);
            }
            EXPECT_LE(f.data.PieceCount(), pieces) << insertMode << " " << caret;
            EXPECT_EQ(f.view.layout.caretOffset, caret + 1000);
        }
}

// Every keystroke that writes fails when memory runs out, and then leaves
// the bytes and the view as they were.
TEST(DataEntry, MemoryFailuresLeaveEverythingAsItWas)
{
    struct Row {
        std::int32_t caret, nibble, column;
        bool insertMode, pendingNibble;
        EntryMessage message;
    };
    // Offset 100 is the end of the data, where the message speaks of appending even in insert
    // mode. At offset 3 the insert message also stands for failed overwriting.
    for (const Row& row : { Row{ 100, 0, 0, 0, 0, EntryMessage::NoMemoryToAppend },
             Row{ 100, 0, 1, 1, 0, EntryMessage::NoMemoryToAppend },
             Row{ 3, 0, 0, 1, 0, EntryMessage::NoMemoryToInsert },
             Row{ 3, 0, 0, 1, 1, EntryMessage::NoMemoryToInsert },
             Row{ 3, 0, 1, 1, 0, EntryMessage::NoMemoryToInsert },
             Row{ 3, 1, 0, 0, 0, EntryMessage::NoMemoryToInsert },
             Row{ 3, 0, 1, 0, 0, EntryMessage::NoMemoryToInsert } }) {
        Fixture f({ Bytes(100, 0x5A), row.caret, row.nibble, row.column, row.insertMode, row.pendingNibble });
        const ViewState before = f.view;
        EntryResult r;
        {
            // Covers the keystroke alone, so that building the fixture and the checks below can
            // still allocate.
            AllocationFailureScope failing;
            r = f.Type('1');
        }
        EXPECT_EQ(r.message, row.message);
        EXPECT_FALSE(r.modified);
        EXPECT_EQ(f.Contents(), Bytes(100, 0x5A));
        EXPECT_EQ(f.view.layout.caretOffset, before.layout.caretOffset);
        EXPECT_EQ(f.view.layout.caretNibble, before.layout.caretNibble);
        EXPECT_EQ(f.view.edit.insertMode, before.edit.insertMode);
        EXPECT_EQ(f.view.edit.pendingNibble, before.edit.pendingNibble);
    }
}

// The document grows no larger than the largest document; overwriting goes
// on.
TEST(DataEntry, NoGrowthBeyondTheLargestFile)
{
    Fixture f({ {}, 0, 0, 1, 1 });
    const std::uint8_t zero = 0;
    // Fills the store to the limit with one repeated zero byte. The refused insertion leaves the
    // caret at 0, so the overwrite that follows lands on the first byte.
    ASSERT_TRUE(f.data.InsertRepeated(0, &zero, 1, kMaxDocumentSize));
    EXPECT_EQ(f.Type('x').message, EntryMessage::NoMemoryToInsert);
    f.view.edit.insertMode = false;
    EXPECT_TRUE(f.Type('x').modified);
    EXPECT_EQ(f.data.At(0), 'x');
    // At the end even overwrite mode has to append, so it is refused and the size stays at the
    // limit.
    f.view.layout.caretOffset = kMaxDocumentSize;
    EXPECT_EQ(f.Type('x').message, EntryMessage::NoMemoryToAppend);
    EXPECT_EQ(f.data.Size(), kMaxDocumentSize);
}

} // namespace
} // namespace tavix
