/*
 * Drives the structure dock through a running application: a file is opened from a temporary
 * directory, a description is chosen or matched, and the tree, the labels and the document are
 * compared with what the bytes should give. Parsing and the reading of rows go on in the
 * background, so the tests wait through WaitForTree and Rows before they rely on the tree. An edit
 * of the document starts a new parse, after which model indexes are taken afresh. Dialogs are
 * answered by a scripted responder, whose answer is queued before the action that asks for it.
 */
#include <QColor>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include "AppSession.h"
#include "DocBytes.h"
#include "ScriptedResponder.h"
#include "app/BynexApp.h"
#include "app/DocTemplate.h"
#include "app/MainFrame.h"
#include "app/StructureDock.h"
#include "app/StructureModel.h"
#include "core/res/CommandIds.h"
#include "doc/BynexDoc.h"
#include "view/BynexView.h"

namespace tavix {
namespace {
// Looks the dock up again at each call, so it needs a started session. A reference kept across
// Open would point into the session destroyed there.
CStructureDock& Dock()
{
    return *App().MainFrame()->Structure();
}

// A header, a count and that many bytes.
const char* const kDescription = "meta: {id: demo, endian: le}\n"
                                 "seq:\n"
                                 "  - {id: magic, type: u2}\n"
                                 "  - {id: count, type: u1}\n"
                                 "  - {id: items, type: u1, repeat: expr, repeat-expr: count}\n";

// A session on a file of `bytes`, with the structure dock shown.
class StructureDockTest : public ::testing::Test {
protected:
    // The local QFile closes as it goes out of scope, so the bytes are on disk before a caller
    // opens the returned path. A file of the same name is replaced.
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // May be called more than once in a test; doc, view and model indexes taken before the call
    // are then no longer valid.
    void Open(const QByteArray& bytes, const QString& name = QStringLiteral("data.bin"),
        const QString& profile = QString())
    {
        // The old session has to end first: the assignment below would build the new one while the
        // old one was still alive.
        session.reset();
        session = std::make_unique<AppSession>(QStringList{ Write(name, bytes) }, profile);
        ASSERT_TRUE(session->started);
        App().MainFrame()->RouteCommand(ID_VIEW_STRUCTURE);
        doc = App().DocTemplate().Documents().front();
        view = doc->Views().front();
    }
    // Empty when the label is hidden. isHidden() looks at the label's own flag, so the answer does
    // not depend on whether the dock around it is on screen.
    QString Described() const { return !Dock().described->isHidden() ? Dock().described->text() : QString(); }
    // Opens the description `text` from the dock, as a user does.
    void Describe(const QByteArray& text)
    {
        // Queued before the click, because the click is what asks for the file name.
        responder.AnswerFileName(Write("demo.ksy", text));
        QTest::mouseClick(Dock().openButton, Qt::LeftButton);
        WaitForTree();
    }
    // Runs the event loop until the parse is over, and returns at once if none is going on. The
    // assertion ends just this helper, so a test goes on after a timeout, with the failure
    // recorded.
    void WaitForTree()
    {
        ASSERT_TRUE(QTest::qWaitFor([] { return !Dock().Parsing(); }));
    }
    // "name type value" of the rows below `parent`.
    QStringList Rows(const QModelIndex& parent = {}) const
    {
        // The default parent is the invalid index, which stands for the top level. An empty column
        // still leaves its separator: an array row ends in a space, and a row without a type has
        // two spaces after its name.
        StructureModel& m = *Dock().Model();
        // Asks again after each fetch until the model has nothing more to give, so the row count
        // read below is the final one.
        while (m.canFetchMore(parent)) {
            m.fetchMore(parent); // read on a worker
            EXPECT_TRUE(QTest::qWaitFor([&] { return !m.Fetching(parent); }));
        }
        QStringList out;
        for (int r = 0; r < m.rowCount(parent); ++r)
            out << m.index(r, StructureModel::Name, parent).data().toString() + " "
                    + m.index(r, StructureModel::Type, parent).data().toString() + " "
                    + m.index(r, StructureModel::Value, parent).data().toString();
        return out;
    }
    // The row's parents must be expanded, since visualRect() gives an empty rectangle for a row
    // that is not laid out. Scrolling comes first to bring that rectangle inside the viewport,
    // which is the widget that takes the mouse events of a tree.
    void Click(const QModelIndex& index)
    {
        QTreeView& tree = *Dock().tree;
        tree.scrollTo(index);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(index).center());
    }

    // Members are destroyed in reverse order, so the files and the responder outlive the session
    // that uses them.
    QTemporaryDir dir;
    ScriptedResponder responder;
    std::unique_ptr<AppSession> session;
    // Not owned here: both belong to the running session, and Open sets them anew.
    CBynexDoc* doc = nullptr;
    CBynexView* view = nullptr;
};

TEST(StructureFrame, ShownAndHiddenFromTheViewMenuAndRemembered)
{
    AppSession session;
    EXPECT_TRUE(Dock().isHidden()); // hidden at the first start
    App().MainFrame()->RouteCommand(ID_VIEW_STRUCTURE);
    // The check mark is brought up to date when the menu is prepared, so this comes before
    // isChecked() is read.
    App().MainFrame()->PrepareMenu(App().MainFrame()->MenuPopups()[1]);
    EXPECT_TRUE(Dock().isVisible());
    EXPECT_TRUE(App().MainFrame()->CommandAction(ID_VIEW_STRUCTURE)->isChecked());
    // The profile is read after the session has ended, when the setting has been stored.
    session.End();
    EXPECT_EQ(
        QSettings(session.ProfilePath(), QSettings::IniFormat).value("Settings/Show Structure").toInt(), 1);
}

TEST_F(StructureDockTest, ShowsTheFieldsAndSelectsTheBytesOfARowClicked)
{
    // Little endian, 34 12 is 0x1234 = 4660. The third byte counts the three items after it, at
    // offsets 3 to 5.
    Open(QByteArray("\x34\x12\x03\x0A\x0B\x0C", 6));
    Describe(kDescription);
    ASSERT_EQ(responder.fileRequests.size(), 1u);
    EXPECT_EQ(Rows(), (QStringList{ "magic u2 4660", "count u1 3", "items u1[] " }));
    const QModelIndex items = Dock().Model()->index(2, 0);
    // Opening a row reads what lies below it on a worker; it comes in later.
    Dock().Model()->fetchMore(items);
    // fetchMore() returns before the rows exist: the fetch is marked as running and the row count
    // is still 0. Rows then waits for the same rows to arrive.
    EXPECT_TRUE(Dock().Model()->Fetching(items));
    EXPECT_EQ(Dock().Model()->rowCount(items), 0);
    EXPECT_EQ(Rows(items), (QStringList{ "[0] an integer 10", "[1] an integer 11", "[2] an integer 12" }));
    // Two bytes of magic and one of count put the array at offset 3; three items of one byte make
    // its size 3.
    EXPECT_EQ(Dock().Model()->index(2, StructureModel::Offset).data().toString(), "0x3");
    EXPECT_EQ(Dock().Model()->index(2, StructureModel::Size).data().toString(), "3");
    EXPECT_EQ(Dock().message->text(), "");

    // A click in the value column selects as one on the name does. selEnd is the last byte
    // selected, not the one after it, so the two bytes of magic give 0 and 1.
    Click(Dock().Model()->index(0, StructureModel::Value));
    EXPECT_TRUE(view->State().selection.selectionActive);
    EXPECT_EQ(view->State().selection.selStart, 0);
    EXPECT_EQ(view->State().selection.selEnd, 1);
    Click(items);
    EXPECT_EQ(view->State().selection.selStart, 3);
    EXPECT_EQ(view->State().selection.selEnd, 5);
}

TEST_F(StructureDockTest, AnEditParsesAgainAndFaultsAreShown)
{
    Open(QByteArray("\x34\x12\x03\x0A\x0B\x0C", 6));
    Describe(kDescription);
    Dock().tree->expand(Dock().Model()->index(2, 0));
    // Called for its waiting: the element clicked next has no index until the rows below the array
    // are read.
    Rows(Dock().Model()->index(2, 0));
    Click(Dock().Model()->index(1, 0, Dock().Model()->index(2, 0)));
    const std::uint8_t two = 2;
    // Offset 2 is the count byte. Going from 3 to 2 drops the last item but keeps [1], so the
    // current row still has a place in the new tree.
    ASSERT_TRUE(doc->Overwrite(2, &two, 1, view));
    // The new parse is already under way when Overwrite returns, so WaitForTree cannot pass on the
    // old tree.
    EXPECT_TRUE(Dock().Parsing());
    WaitForTree();
    // The rows open and the current one are shown again, where they still are.
    QTest::qWait(100);
    EXPECT_TRUE(Dock().tree->isExpanded(Dock().Model()->index(2, 0)));
    EXPECT_EQ(Dock().tree->currentIndex(), Dock().Model()->index(1, 0, Dock().Model()->index(2, 0)));
    EXPECT_EQ(Rows(), (QStringList{ "magic u2 4660", "count u1 2", "items u1[] " }));
    EXPECT_EQ(Rows(Dock().Model()->index(2, 0)), (QStringList{ "[0] an integer 10", "[1] an integer 11" }));

    // More items than bytes: the fields before the fault stay, with it.
    const std::uint8_t many = 9;
    // Nine items from offset 3 would need 12 bytes and the file has 6: [0] to [2] are read and [3]
    // fails at offset 6.
    ASSERT_TRUE(doc->Overwrite(2, &many, 1, view));
    WaitForTree();
    EXPECT_EQ(Rows().mid(0, 2), (QStringList{ "magic u2 4660", "count u1 9" }));
    EXPECT_TRUE(Dock().message->text().startsWith("The data does not fit the description:"))
        << Dock().message->text().toStdString();
    // The field where the parse stopped is marked in the tree, after the fields read.
    EXPECT_EQ(Rows().mid(3),
        (QStringList{ "items[3]  at offset 6: requested 1 bytes, but only 0 bytes available" }));
    // Row 3 follows magic, count and items; it is the extra row that stands for the fault.
    const QModelIndex stopped = Dock().Model()->index(3, StructureModel::Value);
    EXPECT_EQ(stopped.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(Rows(Dock().Model()->index(2, 0)).size(), 3);

    // A description that cannot be read is said, and the tree stays.
    const QString key = Dock().DescriptionKey();
    Describe("meta: {id: demo}\nseq:\n  - {id: a, type: nosuchtype}\n");
    ASSERT_EQ(responder.messages.size(), 1u);
    // The position counts from 1: the type name begins at column 19 of the description's third
    // line.
    EXPECT_EQ(responder.messages.back().text.toStdString(),
        "The description could not be read:\n" + dir.filePath("demo.ksy").toStdString()
            + ":3:19: unknown type 'nosuchtype'");
    EXPECT_EQ(Dock().DescriptionKey(), key);
    ASSERT_NE(Dock().Model(), nullptr);
    EXPECT_EQ(Rows().mid(0, 2), (QStringList{ "magic u2 4660", "count u1 9" }));
}
// A parse given up shows what it read, and where it stopped.
TEST_F(StructureDockTest, CancelGivesTheParseUp)
{
    // Sixteen million records of one byte each to walk through.
    Open(QByteArray(16 << 20, '\0'));
    // The file is all zeros, so n is 0 and body is empty: a record takes one byte, and 16777216
    // bytes less the head give 16777215 records. That keeps the parse busy long enough to be
    // cancelled.
    responder.AnswerFileName(Write("records.ksy",
        "meta: {id: t}\nseq:\n  - {id: head, type: u1}\n  - {id: r, type: v, repeat: eos}\n"
        "types:\n  v:\n    seq:\n      - {id: n, type: u1}\n      - {id: body, size: n}\n"));
    // Clicked directly and not through Describe, which would wait for the parse to finish and
    // leave nothing to cancel.
    QTest::mouseClick(Dock().openButton, Qt::LeftButton);
    ASSERT_TRUE(Dock().Parsing());
    ASSERT_TRUE(Dock().cancelButton->isVisible());
    QTest::mouseClick(Dock().cancelButton, Qt::LeftButton);
    WaitForTree();
    EXPECT_FALSE(Dock().cancelButton->isVisible());
    // Fields read before the cancel, if any, then the one it stopped in.
    const QStringList rows = Rows();
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_TRUE(rows.back().endsWith(": cancelled")) << rows.back().toStdString();
    EXPECT_TRUE(Dock().message->text().endsWith(": cancelled")) << Dock().message->text().toStdString();
}

// The length is passed because the data holds zero bytes, at the first of which a plain C string
// would end: 8 bytes of signature, 4 zeros, 4 letters and 4 closing bytes make 20.
const QByteArray kPng("\x89PNG\r\n\x1a\n\0\0\0\0IEND\xae\x42\x60\x82", 20);

TEST_F(StructureDockTest, AFileIsMatchedByItsBytesAndTheDescriptionChosenIsRemembered)
{
    // The .bin extension says nothing of the format, so the match has to come from the content.
    Open(kPng, "picture.bin");
    WaitForTree();
    EXPECT_EQ(
        Described(), "Description: PNG image, matched to this file. The Structure menu chooses another.");
    EXPECT_EQ(Rows(), (QStringList{ "signature bytes 89 50 4E 47 0D 0A 1A 0A", "chunks chunk[] " }));

    // A description chosen by command replaces the matched one even though the data does not fit
    // it, and the label no longer speaks of a match.
    App().MainFrame()->RouteCommand(ID_STRUCTURE_ZIP);
    WaitForTree();
    EXPECT_EQ(Described(), "Description: ZIP archive");
    EXPECT_TRUE(Dock().message->text().startsWith("The data does not fit the description:"));

    // The next time the file opens, the choice is taken, not a match.
    session->End();
    // Read while the old session object still exists, since it supplies the path and Open destroys
    // it. The text then becomes the profile of the next session.
    QFile profile(session->ProfilePath());
    ASSERT_TRUE(profile.open(QIODevice::ReadOnly));
    Open(kPng, "picture.bin", QString::fromUtf8(profile.readAll()));
    WaitForTree();
    EXPECT_EQ(Dock().DescriptionKey(), ":/structures/zip.ksy");
    QMenu* structure = App().MainFrame()->MenuPopups()[3];
    // Preparing the menu refreshes the check marks compared below.
    App().MainFrame()->PrepareMenu(structure);
    EXPECT_TRUE(App().MainFrame()->CommandAction(ID_STRUCTURE_ZIP)->isChecked());
    EXPECT_FALSE(App().MainFrame()->CommandAction(ID_STRUCTURE_PNG)->isChecked());

    // With no description there is no model either, so Model() is null from here on and must not
    // be dereferenced.
    App().MainFrame()->RouteCommand(ID_STRUCTURE_NONE);
    EXPECT_EQ(Dock().Model(), nullptr);
    EXPECT_EQ(Described(), "");
    EXPECT_EQ(
        Dock().message->text(), "Open a description of the format to see the structure of the document.");
}

TEST_F(StructureDockTest, DescriptionsInTheUsersFolderAreMatchedAndImportFromThere)
{
    // Lies outside the test's own temporary directory, so the test removes it itself further down.
    const QDir folder(qEnvironmentVariable("XDG_DATA_HOME") + "/tavix/descriptions");
    ASSERT_TRUE(folder.mkpath("common"));
    const auto write = [&](const QString& name, const QByteArray& text) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    // Both files are written before Open, because descriptions are matched as the document opens.
    // The import path /common/word leads to common/word.ksy in this folder.
    write("common/word.ksy", "meta: {id: word, endian: be}\nseq:\n  - {id: v, type: u2}\n");
    write("mine.ksy",
        "meta: {id: mine, title: My records, file-extension: rec, imports: [/common/word]}\n"
        "seq:\n  - {id: w, type: word}\n");
    Open(QByteArray("\x01\x02", 2), "a.rec");
    WaitForTree();
    QDir(folder.filePath("..")).removeRecursively();
    EXPECT_EQ(
        Described(), "Description: My records, matched to this file. The Structure menu chooses another.");
    // Big endian, as the imported type says: 1 * 256 + 2 = 258.
    EXPECT_EQ(Rows(Dock().Model()->index(0, 0)), (QStringList{ "v u2 258" }));

    // A file that fits no description has none.
    Open(QByteArray("\x01\x02", 2), "b.dat");
    EXPECT_EQ(Dock().Model(), nullptr);
    EXPECT_EQ(Described(), "");
}
TEST_F(StructureDockTest, TheFieldsReadAreTintedWhileTheDockIsShown)
{
    Open(kPng);
    WaitForTree();
    // Gives the background colour of `count` bytes from `begin`, with 0 for a byte that has none.
    const auto painted = [&](std::int64_t begin, std::int32_t count) {
        std::vector<HighlightCell> cells;
        doc->Highlights().Resolve(begin, count, cells);
        std::vector<ColorRef> out;
        for (const HighlightCell& c : cells)
            out.push_back(c.back.value_or(0));
        return out;
    };
    const ColorRef field = App().settings.fieldColor, other = App().settings.otherFieldColor;
    // The signature covers offsets 0 to 7 and the chunks start at 8, so these four bytes straddle
    // the border between the two colours.
    EXPECT_EQ(painted(6, 4), (std::vector<ColorRef>{ field, field, other, other }));
    // The rows below a field, once read, are drawn over it.
    Rows(Dock().Model()->index(1, 0));
    EXPECT_EQ(painted(8, 1), (std::vector<ColorRef>{ Dock().Tints().ColorOf(1, 0) }));
    // Keeps the check above meaningful: were the two colours equal, it would pass without the
    // inner row being drawn.
    EXPECT_NE(Dock().Tints().ColorOf(1, 0), other);

    // The same command that Open used to show the dock now hides it, and the tints go with it.
    App().MainFrame()->RouteCommand(ID_VIEW_STRUCTURE);
    EXPECT_EQ(painted(6, 4), (std::vector<ColorRef>(4, 0)));
}
TEST_F(StructureDockTest, TheCaretIsFollowedToTheInnermostFieldAndLargeArraysAreInGroups)
{
    // Little endian, C4 09 is 0x09C4 = 2500. The items begin at offset 4, after two fields of two
    // bytes.
    QByteArray bytes("\x34\x12\xC4\x09", 4); // 2500 items
    bytes.append(2500, '\x07');
    Open(bytes);
    Describe("meta: {id: demo, endian: le}\nseq:\n  - {id: magic, type: u2}\n  - {id: count, type: u2}\n"
             "  - {id: items, type: u1, repeat: expr, repeat-expr: count}\n");
    // The name of the current row and those above it.
    const auto current = [] {
        QStringList names;
        for (QModelIndex i = Dock().tree->currentIndex(); i.isValid(); i = i.parent())
            names.prepend(i.data().toString());
        return names.join('/');
    };
    view->ShowCaretAt(4 + 1500);
    // Waited for and not compared at once, since the rows on the way down to the element may still
    // have to be read.
    EXPECT_TRUE(QTest::qWaitFor([&] { return current() == "items/[1000 .. 1999]/[1500]"; }))
        << current().toStdString();
    // Groups hold 1000 elements and the last takes the rest, so 2500 make three, ending with 2000
    // to 2499.
    EXPECT_EQ(Rows(Dock().Model()->index(2, 0)),
        (QStringList{ "[0 .. 999] u1[] ", "[1000 .. 1999] u1[] ", "[2000 .. 2499] u1[] " }));
    const QModelIndex element = Dock().tree->currentIndex();
    // Element 1500 lies at 4 + 1500 = 1504, which is 0x5e0.
    EXPECT_EQ(element.siblingAtColumn(StructureModel::Offset).data().toString(), "0x5e0");
    // Offset 2 is the first byte of count, so the current row has to leave the array's groups for
    // a top-level field.
    view->ShowCaretAt(2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return current() == "count"; })) << current().toStdString();
}
TEST_F(StructureDockTest, AValueTypedInTheTreeIsWrittenAsOneStepWithTheInspectorsRefusals)
{
    Open(QByteArray("\x34\x12\x03\x0A\x0B\x0C", 6));
    Describe(kDescription);
    // Typed into the tree's editor of the row's value and committed, as Enter does.
    const auto enter = [this](int row, const QString& text, const QModelIndex& parent = {}) {
        QTreeView& tree = *Dock().tree;
        const QModelIndex value = Dock().Model()->index(row, StructureModel::Value, parent);
        tree.setCurrentIndex(value);
        tree.edit(value);
        auto* editor = qobject_cast<QLineEdit*>(tree.indexWidget(value));
        ASSERT_NE(editor, nullptr);
        editor->setText(text);
        emit tree.itemDelegate()->commitData(editor);
        emit tree.itemDelegate()->closeEditor(editor);
        WaitForTree();
    };
    EXPECT_FALSE(Dock().Model()->flags(Dock().Model()->index(2, StructureModel::Value)) & Qt::ItemIsEditable);
    enter(0, "0x0201");
    // The write above led to a new parse, so the elements are read again before one of them is
    // addressed.
    Rows(Dock().Model()->index(2, 0));
    // The byte already holds 11, yet the write counts as a step: the first undo leaves magic at
    // 513 and the second brings back the unmodified document.
    enter(1, "11", Dock().Model()->index(2, 0)); // an element of a number array
    EXPECT_EQ(DocBytes(*doc), (std::vector<std::uint8_t>{ 1, 2, 3, 10, 11, 12 }));
    App().MainFrame()->RouteCommand(ID_EDIT_UNDO);
    WaitForTree();
    EXPECT_EQ(Rows().at(0), "magic u2 513");
    App().MainFrame()->RouteCommand(ID_EDIT_UNDO);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(responder.messages.empty());

    WaitForTree();
    // count is one unsigned byte, so 300 is out of range; the value is refused with a message and
    // not cut down to fit.
    enter(1, "300");
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(responder.messages.back().text, "count: \"300\" is not an integer from 0 to 255.");
    EXPECT_EQ(responder.messages.back().icon, MsgIcon::Warning);
    // Typed while the document is parsed again after a change, a value is
    // not written by the offsets of the tree shown.
    const std::uint8_t same = 0x34;
    // The byte keeps its value, but the overwrite is still a change and starts a parse. No wait
    // may stand between it and the entry below, or the refusal would not come up.
    ASSERT_TRUE(doc->Overwrite(0, &same, 1, view));
    ASSERT_TRUE(Dock().Parsing());
    enter(1, "1");
    EXPECT_EQ(responder.messages.back().text,
        "The document is being parsed again after a change. Type the value again once the tree shows it.");
    // The parse ended within the last entry, so the read-only refusal is the one met here.
    App().MainFrame()->RouteCommand(ID_READ_ONLY_MODE);
    enter(1, "1");
    EXPECT_EQ(responder.messages.back().text, "Can't change file because read-only mode is engaged!");
    EXPECT_EQ(DocBytes(*doc), (std::vector<std::uint8_t>{ 0x34, 0x12, 3, 10, 11, 12 }));
}
} // namespace
} // namespace tavix
