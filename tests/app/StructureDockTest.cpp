#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include "AppSession.h"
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
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    void Open(const QByteArray& bytes)
    {
        session = std::make_unique<AppSession>(QStringList{ Write("data.bin", bytes) });
        ASSERT_TRUE(session->started);
        App().MainFrame()->RouteCommand(ID_VIEW_STRUCTURE);
        doc = App().DocTemplate().Documents().front();
        view = doc->Views().front();
    }
    // Opens the description `text` from the dock, as a user does.
    void Describe(const QByteArray& text)
    {
        responder.AnswerFileName(Write("demo.ksy", text));
        QTest::mouseClick(Dock().openButton, Qt::LeftButton);
        WaitForTree();
    }
    void WaitForTree()
    {
        ASSERT_TRUE(QTest::qWaitFor([] { return !Dock().Parsing(); }));
    }
    // "name type value" of the rows below `parent`.
    QStringList Rows(const QModelIndex& parent = {}) const
    {
        StructureModel& m = *Dock().Model();
        while (m.canFetchMore(parent))
            m.fetchMore(parent);
        QStringList out;
        for (int r = 0; r < m.rowCount(parent); ++r)
            out << m.index(r, StructureModel::Name, parent).data().toString() + " "
                    + m.index(r, StructureModel::Type, parent).data().toString() + " "
                    + m.index(r, StructureModel::Value, parent).data().toString();
        return out;
    }
    void Click(const QModelIndex& index)
    {
        QTreeView& tree = *Dock().tree;
        tree.scrollTo(index);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(index).center());
    }

    QTemporaryDir dir;
    ScriptedResponder responder;
    std::unique_ptr<AppSession> session;
    CBynexDoc* doc = nullptr;
    CBynexView* view = nullptr;
};

TEST(StructureFrame, ShownAndHiddenFromTheViewMenuAndRemembered)
{
    AppSession session;
    EXPECT_TRUE(Dock().isHidden()); // hidden at the first start
    App().MainFrame()->RouteCommand(ID_VIEW_STRUCTURE);
    App().MainFrame()->PrepareMenu(App().MainFrame()->MenuPopups()[1]);
    EXPECT_TRUE(Dock().isVisible());
    EXPECT_TRUE(App().MainFrame()->CommandAction(ID_VIEW_STRUCTURE)->isChecked());
    session.End();
    EXPECT_EQ(
        QSettings(session.ProfilePath(), QSettings::IniFormat).value("Settings/Show Structure").toInt(), 1);
}

TEST_F(StructureDockTest, ShowsTheFieldsAndSelectsTheBytesOfARowClicked)
{
    Open(QByteArray("\x34\x12\x03\x0A\x0B\x0C", 6));
    Describe(kDescription);
    ASSERT_EQ(responder.fileRequests.size(), 1u);
    EXPECT_EQ(Rows(), (QStringList{ "magic u2 4660", "count u1 3", "items u1[] " }));
    const QModelIndex items = Dock().Model()->index(2, 0);
    EXPECT_EQ(Rows(items), (QStringList{ "[0] an integer 10", "[1] an integer 11", "[2] an integer 12" }));
    EXPECT_EQ(Dock().Model()->index(2, StructureModel::Offset).data().toString(), "0x3");
    EXPECT_EQ(Dock().Model()->index(2, StructureModel::Size).data().toString(), "3");
    EXPECT_EQ(Dock().message->text(), "");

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
    const std::uint8_t two = 2;
    ASSERT_TRUE(doc->Overwrite(2, &two, 1, view));
    EXPECT_TRUE(Dock().Parsing());
    WaitForTree();
    EXPECT_EQ(Rows(), (QStringList{ "magic u2 4660", "count u1 2", "items u1[] " }));
    EXPECT_EQ(Rows(Dock().Model()->index(2, 0)), (QStringList{ "[0] an integer 10", "[1] an integer 11" }));

    // More items than bytes: the fields before the fault stay, with it.
    const std::uint8_t many = 9;
    ASSERT_TRUE(doc->Overwrite(2, &many, 1, view));
    WaitForTree();
    EXPECT_EQ(Rows().mid(0, 2), (QStringList{ "magic u2 4660", "count u1 9" }));
    EXPECT_TRUE(Dock().message->text().startsWith("The data does not fit the description:"))
        << Dock().message->text().toStdString();

    Describe("meta: {id: demo}\nseq:\n  - {id: a, type: nosuchtype}\n");
    EXPECT_TRUE(Dock().message->text().startsWith("The description could not be read:"))
        << Dock().message->text().toStdString();
    EXPECT_EQ(Dock().Model(), nullptr);
}
} // namespace
} // namespace tavix
