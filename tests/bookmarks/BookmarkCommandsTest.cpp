/*
 * Runs the bookmark commands on a view of a document in memory, without an application session. A
 * handler queued on the responder fills in the dialog that a command opens, and the messages shown
 * are kept in order and compared by their string ids. Bookmarks are held in the order they were
 * added, which gives both the rows of the list dialogs and the numbers of the direct go-to
 * commands. They belong to the document, so a second view sees them and edits and undo move them.
 */
#include <QLineEdit>
#include <QListWidget>

#include <gtest/gtest.h>

#include "DialogButtons.h"
#include "DocBytes.h"
#include "QtPrinters.h"
#include "ScriptedResponder.h"
#include "ViewTestAccess.h"
#include "app/ViewCommands.h"
#include "bookmarks/AddBookmarkDlg.h"
#include "bookmarks/BookmarkCommands.h"
#include "bookmarks/BookmarkListDlg.h"
#include "core/res/CommandIds.h"
#include "core/res/StringTable.h"
#include "doc/BynexDoc.h"
#include "view/BynexView.h"

namespace tavix {
namespace {
class BookmarkCommandsTest : public ::testing::Test {
protected:
    // With 0x100 bytes, bookmarks can stand at 0 to 0x100, the end-of-file position included.
    void SetUp() override { Resize(0x100); }
    void Resize(std::int32_t size)
    {
        ASSERT_TRUE(SetDocBytes(doc, std::vector<std::uint8_t>(static_cast<std::size_t>(size), 0x41)));
    }
    // Answers the add dialog with the offset and the name typed in.
    void AnswerAdd(const QString& offset, const QString& name)
    {
        // Captures by copy, since the handler runs when the dialog opens, after this method has
        // returned. The reference cast throws if another kind of dialog comes up.
        responder.AnswerDialog([=](QDialog& d) {
            auto& dialog = dynamic_cast<CAddBookmarkDlg&>(d);
            dialog.offsetEdit->setText(offset);
            dialog.nameEdit->setText(name);
            return PressOk(dialog);
        });
    }
    // Types the offset in the dialog's hexadecimal form, 0x10 as "x10". It checks that the command
    // was handled, not that the bookmark was accepted.
    void Add(std::int32_t offset, const QString& name)
    {
        AnswerAdd("x" + QString::number(offset, 16), name);
        ASSERT_TRUE(view.OnCmdMsg(ID_ADD_BOOKMARK));
    }
    void AnswerList(int row)
    {
        responder.AnswerDialog([=](QDialog& d) {
            auto& dialog = dynamic_cast<CBookmarkListDlg&>(d);
            dialog.list->setCurrentRow(row);
            return PressOk(dialog);
        });
    }
    // Turns the recorded messages back into string ids, oldest first. A message whose text matches
    // none of the strings 2002 to 2011 is left out.
    std::vector<int> MessageIds() const
    {
        std::vector<int> ids;
        for (const MessageRequest& m : responder.messages)
            for (int id = 2002; id <= 2011; ++id)
                if (m.text == QString::fromUtf8(LoadString(id)))
                    ids.push_back(id);
        return ids;
    }

    ScriptedResponder responder;
    const SettingsRecord settings;
    // Declared before the view, which is built on both the settings and the document and so has to
    // be destroyed before them.
    CBynexDoc doc;
    CBynexView view{ &doc, settings, ViewCommandMaps() };
};

TEST_F(BookmarkCommandsTest, AddReadsTheOffsetField)
{
    // A null entry leaves the field as the dialog filled it. A leading x means hexadecimal and
    // plain digits are decimal; "0x10" is not taken as hexadecimal and gives 0, and an empty field
    // gives the caret's offset.
    const struct {
        const char* typed;
        std::int32_t offset;
    } cases[] = { { nullptr, 0x20 }, { "x10", 16 }, { "10", 10 }, { "0x10", 0 }, { "", 0x20 } };
    ViewTestAccess::State(view).layout.caretOffset = 0x20; // shown as x20
    for (const auto& c : cases) {
        // Two of the cases end at 0x20, so without clearing the second would be refused as taken,
        // and the count would not be 1.
        ClearBookmarks(ViewTestAccess::Bookmarks(view));
        responder.AnswerDialog([&](QDialog& d) {
            auto& dialog = dynamic_cast<CAddBookmarkDlg&>(d);
            EXPECT_EQ(dialog.windowTitle(), "Add bookmark");
            EXPECT_EQ(dialog.offsetEdit->text(), "x20");
            if (c.typed)
                dialog.offsetEdit->setText(c.typed);
            dialog.nameEdit->setText("mark");
            return PressOk(dialog);
        });
        OnAddBookmark(view);
        ASSERT_EQ(view.Bookmarks().bookmarkCount, 1);
        EXPECT_EQ(view.Bookmarks().bookmarks[0].offset, c.offset) << (c.typed ? c.typed : "as shown");
        EXPECT_EQ(view.Bookmarks().bookmarks[0].name, "mark");
    }
    EXPECT_TRUE(responder.messages.empty());
}

TEST_F(BookmarkCommandsTest, AddDialogStaysOpenUntilItsFieldsAreValid)
{
    // One handler makes three attempts on the same dialog. PressOk gives Rejected while a field is
    // refused, and the dialog can then be corrected and tried again.
    responder.AnswerDialog([](QDialog& d) {
        auto& dialog = dynamic_cast<CAddBookmarkDlg&>(d);
        dialog.offsetEdit->setText("zz");
        dialog.nameEdit->setText("n");
        EXPECT_EQ(PressOk(dialog), QDialog::Rejected);
        dialog.offsetEdit->setText("x30");
        dialog.nameEdit->clear();
        EXPECT_EQ(PressOk(dialog), QDialog::Rejected);
        dialog.nameEdit->setText("thirty");
        return PressOk(dialog);
    });
    ASSERT_TRUE(view.OnCmdMsg(ID_ADD_BOOKMARK));
    EXPECT_EQ(MessageIds(), (std::vector<int>{ IDS_BOOKMARK_NOT_RECOGNIZED, IDS_BOOKMARK_NAME_MISSING }));
    ASSERT_EQ(view.Bookmarks().bookmarkCount, 1);
    EXPECT_EQ(view.Bookmarks().bookmarks[0].offset, 0x30);
    EXPECT_EQ(view.Bookmarks().bookmarks[0].name, "thirty");
}

TEST_F(BookmarkCommandsTest, AddRefusals)
{
    Add(0x10, "a");
    // A place is taken by its offset; the different name does not help.
    AnswerAdd("x10", "again");
    view.OnCmdMsg(ID_ADD_BOOKMARK);
    // 0x101 is one past the end-of-file position, the first offset too large.
    AnswerAdd("x101", "past");
    view.OnCmdMsg(ID_ADD_BOOKMARK);
    AnswerAdd("-1", "before");
    view.OnCmdMsg(ID_ADD_BOOKMARK);
    Add(0x100, "end"); // the end-of-file position is allowed
    EXPECT_EQ(MessageIds(),
        (std::vector<int>{ IDS_BOOKMARK_TAKEN, IDS_BOOKMARK_BAD_POSITION, IDS_BOOKMARK_BAD_POSITION }));
    EXPECT_EQ(view.Bookmarks().bookmarkCount, 2);

    // Offsets 2 to 8 add seven bookmarks to the two present, which fills the list at nine.
    for (int i = 2; i < 9; ++i)
        Add(i, "more");
    ASSERT_EQ(view.Bookmarks().bookmarkCount, 9);
    view.OnCmdMsg(ID_ADD_BOOKMARK); // refused before any dialog
    EXPECT_EQ(MessageIds().back(), IDS_BOOKMARK_NO_MORE);

    Resize(0);
    // Emptied so that the full list cannot be the reason for the refusal; the empty file is what
    // remains.
    ClearBookmarks(ViewTestAccess::Bookmarks(view));
    view.OnCmdMsg(ID_ADD_BOOKMARK);
    EXPECT_EQ(MessageIds().back(), IDS_BOOKMARK_EMPTY_FILE);
}

TEST_F(BookmarkCommandsTest, RemoveListsInTheOrderOfAdding)
{
    view.OnCmdMsg(ID_REMOVE_BOOKMARK);
    EXPECT_EQ(MessageIds(), std::vector<int>{ IDS_BOOKMARK_NONE_TO_REMOVE });
    Add(0x10, "one");
    Add(0x5, "two");
    Add(0x20, "three");
    responder.AnswerDialog([](QDialog& d) {
        auto& dialog = dynamic_cast<CBookmarkListDlg&>(d);
        EXPECT_EQ(dialog.windowTitle(), "Remove bookmark");
        QStringList items;
        for (int i = 0; i < dialog.list->count(); ++i)
            items << dialog.list->item(i)->text();
        // Numbers count from 1 in the order of adding, so 0x5 stays second although it is the
        // lowest offset.
        EXPECT_EQ(items, QStringList({ "1) 0x10:one", "2) 0x5:two", "3) 0x20:three" }));
        EXPECT_EQ(PressOk(dialog), QDialog::Rejected); // nothing selected yet
        // Row 1 is "two"; after its removal "three" moves up to index 1.
        dialog.list->setCurrentRow(1);
        return PressOk(dialog);
    });
    ASSERT_TRUE(view.OnCmdMsg(ID_REMOVE_BOOKMARK));
    EXPECT_EQ(MessageIds().back(), IDS_BOOKMARK_SELECT_ONE);
    ASSERT_EQ(view.Bookmarks().bookmarkCount, 2);
    EXPECT_EQ(view.Bookmarks().bookmarks[0].offset, 0x10);
    EXPECT_EQ(view.Bookmarks().bookmarks[1].offset, 0x20);

    responder.AnswerDialog(PressCancel);
    view.OnCmdMsg(ID_REMOVE_BOOKMARK);
    EXPECT_EQ(view.Bookmarks().bookmarkCount, 2);
}

TEST_F(BookmarkCommandsTest, ClearAsksFirst)
{
    // The answer is queued ahead, because the command asks before it looks at whether there is
    // anything to clear.
    responder.AnswerMessage(IDYES); // asked even with no bookmarks
    OnClearBookmarks(view);
    Add(1, "a");
    Add(2, "b");
    responder.AnswerMessage(IDNO);
    view.OnCmdMsg(ID_CLEAR_BOOKMARKS);
    EXPECT_EQ(view.Bookmarks().bookmarkCount, 2);
    responder.AnswerMessage(IDYES);
    view.OnCmdMsg(ID_CLEAR_BOOKMARKS);
    EXPECT_EQ(view.Bookmarks().bookmarkCount, 0);
    for (const MessageRequest& m : responder.messages) {
        EXPECT_EQ(m.text, "Are you sure you want to clear all bookmarks?");
        EXPECT_EQ(m.buttons, MsgButtons::YesNo);
        EXPECT_EQ(m.icon, MsgIcon::Question);
    }
}

TEST_F(BookmarkCommandsTest, GoToMovesTheCaretAndKeepsTheSelection)
{
    CommandState state;
    ASSERT_TRUE(view.OnUpdateCmd(ID_GOTO_BOOKMARK, state));
    EXPECT_FALSE(state.enabled);
    Add(0x40, "forty");
    Add(0x100, "end");
    ASSERT_TRUE(view.OnUpdateCmd(ID_GOTO_BOOKMARK, state));
    EXPECT_TRUE(state.enabled);
    // Built on the same document with no bookmarks added through it, so the command is enabled by
    // what the document holds.
    CBynexView second(&doc, settings, ViewCommandMaps()); // a second window shows the document's bookmarks
    ASSERT_TRUE(second.OnUpdateCmd(ID_GOTO_BOOKMARK, state));
    EXPECT_TRUE(state.enabled);

    // Active, from 3 to 7. The jump should move the caret alone and leave this as it is.
    ViewTestAccess::State(view).selection = { 1, 3, 7 };
    responder.AnswerDialog([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Go to bookmark");
        dynamic_cast<CBookmarkListDlg&>(d).list->setCurrentRow(0);
        return PressOk(d);
    });
    OnGoToBookmark(view);
    EXPECT_EQ(view.State().layout.caretOffset, 0x40);
    EXPECT_TRUE(view.State().selection.selectionActive);
    EXPECT_EQ(view.State().selection.selStart, 3);

    // Goes straight to the second bookmark by its number, without a dialog.
    ASSERT_TRUE(view.OnCmdMsg(ID_GOTO_BOOKMARK_1 + 1));
    EXPECT_EQ(view.State().layout.caretOffset, 0x100); // the end-of-file position
    EXPECT_TRUE(responder.messages.empty());
}

TEST_F(BookmarkCommandsTest, BookmarksFollowTheBytesAndUndo)
{
    Add(0x40, "forty");
    Add(0xf0, "late");
    // Removes offsets 0 to 0x7f. The bookmark at 0xf0 moves down by 0x80 to 0x70; the one at 0x40
    // loses its byte and falls to 0, where the cut was made.
    ASSERT_TRUE(doc.Replace(0, 0x80, nullptr, 0)); // the data shrinks to 0x80 bytes
    // A position that neither bookmark has, so a refused jump can be seen to leave the caret
    // alone.
    ViewTestAccess::State(view).layout.caretOffset = 5;
    view.OnCmdMsg(ID_GOTO_BOOKMARK_1 + 5); // no sixth bookmark
    EXPECT_EQ(MessageIds(), std::vector<int>(1, IDS_BOOKMARK_INVALID));
    EXPECT_EQ(view.State().layout.caretOffset, 5);
    view.OnCmdMsg(ID_GOTO_BOOKMARK_1 + 1);
    EXPECT_EQ(view.State().layout.caretOffset, 0x70); // moved with its byte
    view.OnCmdMsg(ID_GOTO_BOOKMARK_1);
    EXPECT_EQ(view.State().layout.caretOffset, 0); // its byte went: at the removal
    // The collapsed bookmark returns to 0x40, which could not be worked out from its offset of 0,
    // so undo has to bring back the earlier position.
    ASSERT_TRUE(doc.Undo(&view));
    view.OnCmdMsg(ID_GOTO_BOOKMARK_1);
    EXPECT_EQ(view.State().layout.caretOffset, 0x40);
}
} // namespace
} // namespace tavix
