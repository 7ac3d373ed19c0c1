/*
 * Drives editing commands through the view and checks what undo and redo do to the bytes, the
 * modified flag, the caret and the selection. The larger tests are tables of cases that start from
 * the same eight bytes and go through one shared loop. The modified flag follows the saved version
 * and not the contents, so several checks expect a modified document whose bytes equal the file's
 * first contents. The last tests call the document directly, with allocations made to fail or an
 * edit that gives up, to see that nothing half done stays and that a lack of memory is told.
 */
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRadioButton>

#include <cstring>
#include <functional>
#include <memory>

#include "CommandFixture.h"
#include "DialogButtons.h"
#include "ViewTestAccess.h"
#include "app/ViewCommands.h"
#include "commands/AppendDlg.h"
#include "commands/ManipulateBitsDlg.h"
#include "core/base/Allocation.h"
#include "core/edit/Navigation.h"
#include "core/res/CommandIds.h"
#include "edit/PasteSpecialDlg.h"
#include "edit/ViewInput.h"
#include "platform/FindReplaceDialog.h"
#include "search/FindController.h"
#include "search/ViewSearch.h"

namespace tavix {
// Every command that changes bytes, undone and made again, around a save and
// followed by another edi
namespace {

const QByteArray kStart = "ABCDABCD";

// Where the caret is and what is selected (first and last byte, -1 for
// nothing) in the view that asked.
struct Shown {
    std::int32_t caret;
    std::int32_t first;
    std::int32_t last;
};

class UndoCommandsTest : public CommandFixture {
protected:
    // Tests with a table of cases call this again by hand for each case. It has to renew the file
    // as well as the document, since a case that saves has rewritten the file.
    void SetUp() override
    {
        path = WriteFile("file.bin", kStart);
        SetData(kStart);
        doc.pathName = path;
        doc.untitled = false;
    }
    void Run(int id) { ASSERT_TRUE(view.OnCmdMsg(id)); }
    void Type(const char* keys)
    {
        for (const char* k = keys; *k; ++k)
            OnChar(view, *k);
    }
    // The number of undo steps back to the star
    int StepsBack()
    {
        // The limit of 100 ends the loop even if undo stopped using up steps; the count then fails
        // the caller's check instead of hanging the test.
        int steps = 0;
        while (doc.CanUndo() && steps < 100) {
            Run(ID_EDIT_UNDO);
            ++steps;
        }
        return steps;
    }
    void ExpectShown(const Shown& shown, const char* what) const
    {
        const ViewState& s = view.State();
        EXPECT_EQ(s.layout.caretOffset, shown.caret) << what;
        EXPECT_EQ(s.selection.selectionActive, shown.first >= 0 ? 1 : 0) << what;
        if (shown.first >= 0 && s.selection.selectionActive) {
            // The selection's start may lie after its end, so the smaller and larger offsets are
            // compared, not start and end as they stand.
            EXPECT_EQ(std::min(s.selection.selStart, s.selection.selEnd), shown.first) << what;
            EXPECT_EQ(std::max(s.selection.selStart, s.selection.selEnd), shown.last) << what;
        }
    }

    QString path;
};

TEST_F(UndoCommandsTest, EveryCommandUndoesAndRedoesExactly)
{
    struct Case {
        const char* name;
        std::function<void()> command;
        QByteArray after;
        // Undone is the view after the first undo, redone the view after the redo that follows it.
        // Bytes that a step brings back or puts in are expected to be selected; where it leaves
        // none, only the caret is placed.
        Shown undone, redone;
    };
    // Typing goes to the hex column, two digits to a byte: 41 42 from offset 1 writes A and B over
    // B and C, so ABCD becomes AABD. Both bytes form one step, hence the selection 1 to 2 after
    // undo and redo alike.
    const Case cases[] = {
        { "typing over", [this] { ViewTestAccess::State(view).layout.caretOffset = 1, Type("4142"); },
            "AABDABCD", { 1, 1, 2 }, { 1, 1, 2 } },
        { "typing inserted", [this] { ViewTestAccess::State(view).edit.insertMode = true, Type("3132"); },
            "12ABCDABCD", { 0, -1, -1 }, { 0, 0, 1 } },
        { "cut",
            [this] {
                // The fields are the active flag, the first and the last byte. Cutting offsets 1
                // and 2 takes out BC; undo shows it selected again, while redo has no bytes to
                // show and leaves the caret at 1.
                ViewTestAccess::State(view).selection = { 1, 1, 2 };
                Run(ID_EDIT_CUT);
            },
            "ADABCD", { 1, 1, 2 }, { 1, -1, -1 } },
        { "paste inserted",
            [this] {
                QGuiApplication::clipboard()->setText("xy");
                ViewTestAccess::State(view).layout.caretOffset = 2;
                // Pasting asks a question first: Yes inserts the text and moves CD on, No writes
                // over CD, as the next case shows. The answer must be queued before the command
                // runs.
                responder.AnswerMessage(IDYES);
                Run(ID_EDIT_PASTE);
            },
            "ABxyCDABCD", { 2, -1, -1 }, { 2, 2, 3 } },
        { "paste over",
            [this] {
                QGuiApplication::clipboard()->setText("xy");
                ViewTestAccess::State(view).layout.caretOffset = 2;
                responder.AnswerMessage(IDNO);
                Run(ID_EDIT_PASTE);
            },
            "ABxyABCD", { 2, 2, 3 }, { 2, 2, 3 } },
        { "paste special",
            [this] {
                QGuiApplication::clipboard()->setText("xy");
                ViewTestAccess::State(view).layout.caretOffset = 2;
                responder.AnswerDialog([](QDialog& d) {
                    auto& dialog = static_cast<CPasteSpecialDlg&>(d);
                    // Twice the two characters xy gives four bytes, which redo shows selected from
                    // 2 to 5.
                    dialog.timesField->setText("2");
                    dialog.insertButton->setChecked(true);
                    dialog.accept();
                    return dialog.result();
                });
                Run(ID_EDIT_PASTE_SPECIAL);
            },
            "ABxyxyCDABCD", { 2, -1, -1 }, { 2, 2, 5 } },
        { "replace",
            [this] {
                ViewTestAccess::State(view).selection = { 1, 1, 2 };
                ReplaceSelection(view, "q");
            },
            "AqDABCD", { 1, 1, 2 }, { 1, 1, 1 } },
        { "replace all",
            [this] {
                // Both matches, at 1 to 2 and 5 to 6, are replaced in a single step. The range
                // shown spans from the first to the last of them: 1 to 6 before, and 1 to 4 once
                // each match has shrunk by one byte.
                FindController::Of(view).OnFindReplaceMessage({ FR_REPLACEALL | FR_MATCHCASE, "BC", "x" });
            },
            "AxDAxD", { 1, 1, 6 }, { 1, 1, 4 } },
        { "insert file",
            [this] {
                ViewTestAccess::State(view).layout.caretOffset = 4;
                responder.AnswerFileName(WriteFile("in.bin", "12"));
                Run(ID_INSERT_FILE);
            },
            "ABCD12ABCD", { 4, -1, -1 }, { 4, 4, 5 } },
        { "append",
            [this] {
                responder.AnswerDialog([](QDialog& d) {
                    // Two zero bytes go behind the last byte, wherever the caret is. The expected
                    // array needs its explicit length of 10, as a plain string would end at the
                    // first zero.
                    dynamic_cast<CAppendDlg&>(d).countEdit->setText("2");
                    return PressOk(d);
                });
                Run(ID_APPEND);
            },
            QByteArray("ABCDABCD\0\0", 10), { 8, -1, -1 }, { 8, 8, 9 } },
        { "manipulate bits",
            [this] {
                ViewTestAccess::State(view).layout.caretOffset = 3;
                responder.AnswerDialog([](QDialog& d) {
                    // Flipping bit 5 turns D, 0x44, into d, 0x64.
                    dynamic_cast<CManipulateBitsDlg&>(d).bitBoxes[5]->click();
                    return PressOk(d);
                });
                Run(ID_MANIPULATE_BITS);
            },
            "ABCdABCD", { 3, 3, 3 }, { 3, 3, 3 } },
    };
    for (const Case& c : cases) {
        SetUp();
        // Selection, insert mode and the rest go back to their defaults, so that one case cannot
        // leak into the next; only the layout is kept.
        ViewTestAccess::State(view) = ViewState{ ViewTestAccess::State(view).layout, {}, {}, {} };
        ViewTestAccess::State(view).layout.caretOffset = 0;
        c.command();
        ASSERT_EQ(Data(), c.after) << c.name;
        EXPECT_TRUE(doc.IsModified()) << c.name;
        responder.messages.clear(); // the command's own questions

        Run(ID_EDIT_UNDO);
        EXPECT_EQ(Data(), kStart) << c.name;
        EXPECT_FALSE(doc.IsModified()) << c.name;
        ExpectShown(c.undone, c.name);
        Run(ID_EDIT_REDO);
        EXPECT_EQ(Data(), c.after) << c.name;
        EXPECT_TRUE(doc.IsModified()) << c.name;
        ExpectShown(c.redone, c.name);

        // After a save the saved version is the clean one.
        ASSERT_TRUE(doc.OnSaveDocument(path)) << c.name;
        // The bytes are those the test began with, but the file now holds the changed ones, so the
        // document counts as modified until the redo.
        Run(ID_EDIT_UNDO);
        EXPECT_EQ(Data(), kStart) << c.name;
        EXPECT_TRUE(doc.IsModified()) << c.name;
        Run(ID_EDIT_REDO);
        EXPECT_FALSE(doc.IsModified()) << c.name;

        // An edit after an undo drops the step that could have been redone,
        // and with it the saved version.
        Run(ID_EDIT_UNDO);
        const std::uint8_t z = 'z';
        ASSERT_TRUE(doc.Replace(0, 1, &z, 1)) << c.name;
        EXPECT_FALSE(doc.CanRedo()) << c.name;
        // The saved version lay on the dropped branch and no undo or redo reaches it any more. The
        // document therefore stays modified even at its starting bytes, and the z edit is the only
        // step left in the history.
        Run(ID_EDIT_UNDO);
        EXPECT_EQ(Data(), kStart) << c.name;
        EXPECT_TRUE(doc.IsModified()) << c.name;
        EXPECT_EQ(StepsBack(), 0) << c.name;
        Run(ID_EDIT_REDO);
        EXPECT_EQ(Data(), "zBCDABCD") << c.name;
        EXPECT_FALSE(doc.CanRedo()) << c.name;
        EXPECT_TRUE(responder.messages.empty()) << c.name;
    }
}

TEST_F(UndoCommandsTest, RevertIsAStepOfItsOwn)
{
    Type("46");
    ASSERT_EQ(Data(), "FBCDABCD");
    Run(ID_REVERT);
    EXPECT_EQ(Data(), kStart);
    EXPECT_FALSE(doc.IsModified());
    Run(ID_EDIT_UNDO);
    EXPECT_EQ(Data(), "FBCDABCD");
    EXPECT_TRUE(doc.IsModified());
    Run(ID_EDIT_REDO);
    EXPECT_EQ(Data(), kStart);
    EXPECT_FALSE(doc.IsModified());
    // The revert and the typed byte are the two steps: reverting adds to the history and does not
    // clear it.
    EXPECT_EQ(StepsBack(), 2);
    EXPECT_EQ(Data(), kStart);
    EXPECT_TRUE(doc.IsModified()); // the version reloaded is the clean one
}

TEST_F(UndoCommandsTest, KeystrokesThatFollowEachOtherAreOneStep)
{
    struct Case {
        const char* name;
        std::function<void()> between; // between "31" and "32"
        int steps;
    };
    const Case cases[] = {
        { "nothing", [] {}, 1 },
        { "caret moved back and forth",
            [this] {
                // The caret ends where it was, but having moved at all closes the step. The cases
                // below likewise leave the position unchanged and still split the typing.
                OnKeyDown(view, VK_LEFT);
                OnKeyDown(view, VK_RIGHT);
            },
            2 },
        { "column switched twice", [this] { Type("\t\t"); }, 2 },
        { "mode toggled twice",
            [this] {
                Run(ID_TOGGLE_INSERT_MODE);
                Run(ID_TOGGLE_INSERT_MODE);
            },
            2 },
        { "another command", [this] { Run(ID_EDIT_COPY); }, 2 },
        { "saved", [this] { ASSERT_TRUE(doc.OnSaveDocument(path)); }, 2 },
    };
    for (const Case& c : cases) {
        SetUp();
        ViewTestAccess::State(view).layout.caretOffset = 0;
        ViewTestAccess::State(view).selection.selectionActive = false;
        Type("31");
        c.between();
        Type("32");
        // The bytes come out the same in every case; only the number of steps tells whether the
        // two keystrokes were joined.
        ASSERT_EQ(Data(), "12CDABCD") << c.name;
        EXPECT_EQ(StepsBack(), c.steps) << c.name;
        EXPECT_EQ(Data(), kStart) << c.name;
    }
}

TEST_F(UndoCommandsTest, BothViewsFollowAnUndo)
{
    SetData(QByteArray(40, 'a')); // three lines, the end position on the third
    CBynexView other(&doc, settings, ViewCommandMaps());
    other.resize(600, 300);
    other.GetDocument()->UpdateAllViews();
    view.resize(600, 300);
    view.GetDocument()->UpdateAllViews();
    // The cut takes offsets 8 to 27, 20 of the 40 bytes. A caret at 39 would then lie behind the
    // end, so the other view has to bring it back to 20 or less.
    ViewTestAccess::State(other).layout.caretOffset = 39;
    ViewTestAccess::State(view).selection = { 1, 8, 27 };
    Run(ID_EDIT_CUT);
    EXPECT_EQ(other.State().layout.lineCount, 2);
    EXPECT_LE(other.State().layout.caretOffset, 20);

    Run(ID_EDIT_UNDO);
    EXPECT_EQ(doc.Size(), 40);
    for (const CBynexView* v : { &view, &other })
        EXPECT_EQ(v->State().layout.lineCount, 3);
    ExpectShown({ 8, 8, 27 }, "the view that asked");
    // Only the view that asked for the undo shows the restored bytes as selected.
    EXPECT_FALSE(other.State().selection.selectionActive);
}

TEST_F(UndoCommandsTest, ReadOnlyRefusesUndoAndRedo)
{
    Type("46");
    doc.SetReadOnly(true);
    // The refused undo leaves nothing to redo, yet redo gives the same message: read-only mode is
    // reported whether or not a step exists.
    for (int id : { ID_EDIT_UNDO, ID_EDIT_REDO }) {
        Run(id);
        EXPECT_EQ(Data(), "FBCDABCD");
    }
    ASSERT_EQ(responder.messages.size(), 2u);
    EXPECT_EQ(responder.messages[0].text, "Can't change file because read-only mode is engaged!");
    EXPECT_EQ(responder.messages[1].text, responder.messages[0].text);
}

// Overwriting tells of a lack of memory once, whether the history or the
// store ran out, at every point an allocation can fail.
TEST_F(UndoCommandsTest, OverwriteTellsOnceWhenMemoryRunsOut)
{
    // Each round lets one more allocation succeed before the failures begin, so the failure moves
    // through the steps of the overwrite until both calls get the memory they need.
    for (long successes = 0; successes < 12; ++successes) {
        SetData(kStart);
        responder.messages.clear();
        {
            AllocationFailureScope failing(successes);
            for (const char* bytes : { "x", "yz" }) {
                const std::size_t before = responder.messages.size();
                const bool done = doc.Overwrite(1, reinterpret_cast<const std::uint8_t*>(bytes),
                    static_cast<std::int64_t>(std::strlen(bytes)));
                // A failed call adds exactly one message and a successful one none, even when the
                // call before it has failed too.
                EXPECT_EQ(responder.messages.size(), before + (done ? 0 : 1)) << successes;
            }
        }
        for (const MessageRequest& m : responder.messages)
            EXPECT_EQ(m.text, "Not enough memory");
    }
    // The last round had memory enough: yz stands at offsets 1 and 2, over whatever the first call
    // wrote there.
    EXPECT_EQ(Data(), "AyzDABCD");
    EXPECT_FALSE(doc.Overwrite(7, reinterpret_cast<const std::uint8_t*>("ab"), 2)); // past the end
}

// A failed edit takes back what it appended, but not when another edit
// made the document's bytes meanwhile (its long work lets events through).
TEST_F(UndoCommandsTest, AFailedEditKeepsTheBytesOfAnEditMadeMeanwhile)
{
    const std::int64_t memory = doc.Data().MemoryUsed();
    EXPECT_FALSE(doc.Edit([&](ByteStore& data) -> std::optional<DocChange> {
        // The bytes are added first and the empty result then reports failure, so Edit itself has
        // to give back the memory they took.
        EXPECT_TRUE(data.Insert(0, reinterpret_cast<const std::uint8_t*>("lost"), 4));
        return std::nullopt;
    }));
    EXPECT_EQ(doc.Data().MemoryUsed(), memory);

    EXPECT_FALSE(doc.Edit([&](ByteStore& data) -> std::optional<DocChange> {
        // This whole edit runs inside the outer one and succeeds, adding its own bytes to the
        // store. Cutting the store back to its size before the outer edit would take them away as
        // well.
        EXPECT_TRUE(doc.Replace(0, 0, reinterpret_cast<const std::uint8_t*>("kept"), 4));
        EXPECT_TRUE(data.Insert(0, reinterpret_cast<const std::uint8_t*>("lost"), 4));
        return std::nullopt;
    }));
    // Left in place, "lost" would stand in front, as it was inserted at offset 0 after "kept".
    EXPECT_EQ(Data().left(8), "keptABCD");
    EXPECT_TRUE(doc.Data().Valid());
}

TEST_F(UndoCommandsTest, AnEditTheHistoryHasNoMemoryForChangesNothing)
{
    CBynexDoc fresh; // its history has no room yet
    bool applied = false;
    {
        AllocationFailureScope noMemory;
        // Room in the history has to be found before the change is applied; otherwise bytes could
        // change with no step to undo them. The flag proves that the function was not even called.
        EXPECT_FALSE(fresh.Edit([&](ByteStore&) -> std::optional<DocChange> {
            applied = true;
            return DocChange{ 0, 0, 0 };
        }));
    }
    EXPECT_FALSE(applied);
    EXPECT_FALSE(fresh.IsModified());
    EXPECT_FALSE(fresh.CanUndo());
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(responder.messages[0].text, "Not enough memory");

    // A load refused so reports the failure and takes neither path nor mode.
    {
        AllocationFailureScope noMemory;
        EXPECT_FALSE(fresh.LoadFile(path, true));
    }
    EXPECT_EQ(fresh.pathName, "Untitled");
    EXPECT_FALSE(fresh.readOnly);
    EXPECT_EQ(fresh.Size(), 0);
    // One message came from the refused edit and one from the refused load.
    EXPECT_EQ(responder.messages.size(), 2u);
}

} // namespace
} // namespace tavix
