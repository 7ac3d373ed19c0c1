/*
 * Drives marks through the document, the view and the dialogs: the colours of changed bytes,
 * marked ranges and their list, export and import, and the marks kept on disk between two openings
 * of a file. The MarksTest cases build a document and a view directly, while the KeptMarksTest
 * cases go through the application, its frame and its document template. Dialogs are answered by
 * handlers given to a ScriptedResponder, so a handler has to be queued before the command that
 * opens its dialog. The same responder collects the messages raised, which the tests compare or
 * count.
 */
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "AppSession.h"
#include "DialogButtons.h"
#include "DocBytes.h"
#include "MemoryFile.h"
#include "ScriptedResponder.h"
#include "TestFiles.h"
#include "ViewTestAccess.h"
#include "app/BynexApp.h"
#include "app/DocTemplate.h"
#include "app/MainFrame.h"
#include "app/MarksKeeping.h"
#include "app/ViewCommands.h"
#include "app/options/ColorButton.h"
#include "bookmarks/MarkListDlg.h"
#include "bookmarks/MarkRangeDlg.h"
#include "core/bookmarks/MarksJson.h"
#include "core/res/CommandIds.h"
#include "core/res/StringTable.h"
#include "doc/BynexDoc.h"
#include "platform/Text.h"
#include "view/BynexView.h"

namespace tavix {
namespace {
// Both differ from each other and from 0, because Backs gives 0 for a byte without a background.
constexpr ColorRef kOverwritten = 0x111111;
constexpr ColorRef kInserted = 0x222222;

class MarksTest : public ::testing::Test {
protected:
    // The document is filled with 0x41, so the 0x42 and 0x43 the tests write always differ from
    // what they replace. A failed ASSERT_TRUE here makes GoogleTest skip the test body.
    void SetUp() override
    {
        ASSERT_TRUE(SetDocBytes(doc, std::vector<std::uint8_t>(0x40, 0x41)));
        doc.SetChangedColors({ kOverwritten, kInserted });
    }
    // The background the highlight layer gives each of the first `count` bytes, 0 for none.
    std::vector<ColorRef> Backs(std::int32_t count) const
    {
        std::vector<HighlightCell> cells;
        doc.Highlights().Resolve(0, count, cells);
        std::vector<ColorRef> backs;
        for (const HighlightCell& c : cells)
            backs.push_back(c.back.value_or(0));
        return backs;
    }
    // Queues the answer to the next dialog, which has to be the one for marking a selection. The
    // handler runs only when a later command opens that dialog, so it captures the arguments by
    // value.
    void AnswerMark(const QString& name, ColorRef color, const QString& note)
    {
        responder.AnswerDialog([=](QDialog& d) {
            // Casting to a reference throws if another kind of dialog was opened, which fails the
            // test instead of going on with a null pointer.
            auto& dialog = dynamic_cast<CMarkRangeDlg&>(d);
            EXPECT_EQ(dialog.windowTitle(), "Mark selection");
            dialog.nameEdit->setText(name);
            dialog.colorButton->SetColor(color);
            dialog.noteEdit->setText(note);
            return PressOk(dialog);
        });
    }

    ScriptedResponder responder;
    const SettingsRecord settings;
    // The view is built from this document's address and from the settings, so both are declared
    // before it. Members are destroyed in reverse order, so the view goes first.
    CBynexDoc doc;
    CBynexView view{ &doc, settings, ViewCommandMaps() };
};

// One byte is overwritten at 3 and two are inserted at 6, each as a step of its own, so the two
// kinds of change get their own colours and two Undos lead back to the saved version.
TEST_F(MarksTest, ChangedBytesAreColouredUntilUndoneToTheSavedVersion)
{
    const std::uint8_t b[] = { 0x42, 0x43 };
    ASSERT_TRUE(doc.Overwrite(3, b, 1));
    ASSERT_TRUE(doc.Replace(6, 0, b, 2));
    std::vector<ColorRef> changed(8, 0);
    changed[3] = kOverwritten;
    changed[6] = changed[7] = kInserted;
    EXPECT_EQ(Backs(8), changed);
    ASSERT_TRUE(doc.Undo(&view));
    ASSERT_TRUE(doc.Undo(&view));
    EXPECT_EQ(Backs(8), std::vector<ColorRef>(8, 0));
    // Redo starts with the older step, the overwrite at 3; the insert at 6 stays undone.
    ASSERT_TRUE(doc.Redo(&view));
    EXPECT_EQ(Backs(8)[3], kOverwritten);
    doc.MarkClean(); // saved: nothing differs any more
    EXPECT_EQ(Backs(8), std::vector<ColorRef>(8, 0));
}

// A document that reads an inserted file as well as its own bytes, then is
// saved and read anew from the file written: every version is told by its
// pieces, so the versions before the save show only what differs from it.
TEST_F(MarksTest, ChangedBytesOfADocumentReadingAnInsertedFile)
{
    const std::vector<std::uint8_t> z(0x10, 0x7A);
    // The callback changes the bytes itself and returns the stretch it changed, or nullopt when
    // the edit failed.
    ASSERT_TRUE(doc.Edit([&](ByteStore& bytes) -> std::optional<DocChange> {
        const int fd = MemoryFile(z.data(), z.size());
        if (fd < 0 || !bytes.InsertFile(0x20, FileReader::Create(fd, "inserted")))
            return std::nullopt;
        return DocChange{ 0x20, 0, 0x10 };
    }));
    ASSERT_TRUE(doc.Data().ReadsFiles());
    const std::uint8_t b = 0x42;
    // Offset 0x25 lies in the inserted stretch 0x20 to 0x2F, so this byte keeps the inserted
    // colour. Only the overwrite at 3, among the document's own bytes, shows as overwritten.
    ASSERT_TRUE(doc.Overwrite(0x25, &b, 1));
    ASSERT_TRUE(doc.Overwrite(3, &b, 1));
    std::vector<ColorRef> changed(0x50, 0);
    changed[3] = kOverwritten;
    std::fill(changed.begin() + 0x20, changed.begin() + 0x30, kInserted);
    EXPECT_EQ(Backs(0x50), changed);

    QTemporaryDir dir;
    ASSERT_TRUE(doc.OnSaveDocument(dir.filePath("saved.bin")));
    EXPECT_EQ(Backs(0x50), std::vector<ColorRef>(0x50, 0));
    ASSERT_TRUE(doc.Undo(&view)); // byte 3 as it was before the save
    std::vector<ColorRef> undone(0x50, 0);
    undone[3] = kOverwritten;
    EXPECT_EQ(Backs(0x50), undone);
    // Byte 0x25 is 0x7A again while the saved file holds 0x42, so it now differs from the saved
    // version as an overwritten byte, no longer as part of an insert.
    ASSERT_TRUE(doc.Undo(&view));
    undone[0x25] = kOverwritten;
    EXPECT_EQ(Backs(0x50), undone);
    ASSERT_TRUE(doc.Undo(&view)); // the inserted file taken out: removed bytes show nothing
    // Without the inserted 0x10 bytes the document is 0x40 long again, and offset 0x25 is one of
    // its own unchanged bytes. Byte 3 still differs from the saved file.
    undone.resize(0x40);
    undone[0x25] = 0;
    EXPECT_EQ(Backs(0x40), undone);
    // Three Redos for the three Undos lead back to the version that was saved, so no byte is
    // coloured.
    ASSERT_TRUE(doc.Redo(&view));
    ASSERT_TRUE(doc.Redo(&view));
    ASSERT_TRUE(doc.Redo(&view));
    EXPECT_EQ(Backs(0x50), std::vector<ColorRef>(0x50, 0));
    ViewTestAccess::State(view).layout.caretOffset = 0;
    // The bytes from 0x20 on came from the inserted file but are part of the saved one, so the
    // next change from 0 is this single byte and not the start of the insert.
    ASSERT_TRUE(doc.Overwrite(0x2E, &b, 1));
    ASSERT_TRUE(view.OnCmdMsg(ID_NEXT_CHANGE));
    EXPECT_EQ(view.State().layout.caretOffset, 0x2E);
}

// The two bytes at 0x10 form one stretch: going on from 0x10 leads to 0x30, not to 0x11.
TEST_F(MarksTest, NextAndPreviousChangeWalkTheChangedStretches)
{
    const std::uint8_t b[] = { 0x42, 0x43 };
    ASSERT_TRUE(doc.Overwrite(0x10, b, 2));
    ASSERT_TRUE(doc.Overwrite(0x30, b, 1));
    // The caret is set directly in the view's state, so the walk starts before the first change
    // wherever the edits left it.
    ViewTestAccess::State(view).layout.caretOffset = 0;
    const std::int64_t expected[] = { 0x10, 0x30 };
    for (std::int64_t at : expected) {
        ASSERT_TRUE(view.OnCmdMsg(ID_NEXT_CHANGE));
        EXPECT_EQ(view.State().layout.caretOffset, at);
    }
    ASSERT_TRUE(view.OnCmdMsg(ID_NEXT_CHANGE)); // none after the last: told, the caret stays
    EXPECT_EQ(view.State().layout.caretOffset, 0x30);
    ASSERT_TRUE(view.OnCmdMsg(ID_PREVIOUS_CHANGE));
    EXPECT_EQ(view.State().layout.caretOffset, 0x10);
    ASSERT_TRUE(view.OnCmdMsg(ID_PREVIOUS_CHANGE));
    EXPECT_EQ(view.State().layout.caretOffset, 0x10);
    // One message for each direction that ran out; the moves that found a change raised none.
    ASSERT_EQ(responder.messages.size(), 2u);
    EXPECT_EQ(responder.messages[0].text, Text(IDS_NO_NEXT_CHANGE));
    EXPECT_EQ(responder.messages[1].text, Text(IDS_NO_PREVIOUS_CHANGE));
}

// Follows one range from marking through recolouring, renaming, selecting and removing it.
TEST_F(MarksTest, MarkedSelectionIsTintedAndTheListEditsIt)
{
    ASSERT_TRUE(view.OnCmdMsg(ID_MARK_SELECTION)); // no selection: refused
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(responder.messages[0].text, Text(IDS_MARK_NO_SELECTION));

    view.SelectRange(2, 4);
    AnswerMark("header", 0x0000FF, "three bytes");
    ASSERT_TRUE(view.OnCmdMsg(ID_MARK_SELECTION));
    ASSERT_EQ(doc.Marks().AllRanges().size(), 1u);
    EXPECT_EQ(doc.Marks().AllRanges()[0].info, (RangeInfo{ "header", 0x0000FF, "three bytes" }));
    // A selection from 2 to 4 includes its last byte, so three bytes are tinted. The list names
    // the range by the same inclusive ends.
    EXPECT_EQ(Backs(6), (std::vector<ColorRef>{ 0, 0, 0xFF, 0xFF, 0xFF, 0 }));

    // The list: a recolour, a rename, then Go to selects the range.
    responder.AnswerDialog([&](QDialog& d) {
        // This handler runs while the list is open. Each call of Edit opens a further dialog from
        // inside it, so the answer to that one is queued just before the call.
        auto& list = dynamic_cast<CMarkListDlg&>(d);
        EXPECT_FALSE(list.earlierButton->isVisibleTo(&list));
        EXPECT_EQ(list.list->count(), 1);
        EXPECT_EQ(list.list->item(0)->text(), "Range 0x2-0x4: header");
        list.list->setCurrentRow(0);
        responder.AnswerDialog([](QDialog& edit) {
            dynamic_cast<CMarkRangeDlg&>(edit).colorButton->SetColor(0x00FF00);
            return PressOk(edit);
        });
        list.Edit(true);
        responder.AnswerDialog([](QDialog& edit) {
            dynamic_cast<CMarkRangeDlg&>(edit).nameEdit->setText("magic");
            return PressOk(edit);
        });
        list.Edit(false);
        EXPECT_EQ(list.list->item(0)->text(), "Range 0x2-0x4: magic");
        // The selection is cleared first, so that the one checked after the dialog can only come
        // from GoTo.
        ViewTestAccess::State(view).selection = {};
        list.GoTo();
        // No button is pressed here: the handler hands back whatever result the dialog holds after
        // GoTo.
        return d.result();
    });
    ASSERT_TRUE(view.OnCmdMsg(ID_LIST_MARKS));
    // The recolour and the rename each changed one field; the note given at the start is still
    // there.
    EXPECT_EQ(doc.Marks().AllRanges()[0].info, (RangeInfo{ "magic", 0x00FF00, "three bytes" }));
    EXPECT_TRUE(view.State().selection.selectionActive);
    EXPECT_EQ(view.State().selection.selEnd, 4);

    // Removed through the list, with a bookmark listed before it.
    ASSERT_TRUE(doc.Replace(0, 0, std::vector<std::uint8_t>(1, 0).data(), 1)); // the range moves along
    // The inserted byte made the document 0x41 bytes long, which is the size the bookmark is
    // checked against.
    view.ChangeBookmarks([](BookmarkList& list) { return AddBookmark(list, 0x20, "b", 0x41) == 0; });
    responder.AnswerDialog([](QDialog& d) {
        auto& list = dynamic_cast<CMarkListDlg&>(d);
        EXPECT_EQ(list.list->item(0)->text(), "Bookmark 0x20: b");
        EXPECT_EQ(list.list->item(1)->text(), "Range 0x3-0x5: magic");
        // The bookmark takes row 0 although it lies after the range, so the range is in row 1.
        list.list->setCurrentRow(1);
        list.Remove();
        EXPECT_EQ(list.list->count(), 1);
        return PressOk(d);
    });
    ASSERT_TRUE(view.OnCmdMsg(ID_LIST_MARKS));
    EXPECT_TRUE(doc.Marks().Ranges().Empty());
}

// The insert at 0 moves the ranges to 0x11 and 0x21. Removing 8 bytes from 0x0F then swallows the
// first whole, as it ends at 0x15 and the removal at 0x17, and moves the second back to 0x19.
TEST_F(MarksTest, RangesFollowTheDocumentsEditsAndItsUndo)
{
    doc.ChangeMarks([](DocMarks& m) {
        m.AddRange(0x10, 0x14, { "cut", 0, "" });
        m.AddRange(0x20, 0x30, { "after", 0, "" });
        return true;
    });
    // The run is passed to the removal alone, so the insert before it stays a separate step and
    // two Undos are needed.
    const std::uint64_t run = doc.NewTypingRun();
    const std::uint8_t b = 0x42;
    ASSERT_TRUE(doc.Replace(0, 0, &b, 1, nullptr, nullptr)); // a step of its own
    ASSERT_TRUE(doc.Edit(
        [](ByteStore& bytes) -> std::optional<DocChange> {
            if (!bytes.Remove(0x0f, 8))
                return std::nullopt;
            return DocChange{ 0x0f, 8, 0 };
        },
        nullptr, run));
    std::vector<MarkedRange> now = doc.Marks().AllRanges();
    ASSERT_EQ(now.size(), 1u);
    EXPECT_EQ(now[0].span.begin, 0x19);
    ASSERT_TRUE(doc.Undo(&view));
    now = doc.Marks().AllRanges();
    ASSERT_EQ(now.size(), 2u);
    // Only the removal is undone, so the range that comes back is still one byte further on than
    // where it was added.
    EXPECT_EQ(now[0].span.begin, 0x11);
    EXPECT_EQ(now[0].info.name, "cut");
    ASSERT_TRUE(doc.Undo(&view));
    EXPECT_EQ(doc.Marks().AllRanges()[1].span.begin, 0x20);
}

TEST_F(MarksTest, ExportAndImportRoundTrip)
{
    doc.ChangeMarks([](DocMarks& m) {
        m.AddRange(1, 5, { "one", 0x123456, "note" });
        m.AddRange(0x30, 0x40, { "to the end", 0x654321, "" });
        return true;
    });
    QTemporaryDir dir;
    const QString path = dir.filePath("marks.json");
    ASSERT_TRUE(ExportMarks(doc, path));

    // With 0x20 bytes, the range from 1 to 5 fits and the one from 0x30 to 0x40 does not.
    CBynexDoc other; // a smaller file: the range past its end is skipped
    ASSERT_TRUE(SetDocBytes(other, std::vector<std::uint8_t>(0x20, 0)));
    ASSERT_TRUE(ImportMarks(other, path));
    ASSERT_EQ(other.Marks().AllRanges().size(), 1u);
    EXPECT_EQ(other.Marks().AllRanges()[0].info, (RangeInfo{ "one", 0x123456, "note" }));

    WriteFile(dir, "bad.json", "not json");
    ASSERT_FALSE(ImportMarks(other, dir.filePath("bad.json")));
    // The failed import raised the only message of this test, so the skipped range before it was
    // not reported through one. The marks already taken stay.
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(other.Marks().AllRanges().size(), 1u);
}

// The editor as a whole: marks kept when a file closes come back when it
// opens again, unless the file changed meanwhile or keeping is off.
class KeptMarksTest : public ::testing::Test {
protected:
    CMainFrame& Frame() { return *App().MainFrame(); }
    CBynexDoc* Open() { return App().OpenDocumentFile(path); }
    void CloseAll() { App().DocTemplate().CloseAllDocuments(); }
    // The name is made from the document's path alone, so changed contents under the same path
    // lead to the same kept file.
    QString KeptFile() const
    {
        return KeptMarksFolder() + "/" + QString::fromStdString(MarksFileName(path.toStdString()));
    }
    // Leaves a range and a bookmark behind for the file. A failed ASSERT_TRUE returns from this
    // helper only, not from the test that calls it.
    void MarkAndClose()
    {
        CBynexDoc* doc = Open();
        ASSERT_TRUE(doc);
        doc->ChangeMarks([](DocMarks& m) {
            m.AddRange(4, 8, { "field", 0x00FFFF, "a note" });
            return m.ChangeBookmarks([](BookmarkList& list) { return AddBookmark(list, 2, "two", 16) == 0; });
        });
        // Nothing here writes the marks explicitly; closing the document does it.
        CloseAll();
    }

    AppSession session;
    ScriptedResponder responder;
    // Declared before the path, whose initializer writes the data file into this folder.
    QTemporaryDir dir;
    QString path = WriteFile(dir, "data.bin", QByteArray(16, 'a'));
};

TEST_F(KeptMarksTest, MarksComeBackWithTheFile)
{
    MarkAndClose();
    ASSERT_TRUE(QFile::exists(KeptFile()));
    CBynexDoc* doc = Open();
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->Marks().AllRanges().size(), 1u);
    EXPECT_EQ(doc->Marks().AllRanges()[0].span.begin, 4);
    EXPECT_EQ(doc->Marks().AllRanges()[0].info.note, "a note");
    EXPECT_EQ(doc->Marks().Bookmarks().bookmarkCount, 1);

    // A caret inside the range shows its name and note.
    CBynexView* view = doc->Views().front();
    // The range covers the bytes 4 to 7, so 5 lies inside it and 9 outside.
    view->ShowCaretAt(5);
    EXPECT_EQ(Frame().PromptText(), "field: a note");
    view->ShowCaretAt(9);
    EXPECT_EQ(Frame().PromptText(), "Ready");

    // All marks removed: nothing is kept any more.
    doc->ChangeMarks([](DocMarks& m) {
        m.RemoveRange(m.AllRanges()[0].span);
        // The 0 is the bookmark's place in the list; its offset is 2.
        return m.ChangeBookmarks([](BookmarkList& list) { return RemoveBookmark(list, 0); });
    });
    // Closing a document without marks also removes the file kept from the time before.
    CloseAll();
    EXPECT_FALSE(QFile::exists(KeptFile()));
}

TEST_F(KeptMarksTest, AChangedFileOpensWithoutThemAndOffersThem)
{
    MarkAndClose();
    // The new contents are again 16 bytes long, so the size alone cannot tell that the file
    // changed.
    WriteFile(dir, "data.bin", QByteArray(16, 'b'));
    CBynexDoc* doc = Open();
    ASSERT_TRUE(doc);
    EXPECT_TRUE(doc->Marks().Empty());
    EXPECT_EQ(Frame().PromptText(), Text(IDS_MARKS_EARLIER));
    ASSERT_TRUE(doc->earlierMarks);
    // Taking the earlier marks also clears them from the document, so they are not offered a
    // second time.
    UseEarlierMarks(*doc);
    EXPECT_EQ(doc->Marks().AllRanges().size(), 1u);
    EXPECT_FALSE(doc->earlierMarks);
}

TEST_F(KeptMarksTest, BadKeptFilesAreSkippedWithAMessage)
{
    // The kept file is written by hand here, before any closing document could have made the
    // folder.
    QDir().mkpath(KeptMarksFolder());
    // The prompt is the one shown at the end of each round, and the count is that of the ranges
    // right after opening. In the last case, the range ending at 99 lies past the 16 bytes and the
    // entry with a text as its begin has the wrong shape, which makes the two skipped.
    const struct {
        QByteArray text;
        QString prompt;
        std::size_t ranges;
    } cases[] = {
        { "{ not json", Text(IDS_MARKS_UNREADABLE), 0 }, { "[1, 2, 3]", Text(IDS_MARKS_UNREADABLE), 0 },
        { R"({"tavixMarks": 1, "path": ")" + path.toUtf8() + R"(", "size": 16,
              "ranges": [{"begin": 1, "end": 3, "name": "in", "color": "#000000"},
                         {"begin": 10, "end": 99, "name": "past the end", "color": "#000000"},
                         {"begin": "x"}]})",
            Text(IDS_MARKS_SKIPPED).arg(2), 0 }, // the fingerprint is missing: another version
    };
    for (const auto& c : cases) {
        QFile file(KeptFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.text);
        file.close();
        CBynexDoc* doc = Open();
        ASSERT_TRUE(doc);
        EXPECT_EQ(doc->Marks().AllRanges().size(), c.ranges);
        // Only the last case gets here: its text can be read, but without a fingerprint it does
        // not match the file.
        if (doc->earlierMarks) {
            EXPECT_EQ(Frame().PromptText(), Text(IDS_MARKS_EARLIER));
            UseEarlierMarks(*doc); // what lies inside the data is taken
            EXPECT_EQ(doc->Marks().AllRanges().size(), 1u);
        }
        EXPECT_EQ(Frame().PromptText(), c.prompt) << c.text.toStdString();
        // Tells whether the marks changed since the version noted as kept. It has to be read
        // before CloseAll, which closes the document that holds both values.
        const bool changed = doc->MarksVersion() != doc->marksKept->second;
        CloseAll();
        // Nothing else changes: unless marks were taken, the file stays as it was.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.text.toStdString();
        // An unreadable file has to stay as it was, byte for byte, while the last case is written
        // anew because a range was taken from it.
        EXPECT_EQ(file.readAll() == c.text, !changed) << c.text.toStdString();
        file.close();
    }
}

TEST_F(KeptMarksTest, NothingIsKeptWhenKeepingIsOffOrTheFolderCannotBeWritten)
{
    App().settings.keepMarks = 0;
    MarkAndClose();
    EXPECT_FALSE(QFile::exists(KeptFile()));
    App().settings.keepMarks = 1;

    // The data folder is a file: the document still saves, and one message says so.
    const QByteArray data = qgetenv("XDG_DATA_HOME");
    // A folder cannot be made below a plain file, so keeping the marks fails whatever rights the
    // tests run with.
    qputenv("XDG_DATA_HOME", QFile::encodeName(WriteFile(dir, "not-a-folder", "x")));
    CBynexDoc* doc = Open();
    ASSERT_TRUE(doc);
    doc->ChangeMarks([](DocMarks& m) {
        m.AddRange(0, 1, { "r", 0, "" });
        return true;
    });
    const std::uint8_t b = 'c';
    ASSERT_TRUE(doc->Overwrite(0, &b, 1));
    // Saving succeeds although the marks could not be kept; that failure shows only in the prompt.
    EXPECT_TRUE(doc->DoFileSave());
    EXPECT_EQ(Frame().PromptText(), Text(IDS_MARKS_NOT_KEPT));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.read(1), "c");
    // A text of the test's own: if the next call reported the failure again, it would replace this
    // one.
    Frame().SetPrompt("told once");
    KeepMarks(*doc); // as closing does: the same marks are not told of again
    EXPECT_EQ(Frame().PromptText(), "told once");
    CloseAll();
    // The environment belongs to the whole process, so later tests would otherwise look for their
    // data folder in a plain file.
    qputenv("XDG_DATA_HOME", data);
}
} // namespace
} // namespace tavix
