#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "AppSession.h"
#include "ScriptedResponder.h"
#include "app/BynexApp.h"
#include "app/DocTemplate.h"
#include "app/MainFrame.h"
#include "compare/CompareSession.h"
#include "compare/CompareWindow.h"
#include "core/res/CommandIds.h"
#include "doc/BynexDoc.h"
#include "view/BynexView.h"

namespace tavix {
namespace {
class CompareWindowTest : public ::testing::Test {
protected:
    CBynexDoc* Open(const QString& name, const QByteArray& bytes)
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        return App().OpenDocumentFile(file.fileName());
    }
    static bool Finished(const CompareWindow& window)
    {
        return QTest::qWaitFor([&] { return !window.Session().Running(); });
    }
    static std::vector<Difference> All(const CompareWindow& window)
    {
        std::vector<Difference> all;
        for (std::int64_t k = 0; k < window.Session().List().Count(); ++k)
            all.push_back(window.Session().List().At(k));
        return all;
    }

    AppSession session;
    ScriptedResponder responder;
    QTemporaryDir dir;
};

TEST_F(CompareWindowTest, StepsColoursCopiesAcrossAndFollowsEdits)
{
    QByteArray a(4000, 'a'), b = a;
    b[100] = 'x';
    b[3000] = 'y';
    b[3001] = 'z';
    CBynexDoc* docA = Open("a.bin", a);
    CBynexDoc* docB = Open("b.bin", b);
    CompareWindow window(docA, docB);
    ASSERT_TRUE(Finished(window));
    EXPECT_EQ(All(window), (std::vector<Difference>{ { 100, 1, 100, 1 }, { 3000, 2, 3000, 2 } }));
    // The first one is shown as soon as it is found.
    EXPECT_EQ(window.Current(), 0);
    EXPECT_EQ(window.StatusText(), "Difference 1 of 2");
    EXPECT_EQ(window.View(false)->State().selection.selStart, 100);

    // The differing bytes take the compare's colour in both documents.
    std::vector<HighlightCell> cells;
    docB->Highlights().Resolve(99, 3, cells);
    EXPECT_FALSE(cells[0].back);
    EXPECT_EQ(cells[1].back, App().settings.compareChangedColor);

    window.Step(true);
    EXPECT_EQ(window.StatusText(), "Difference 2 of 2");
    window.Step(true); // none after the last
    EXPECT_EQ(window.Current(), 1);
    window.Step(false);
    EXPECT_EQ(window.StatusText(), "Difference 1 of 2");
    window.Step(true);
    EXPECT_EQ(window.View(true)->State().selection.selStart, 3000);
    EXPECT_EQ(window.View(true)->State().selection.selEnd, 3001);

    // Not into a read-only document: the view says why.
    docB->SetReadOnly(true);
    window.CopyAcross(true);
    EXPECT_FALSE(docB->IsModified());
    docB->SetReadOnly(false);
    // A's bytes over B's: one step of B's history, and the compare follows.
    window.CopyAcross(true);
    ASSERT_TRUE(Finished(window));
    EXPECT_EQ(All(window), (std::vector<Difference>{ { 100, 1, 100, 1 } }));
    // The editor's keys work in the compare window's views: Ctrl+Z undoes it.
    window.show();
    window.View(true)->setFocus();
    QTest::keyClick(window.View(true), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(Finished(window));
    EXPECT_FALSE(docB->IsModified());
    EXPECT_EQ(All(window).size(), 2u);
    // F6 and Shift+F6 step from the difference shown.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.Show(0);
    QTest::keyClick(window.View(true), Qt::Key_F6);
    EXPECT_EQ(window.StatusText(), "Difference 2 of 2");
    QTest::keyClick(window.View(true), Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(window.StatusText(), "Difference 1 of 2");

    const QString exported = dir.filePath("differences.txt");
    ASSERT_TRUE(window.Export(exported));
    QFile text(exported);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_EQ(text.readAll(), "64 1\nBB8 2\n");
}

// An edit past where a compare had got to compares again from there, not
// from the edit: here the compare is cancelled before it reported anything.
TEST_F(CompareWindowTest, AnEditAheadOfTheCompareLosesNothing)
{
    QByteArray a(8 << 20, 'a'), b = a;
    b[1024] = 'x';
    b[7 << 20] = 'y';
    CompareWindow window(Open("a.bin", a), Open("b.bin", b));
    window.Session().Cancel();
    EXPECT_EQ(window.Session().List().Count(), 0);
    const std::uint8_t same = 'a';
    window.Session().Document(true)->Replace(6 << 20, 1, &same, 1);
    ASSERT_TRUE(Finished(window));
    EXPECT_EQ(All(window), (std::vector<Difference>{ { 1024, 1, 1024, 1 }, { 7 << 20, 1, 7 << 20, 1 } }));
}

// After a byte-for-byte compare ended, an overwrite is compared again
// around itself at once, the differences it touches joined or parted.
TEST_F(CompareWindowTest, AnOverwriteIsComparedAgainAroundItself)
{
    QByteArray a(4000, 'a'), b = a;
    b[100] = b[102] = 'x';
    b[2000] = 'y';
    CompareWindow window(Open("a.bin", a), Open("b.bin", b + "tail"));
    ASSERT_TRUE(Finished(window));
    const Difference tail{ 4000, 0, 4000, 4 };
    struct Case {
        std::int64_t pos;
        std::string bytes;
        std::vector<Difference> expected;
    };
    const std::vector<Case> cases = {
        { 101, "x", { { 100, 3, 100, 3 }, { 2000, 1, 2000, 1 }, tail } },
        { 101, "a", { { 100, 1, 100, 1 }, { 102, 1, 102, 1 }, { 2000, 1, 2000, 1 }, tail } },
        { 2000, "aa", { { 100, 1, 100, 1 }, { 102, 1, 102, 1 }, tail } },
        { 3998, "zzz", { { 100, 1, 100, 1 }, { 102, 1, 102, 1 }, { 3998, 2, 3998, 2 }, tail } },
        { 0, "b", { { 0, 1, 0, 1 }, { 100, 1, 100, 1 }, { 102, 1, 102, 1 }, { 3998, 2, 3998, 2 }, tail } },
    };
    for (const Case& c : cases) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(c.bytes.data());
        window.Session().Document(true)->Replace(c.pos, c.bytes.size(), bytes, c.bytes.size());
        EXPECT_FALSE(window.Session().Running()) << c.pos;
        EXPECT_EQ(All(window), c.expected) << c.pos;
    }
}

TEST_F(CompareWindowTest, AlignedModeLinesUpAnInsertedBlock)
{
    QByteArray a(20000, '\0');
    for (int i = 0; i < a.size(); ++i)
        a[i] = static_cast<char>(i * 7 % 251);
    QByteArray b = a;
    b.insert(5000, QByteArray(300, 'Q'));
    CompareWindow window(Open("a.bin", a), Open("b.bin", b));
    window.show();
    window.findChild<QComboBox*>("mode")->setCurrentIndex(1);
    ASSERT_TRUE(Finished(window));
    ASSERT_EQ(All(window).size(), 1u);
    EXPECT_EQ(All(window)[0].lengthA, 0);
    EXPECT_EQ(All(window)[0].lengthB, 300);
    // Scrolled to the end of A, B shows the bytes lined up with it.
    window.View(false)->ScrollToLine(1000);
    EXPECT_GT(window.View(true)->State().layout.topLine, window.View(false)->State().layout.topLine);
}

TEST_F(CompareWindowTest, TheCommandComparesWithAnotherOpenDocumentOrItself)
{
    CBynexDoc* docA = Open("a.bin", "same");
    Open("b.bin", "same");
    responder.AnswerDialog([](QDialog& d) {
        static_cast<QInputDialog&>(d).setTextValue("b.bin");
        return static_cast<int>(QDialog::Accepted);
    });
    docA->Views()[0]->OnCmdMsg(ID_FILE_COMPARE);
    CompareWindow* window = App().MainFrame()->findChild<CompareWindow*>();
    ASSERT_TRUE(window);
    ASSERT_TRUE(Finished(*window));
    EXPECT_EQ(window->StatusText(), "Files are identical");
    delete window;

    // Two documents of one name are listed by their paths.
    ASSERT_TRUE(QDir(dir.path()).mkdir("other"));
    CBynexDoc* otherB = Open("other/b.bin", "diff");
    responder.AnswerDialog([&](QDialog& d) {
        auto& chooser = static_cast<QInputDialog&>(d);
        EXPECT_TRUE(chooser.comboBoxItems().contains(otherB->GetPathName()));
        chooser.setTextValue(otherB->GetPathName());
        return static_cast<int>(QDialog::Accepted);
    });
    docA->Views()[0]->OnCmdMsg(ID_FILE_COMPARE);
    window = App().MainFrame()->findChild<CompareWindow*>();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->Session().Document(true), otherB);
    delete window;

    QPointer<CompareWindow> self = new CompareWindow(docA, docA);
    ASSERT_TRUE(Finished(*self));
    EXPECT_EQ(self->StatusText(), "Files are identical");
    // Closing the document takes the window with it.
    App().DocTemplate().CloseAllDocuments();
    EXPECT_TRUE(self.isNull());
}
} // namespace
} // namespace tavix
