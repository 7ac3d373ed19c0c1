/*
 * Runs the copy, cut, clear and paste commands of a view by their ids and checks the clipboard,
 * the document, the caret, the selection and the messages shown. A test loads bytes, sets the
 * caret or selection directly in the view's state, queues an answer if the command will ask a
 * question, and then runs the command. The responder supplies these answers and records the
 * messages. The clipboard is shared by the whole process, so it gets a known text before each
 * test, which shows whether a command left it alone.
 */
#include "edit/ClipboardCommands.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DocBytes.h"
#include "ScriptedResponder.h"
#include "ViewTestAccess.h"
#include "app/ViewCommands.h"
#include "core/base/Allocation.h"
#include "core/res/CommandIds.h"
#include "core/res/StringTable.h"
#include "doc/BynexDoc.h"
#include "platform/AnsiText.h"
#include "platform/Clipboard.h"
#include "view/BynexView.h"

namespace tavix {
namespace {
using Bytes = std::vector<std::uint8_t>;

Bytes Ascii(const std::string& s)
{
    return Bytes(s.begin(), s.end());
}

class ClipboardCommandsTest : public ::testing::Test {
protected:
    void SetUp() override { SetClipboard("untouched"); }

    // Loading also leaves the document unmodified, which the later checks of IsModified rely on.
    void Load(const Bytes& bytes) { ASSERT_TRUE(SetDocBytes(doc, bytes)); }
    Bytes Contents() const { return DocBytes(doc); }
    // Both ends belong to the selection, and `start` may be the larger one. The caret offset is
    // not touched.
    void Select(std::int32_t start, std::int32_t end)
    {
        ViewTestAccess::State(*view).selection = { 1, start, end };
    }
    // Only the active flag is cleared; the old ends stay in the state. Copy and cut then work on
    // the byte at the caret.
    void Caret(std::int32_t offset)
    {
        ViewTestAccess::State(*view).selection.selectionActive = false;
        ViewTestAccess::State(*view).layout.caretOffset = offset;
    }
    // Requires only that the view takes the command. Commands that end in an error message pass
    // here too.
    void Run(int id) { ASSERT_TRUE(view->OnCmdMsg(id)); }

    static void SetClipboard(const std::string& ansi)
    {
        QGuiApplication::clipboard()->setText(
            AnsiToString(ansi.data(), static_cast<std::int64_t>(ansi.size())));
    }
    // The clipboard text as ANSI bytes.
    static std::string Clipboard()
    {
        ByteBuffer text(16);
        EXPECT_EQ(GetClipboardText(text), ClipboardRead::Text);
        return std::string(reinterpret_cast<const char*>(text.Data()), static_cast<std::size_t>(text.Size()));
    }
    // Messages add up over a whole test, in the order shown, so a test compares the full list at
    // its end.
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> texts;
        for (const MessageRequest& m : responder.messages)
            texts.push_back(m.text.toStdString());
        return texts;
    }
    static std::vector<std::string> Texts(std::initializer_list<int> ids)
    {
        std::vector<std::string> texts;
        for (int id : ids)
            texts.emplace_back(LoadString(id));
        return texts;
    }

    ScriptedResponder responder;
    const SettingsRecord settings;
    CBynexDoc doc;
    // Declared last so that it is destroyed first, while the document and settings it was made
    // with still exist.
    std::unique_ptr<CBynexView> view = std::make_unique<CBynexView>(&doc, settings, ViewCommandMaps());
};

TEST_F(ClipboardCommandsTest, CopyWritesCodedText)
{
    // 0x41 and the carriage return are copied as they are, 0x00 and 0xFF become codes in hex, and
    // '<' and the backslash get a backslash in front so that they can't be taken for the start of
    // a code or an escape.
    Load({ 0x41, 0x00, 0x3C, 0x5C, 0x0D, 0xFF });
    Select(0, 5);
    Run(ID_EDIT_COPY);
    EXPECT_EQ(Clipboard(), "A<bh:00>\\<\\\\\r<bh:ff>");
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(Messages().empty());
    // Other programs see the same text.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString("A<bh:00>\\<\\\\\r<bh:ff>"));
}

TEST_F(ClipboardCommandsTest, CopyOrdersTheSelectionOrTakesTheCaretByte)
{
    Load(Ascii("0123456789"));
    // Given backwards, 7 to 2 copies the six bytes at 2 to 7, and the command stores the ends in
    // rising order.
    Select(7, 2);
    Run(ID_EDIT_COPY);
    EXPECT_EQ(Clipboard(), "234567");
    EXPECT_EQ(view->State().selection.selStart, 2);
    EXPECT_EQ(view->State().selection.selEnd, 7);
    EXPECT_TRUE(view->State().selection.selectionActive);

    // Without a selection the command sets both ends to the caret but leaves the selection
    // inactive.
    Caret(4);
    Run(ID_EDIT_COPY);
    EXPECT_EQ(Clipboard(), "4");
    EXPECT_EQ(view->State().selection.selStart, 4);
    EXPECT_EQ(view->State().selection.selEnd, 4);
    EXPECT_FALSE(view->State().selection.selectionActive);

    // A selection reaching past the data copies what lies inside it.
    Select(8, 30);
    Run(ID_EDIT_COPY);
    EXPECT_EQ(Clipboard(), "89");
}

TEST_F(ClipboardCommandsTest, CopyOfNoByteLeavesTheClipboard)
{
    Load(Ascii("01"));
    // Offset 2 is the position after the last byte: a valid caret, but with no byte to copy.
    Caret(2);
    Run(ID_EDIT_COPY);
    Load({});
    Caret(0);
    Run(ID_EDIT_COPY);
    EXPECT_EQ(Clipboard(), "untouched");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ClipboardCommandsTest, CopyFailures)
{
    Load(Ascii("01"));
    Select(0, 1);
    {
        // Each failure lasts only as long as its block, so the clipboard can be read again for the
        // check at the end.
        ClipboardUnavailableScope closed;
        Run(ID_EDIT_COPY);
    }
    {
        AllocationFailureScope noMemory;
        Run(ID_EDIT_COPY);
    }
    EXPECT_EQ(Messages(), Texts({ IDS_NO_CLIPBOARD_ACCESS, IDS_COPY_NO_MEMORY }));
    EXPECT_EQ(Clipboard(), "untouched");
}

TEST_F(ClipboardCommandsTest, CutRemovesAndPlacesTheCaret)
{
    const struct {
        std::int32_t selStart, selEnd; // -1: no selection, caret on selEnd
        std::string before, after, clipboard;
        // The caret goes to the start of the cut, but not past the last byte left. Cutting 7 to 9
        // leaves seven bytes, so 7 becomes 6; cutting 5 to 20 leaves five, so 5 becomes 4. An
        // emptied document gives 0.
        std::int32_t caret;
    } cases[] = {
        { 0, 9, "0123456789", "", "0123456789", 0 }, { 7, 9, "0123456789", "0123456", "789", 6 },
        { 9, 7, "0123456789", "0123456", "789", 6 }, { -1, 3, "0123456789", "012456789", "3", 3 },
        { 1, 3, "0<\\3456789", "0456789", "\\<\\\\3", 1 },
        { 5, 20, "0123456789", "01234", "56789", 4 }, // cut to the data
    };
    for (const auto& c : cases) {
        Load(Ascii(c.before));
        if (c.selStart < 0)
            Caret(c.selEnd);
        else
            Select(c.selStart, c.selEnd);
        doc.SetReadOnly(true); // guards keyboard entry only
        Run(ID_EDIT_CUT);
        EXPECT_EQ(Contents(), Ascii(c.after)) << c.before;
        EXPECT_EQ(Clipboard(), c.clipboard);
        EXPECT_EQ(view->State().layout.caretOffset, c.caret);
        EXPECT_FALSE(view->State().selection.selectionActive);
        EXPECT_TRUE(doc.IsModified());
        EXPECT_TRUE(view->WindowText().contains(" *")); // the title was rebuilt with the mark
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ClipboardCommandsTest, OtherViewsStayInsideAShrunkDocument)
{
    Load(Ascii("0123456789"));
    CBynexView other(&doc, settings, ViewCommandMaps());
    // The other view's caret and selection lie in the part that is about to be cut.
    ViewTestAccess::State(other).layout.caretOffset = 9;
    ViewTestAccess::State(other).selection = { 1, 5, 9 };
    Select(4, 9);
    Run(ID_EDIT_CUT);
    // Four bytes are left, at 0 to 3. The caret may stand at the end position 4, while the ends of
    // a selection must lie on a byte and stop at 3.
    EXPECT_EQ(other.State().layout.caretOffset, 4);
    EXPECT_EQ(other.State().selection.selStart, 3);
    EXPECT_EQ(other.State().selection.selEnd, 3);
    Select(0, 3);
    Run(ID_EDIT_CUT);
    // The second cut empties the document, so no byte is left to select and the selection is
    // switched off.
    EXPECT_EQ(other.State().layout.caretOffset, 0);
    EXPECT_FALSE(other.State().selection.selectionActive);
}

TEST_F(ClipboardCommandsTest, ClearIsCut)
{
    Load(Ascii("abc"));
    Caret(1);
    Run(ID_EDIT_CLEAR);
    EXPECT_EQ(Contents(), Ascii("ac"));
    // Clear puts the removed byte on the clipboard too; it is not a plain delete.
    EXPECT_EQ(Clipboard(), "b");
}

TEST_F(ClipboardCommandsTest, CutRefusals)
{
    // Nothing at the caret: at the end position, and in an empty document.
    Load(Ascii("ab"));
    Caret(2);
    Run(ID_EDIT_CUT);
    Load({});
    Caret(0);
    Run(ID_EDIT_CLEAR);
    // No memory for the text, or no clipboard: nothing is removed.
    Load(Ascii("ab"));
    Select(0, 1);
    {
        AllocationFailureScope noMemory;
        Run(ID_EDIT_CUT);
    }
    {
        ClipboardUnavailableScope closed;
        Run(ID_EDIT_CUT);
    }
    // Cut reports missing memory with the same message as a closed clipboard, whereas copy has a
    // message of its own for it.
    EXPECT_EQ(Messages(),
        Texts({ IDS_CUT_PAST_END, IDS_CUT_PAST_END, IDS_NO_CLIPBOARD_ACCESS, IDS_NO_CLIPBOARD_ACCESS }));
    // The bytes are removed only once their text is on the clipboard, so a failed cut loses
    // nothing.
    EXPECT_EQ(Contents(), Ascii("ab"));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(view->State().selection.selectionActive);
    EXPECT_EQ(Clipboard(), "untouched");
}

TEST_F(ClipboardCommandsTest, PasteInsertsAtTheCaret)
{
    const struct {
        std::string before;
        std::int32_t caret;
        std::string clipboard, after;
    } cases[] = {
        { "", 0, "xyz", "xyz" }, { "ab", 2, "xyz", "abxyz" },
        { "ab", 1, "<bh:00>", "a<bh:00>b" }, // literal: codes stay text
        { "ab", 9, "x", "abx" }, // a caret past the end appends
    };
    for (const auto& c : cases) {
        Load(Ascii(c.before));
        Select(0, 0);
        // Set directly, because Caret() would switch off the selection that has to survive the
        // paste.
        ViewTestAccess::State(*view).layout.caretOffset = c.caret;
        doc.SetReadOnly(true);
        SetClipboard(c.clipboard);
        // The answer has to be queued before the command runs, as the question comes up during it.
        // Yes inserts, No overwrites and Cancel does nothing.
        responder.AnswerMessage(IDYES);
        Run(ID_EDIT_PASTE);
        EXPECT_EQ(Contents(), Ascii(c.after)) << c.before << " + " << c.clipboard;
        // The caret stays in front of the inserted text. A caret past the end is drawn back to the
        // old size: 9 becomes 2 for "ab".
        EXPECT_EQ(view->State().layout.caretOffset, std::min<std::int64_t>(c.caret, c.before.size()));
        EXPECT_TRUE(view->State().selection.selectionActive); // left as it was
        EXPECT_TRUE(doc.IsModified());
        EXPECT_TRUE(view->WindowText().contains(" *")); // the title was rebuilt with the mark
    }
    // One question for each of the four cases, collected over the whole loop.
    ASSERT_EQ(responder.messages.size(), 4u);
    EXPECT_EQ(responder.messages[0].text.toStdString(), LoadString(IDS_PASTE_QUESTION));
    EXPECT_EQ(responder.messages[0].buttons, MsgButtons::YesNoCancel);
}

TEST_F(ClipboardCommandsTest, PasteOverwritesFromTheCaret)
{
    Load(Ascii("0123456789"));
    Select(0, 9); // the selection plays no part
    // Offsets 7 to 9 hold exactly the three bytes of the text, so this overwrite just fits.
    ViewTestAccess::State(*view).layout.caretOffset = 7;
    SetClipboard("abc");
    responder.AnswerMessage(IDNO);
    Run(ID_EDIT_PASTE);
    EXPECT_EQ(Contents(), Ascii("0123456abc"));
    EXPECT_EQ(view->State().layout.caretOffset, 7);
    EXPECT_TRUE(doc.IsModified());

    // Fewer bytes behind the caret than the text holds, and an empty document.
    responder.AnswerMessage(IDNO);
    // The clipboard still holds three bytes, but only two are left from offset 8, so the paste is
    // refused with a message.
    ViewTestAccess::State(*view).layout.caretOffset = 8;
    Run(ID_EDIT_PASTE);
    Load({});
    Caret(0);
    responder.AnswerMessage(IDNO);
    Run(ID_EDIT_PASTE);
    EXPECT_EQ(Messages(),
        Texts({ IDS_PASTE_QUESTION, IDS_PASTE_QUESTION, IDS_OVERWRITE_NO_SPACE, IDS_PASTE_QUESTION,
            IDS_OVERWRITE_NO_SPACE }));
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(ClipboardCommandsTest, PasteEndsQuietlyWithoutText)
{
    Load(Ascii("ab"));
    Caret(0);
    responder.AnswerMessage(IDCANCEL);
    Run(ID_EDIT_PASTE);
    QGuiApplication::clipboard()->setMimeData(new QMimeData); // no text at all
    responder.AnswerMessage(IDYES);
    Run(ID_EDIT_PASTE);
    {
        ClipboardUnavailableScope closed;
        responder.AnswerMessage(IDYES);
        Run(ID_EDIT_PASTE);
    }
    SetClipboard("");
    responder.AnswerMessage(IDNO); // empty text, overwrite: only a repaint
    Run(ID_EDIT_PASTE);
    responder.AnswerMessage(IDYES); // empty text, insert: reported
    Run(ID_EDIT_PASTE);
    // The question comes before the lack of text is noticed, so five runs give five questions.
    // Only the last run adds a message of its own.
    EXPECT_EQ(Messages(),
        Texts({ IDS_PASTE_QUESTION, IDS_PASTE_QUESTION, IDS_PASTE_QUESTION, IDS_PASTE_QUESTION,
            IDS_PASTE_QUESTION, IDS_INSERT_ZERO_LENGTH }));
    EXPECT_EQ(Contents(), Ascii("ab"));
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(ClipboardCommandsTest, PasteWithoutMemoryLeavesTheDocument)
{
    Load(Bytes(100, 'a')); // a full buffer: inserting must grow it
    Caret(50);
    SetClipboard("xyz");
    responder.AnswerMessage(IDYES);
    {
        // Reading the clipboard succeeds; growing the document fails.
        AllocationFailureScope noMemory(1);
        Run(ID_EDIT_PASTE);
    }
    // The second message is the one for inserting, which shows that the text had been read before
    // memory ran out.
    EXPECT_EQ(Messages(), Texts({ IDS_PASTE_QUESTION, IDS_INSERT_NO_MEMORY }));
    EXPECT_EQ(Contents(), Bytes(100, 'a'));
    EXPECT_FALSE(doc.IsModified());
}

// Text that other programs put on the clipboard arrives as ANSI bytes.
TEST_F(ClipboardCommandsTest, PasteTakesTextOfOtherPrograms)
{
    Load({});
    Caret(0);
    // An e with acute accent, the euro sign, a Greek omega, an emoji and '!', followed by a zero
    // character and more text.
    QGuiApplication::clipboard()->setText(
        QString::fromUtf8("\xC3\xA9\xE2\x82\xAC\xCE\xA9\xF0\x9F\x98\x80!") + QChar(0) + "after zero");
    responder.AnswerMessage(IDYES);
    Run(ID_EDIT_PASTE);
    // The first two have ANSI codes, 0xE9 and 0x80. The omega and the emoji have none and give one
    // '?' each, although the emoji takes two UTF-16 units. The text ends at the zero character.
    EXPECT_EQ(Contents(), (Bytes{ 0xE9, 0x80, '?', '?', '!' }));
}
} // namespace
} // namespace tavix
