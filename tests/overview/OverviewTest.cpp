#include <QAction>
#include <QFile>
#include <QHelpEvent>
#include <QMdiArea>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <random>

#include "AppSession.h"
#include "DocBytes.h"
#include "MemoryFile.h"
#include "ScriptedResponder.h"
#include "SettingsFixture.h"
#include "ViewTestAccess.h"
#include "app/BynexApp.h"
#include "app/DocTemplate.h"
#include "app/MainFrame.h"
#include "app/ViewCommands.h"
#include "core/overview/SliceCounts.h"
#include "core/overview/SliceScan.h"
#include "core/overview/StripMapping.h"
#include "core/res/CommandIds.h"
#include "doc/BynexDoc.h"
#include "overview/OverviewHits.h"
#include "overview/OverviewModel.h"
#include "overview/OverviewStrip.h"
#include "platform/FindReplaceDialog.h"
#include "search/FindController.h"
#include "view/BynexView.h"

namespace tavix {
namespace {
// Zeros, text and random bytes, in stretches of `stretch` bytes.
std::vector<std::uint8_t> Landscape(std::size_t stretch)
{
    std::vector<std::uint8_t> bytes(stretch, 0);
    const std::string line = "some text on a line\n";
    for (std::size_t i = 0; i < stretch; ++i)
        bytes.push_back(static_cast<std::uint8_t>(line[i % line.size()]));
    std::mt19937 random(5);
    for (std::size_t i = 0; i < stretch; ++i)
        bytes.push_back(static_cast<std::uint8_t>(random()));
    return bytes;
}

// The exact summaries of the document's present bytes, counted here.
std::vector<SliceSummary> Expected(const CBynexDoc& doc)
{
    const SliceLayout layout = SliceLayoutFor(doc.Size());
    std::vector<SliceSummary> slices(static_cast<std::size_t>(layout.count));
    const std::atomic<bool> cancel{ false };
    EXPECT_TRUE(ScanSlices(doc.Data(), layout, 0, layout.count, true, cancel,
        [&](std::int64_t i, const SliceSummary& s) { slices[static_cast<std::size_t>(i)] = s; }));
    return slices;
}

class OverviewTest : public SettingsFixture {
protected:
    OverviewTest()
        : SettingsFixture(16, 6)
    {
    }
    CBynexDoc doc;
    CBynexView view{ &doc, settings, ViewCommandMaps() };
};

TEST_F(OverviewTest, CountsInTheBackgroundAndAgainAroundEdits)
{
    ASSERT_TRUE(SetDocBytes(doc, Landscape(300000)));
    OverviewModel* model = OverviewModel::Of(&doc);
    EXPECT_EQ(OverviewModel::Of(&doc), model); // one per document
    EXPECT_EQ(model->Layout(), SliceLayoutFor(900000));
    QTRY_VERIFY_WITH_TIMEOUT(model->Exact(), 20000);
    EXPECT_EQ(model->Slices(), Expected(doc));
    EXPECT_EQ(model->Slices().front().kind, SliceKind::Zeros);
    EXPECT_EQ(model->Slices()[model->Slices().size() / 2].kind, SliceKind::Text);
    EXPECT_EQ(model->Slices().back().kind, SliceKind::HighEntropy);

    // Overwritten bytes: the slices around them are counted again.
    const std::vector<std::uint8_t> text(5000, 'q');
    ASSERT_TRUE(doc.Overwrite(1000, text.data(), 5000));
    EXPECT_FALSE(model->Exact());
    QTRY_VERIFY_WITH_TIMEOUT(model->Exact(), 20000);
    EXPECT_EQ(model->Slices(), Expected(doc));
    // Inserted and removed bytes move the slices after them; a series of
    // changes is counted once they pause.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(doc.Replace(200000 + i * 1000, 100, text.data(), 3000));
    ASSERT_TRUE(doc.Replace(0, 250000, nullptr, 0));
    QTRY_VERIFY_WITH_TIMEOUT(model->Exact(), 20000);
    EXPECT_EQ(model->Layout(), SliceLayoutFor(doc.Size()));
    EXPECT_EQ(model->Slices(), Expected(doc));
    // A document that grows past the slices' limit gets larger slices.
    const std::vector<std::uint8_t> more(2 << 20, 0x5A);
    ASSERT_TRUE(doc.Replace(doc.Size(), 0, more.data(), static_cast<std::int64_t>(more.size())));
    QTRY_VERIFY_WITH_TIMEOUT(model->Exact(), 20000);
    EXPECT_GT(model->Layout().sliceSize, kMinSliceSize);
    EXPECT_EQ(model->Slices(), Expected(doc));
    // Emptied, the strip has no slices.
    ASSERT_TRUE(doc.Replace(0, doc.Size(), nullptr, 0));
    QTRY_VERIFY_WITH_TIMEOUT(model->Exact(), 20000);
    EXPECT_TRUE(model->Slices().empty());
}

TEST_F(OverviewTest, ALargeDocumentIsCountedAgainFromItsKeptCounts)
{
    // 40 MiB: slices of 16 KiB, whose counts are kept.
    std::vector<std::uint8_t> bytes = Landscape(14 << 20);
    ASSERT_TRUE(SetDocBytes(doc, bytes));
    OverviewModel* model = OverviewModel::Of(&doc);
    ASSERT_TRUE(KeepsCounts(model->Layout()));
    QTRY_VERIFY_WITH_TIMEOUT(model->Exact(), 30000);
    EXPECT_EQ(model->Slices(), Expected(doc));
    // Changes that move the bytes after them, and one in place, counted
    // from the kept counts each time the changes pause, or while they go on.
    std::mt19937 random(9);
    for (int round = 0; round < 6; ++round) {
        for (int i = 0; i < 3; ++i) {
            const auto pos = static_cast<std::int64_t>(random() % static_cast<unsigned>(doc.Size()));
            const std::vector<std::uint8_t> text(random() % 30000, static_cast<std::uint8_t>('A' + round));
            const std::int64_t removed = (round + i) % 3 == 0 ? static_cast<std::int64_t>(text.size()) : 700;
            ASSERT_TRUE(doc.Replace(pos, std::min(removed, doc.Size() - pos), text.data(),
                static_cast<std::int64_t>(text.size())));
        }
        if (round % 2 == 0) {
            QTRY_VERIFY_WITH_TIMEOUT(model->Exact(), 30000);
            EXPECT_EQ(model->Slices(), Expected(doc)) << round;
        }
    }
    QTRY_VERIFY_WITH_TIMEOUT(model->Exact(), 30000);
    EXPECT_EQ(model->Slices(), Expected(doc));
}

TEST_F(OverviewTest, ADocumentClosedMidwayCancelsItsPass)
{
    // A pass over 64 MiB is still running when the document goes.
    auto* other = new CBynexDoc;
    ASSERT_TRUE(SetDocBytes(*other, std::vector<std::uint8_t>(64 << 20, 7)));
    OverviewModel* model = OverviewModel::Of(other);
    QTRY_VERIFY_WITH_TIMEOUT(model->Filled(), 20000);
    delete other;
    // Whatever the pass still delivers goes nowhere.
    QTest::qWait(0);
}

TEST_F(OverviewTest, StripScrollsTheViewAndTellsTheSliceUnderTheMouse)
{
    ASSERT_TRUE(SetDocBytes(doc, Landscape(300000)));
    auto* strip = new OverviewStrip(&view);
    view.resize(800, 600);
    view.SetSideStrip(strip);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const QScrollBar& bar = ViewTestAccess::VScrollBar(view);
    EXPECT_EQ(strip->width(), OverviewStrip::kWidth);
    EXPECT_EQ(strip->geometry().right() + 1, bar.geometry().left());
    EXPECT_EQ(view.State().layout.clientWidth, 800 - bar.width() - OverviewStrip::kWidth);

    // A click in the middle brings the middle of the document into the view.
    const std::int64_t caret = view.State().layout.caretOffset;
    QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(5, strip->height() / 2));
    const ViewState& s = view.State();
    // The view's middle line lies within a row's bytes of the document's middle.
    const std::int64_t shown = (s.layout.topLine + s.layout.visibleLines / 2) * 16;
    EXPECT_LE(std::abs(shown - doc.Size() / 2), doc.Size() / (strip->height() - 1) + 16) << shown;
    EXPECT_EQ(s.layout.caretOffset, caret);
    EXPECT_EQ(bar.value(), s.layout.vScrollPos);
    // Dragged past the bottom, the last page shows.
    QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(5, 10));
    QMouseEvent move(QEvent::MouseMove, QPointF(5, strip->height() + 50),
        strip->mapToGlobal(QPointF(5, strip->height() + 50)), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(strip, &move);
    QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(5, strip->height() - 1));
    EXPECT_EQ(s.layout.topLine, (doc.Size() / 16) - s.layout.visibleLines + 1);

    // The tooltip tells the offsets of the row and the entropy.
    OverviewModel* model = OverviewModel::Of(&doc);
    QTRY_VERIFY_WITH_TIMEOUT(model->Exact(), 20000);
    const QPoint bottom(5, strip->height() - 1);
    QHelpEvent help(QEvent::ToolTip, bottom, strip->mapToGlobal(bottom));
    QCoreApplication::sendEvent(strip, &help);
    const SliceLayout& layout = model->Layout();
    const RowSlices row = SlicesOfRow(layout, strip->height() - 1, strip->height());
    const QString tip = QToolTip::text();
    EXPECT_TRUE(
        tip.startsWith(QStringLiteral("Offsets 0x%1 to 0x%2\nHigh entropy (compressed or encrypted), ")
                           .arg(layout.Start(row.first), 0, 16)
                           .arg(doc.Size() - 1, 0, 16)))
        << tip.toStdString();
    EXPECT_TRUE(tip.endsWith(" bits per byte")) << tip.toStdString();
    // The row's top band is the high entropy colour, brighter than a text band.
    const QImage shot = strip->grab().toImage();
    const QColor high = shot.pixelColor(7, strip->height() - 4);
    const QColor text = shot.pixelColor(7, strip->height() / 2);
    EXPECT_GT(high.value(), text.value());
    EXPECT_NE(high.hue(), text.hue());

    // Taken away, the strip gives its room back.
    strip->hide();
    view.SetSideStrip(nullptr);
    EXPECT_EQ(view.State().layout.clientWidth, 800 - bar.width());
}

TEST(OverviewFrame, ShownAndHiddenFromTheViewMenuAndRemembered)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("data.bin");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(5000, 'a'));
    file.close();
    const auto strips = [] { return App().MainFrame()->MdiArea()->findChildren<OverviewStrip*>(); };
    {
        AppSession session({ path });
        EXPECT_TRUE(strips().isEmpty()); // hidden at the first start
        QAction* item = App().MainFrame()->CommandAction(ID_VIEW_OVERVIEW);
        App().MainFrame()->RouteCommand(ID_VIEW_OVERVIEW);
        App().MainFrame()->PrepareMenu(App().MainFrame()->MenuPopups()[2]);
        EXPECT_TRUE(item->isChecked());
        EXPECT_EQ(
            item->statusTip(), "Show or hide the map of the whole document beside each window's scroll bar");
        ASSERT_EQ(strips().size(), 1);
        EXPECT_TRUE(strips()[0]->isVisible());
        session.End();
        EXPECT_EQ(
            QSettings(session.ProfilePath(), QSettings::IniFormat).value("Settings/Show Overview").toInt(),
            1);
    }
    {
        AppSession session({ path }, "[Settings]\nShow%20Overview=1\n");
        ASSERT_EQ(strips().size(), 1);
        EXPECT_TRUE(strips()[0]->isVisible());
        App().MainFrame()->RouteCommand(ID_WINDOW_NEW);
        ASSERT_EQ(strips().size(), 2);
        App().MainFrame()->RouteCommand(ID_VIEW_OVERVIEW);
        for (OverviewStrip* strip : strips())
            EXPECT_TRUE(strip->isHidden());
        session.End();
        EXPECT_EQ(
            QSettings(session.ProfilePath(), QSettings::IniFormat).value("Settings/Show Overview").toInt(),
            0);
    }
}
TEST(OverviewFrame, StripMarksTheSlicesWithMatchesOfTheLastFind)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("data.bin");
    QByteArray bytes(512 * 64, '.');
    bytes.replace(100, 6, "needle");
    bytes.replace(512 * 40 + 7, 6, "needle");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    AppSession session({ path }, "[Settings]\nShow%20Overview=1\n");
    CBynexDoc* doc = App().DocTemplate().Documents().front();
    CBynexView* view = doc->Views().front();
    OverviewStrip* strip = view->findChild<OverviewStrip*>();
    ASSERT_TRUE(strip);
    const auto hitSlices = [strip] {
        std::vector<std::int64_t> at;
        for (std::size_t i = 0; i < strip->Hits().Hits().size(); ++i)
            if (strip->Hits().Hits()[i])
                at.push_back(static_cast<std::int64_t>(i));
        return at;
    };
    FindController::Of(*view).OnFindReplaceMessage({ FR_FINDNEXT | FR_DOWN | FR_MATCHCASE, "needle", {} });
    QTRY_VERIFY(!strip->Hits().Searching());
    EXPECT_EQ(hitSlices(), (std::vector<std::int64_t>{ 0, 40 }));
    // The tick of a hit shows beside the selection's bar.
    const int row = RowOfOffset(512 * 40, strip->height(), doc->Size());
    EXPECT_EQ(strip->grab().toImage().pixelColor(4, row), QColor(255, 200, 0));
    // A change of the bytes is searched again once it pauses.
    ASSERT_TRUE(doc->Overwrite(512 * 63, reinterpret_cast<const std::uint8_t*>("needle"), 6));
    QTRY_VERIFY(hitSlices() == (std::vector<std::int64_t>{ 0, 40, 63 }));
    ASSERT_TRUE(doc->Overwrite(512 * 40 + 9, reinterpret_cast<const std::uint8_t*>("x"), 1));
    QTRY_VERIFY(hitSlices() == (std::vector<std::int64_t>{ 0, 63 }));
    // Inserted bytes move the matches after them.
    const QByteArray dots(512, '.');
    ASSERT_TRUE(doc->Replace(0, 0, reinterpret_cast<const std::uint8_t*>(dots.constData()), 512));
    QTRY_VERIFY(hitSlices() == (std::vector<std::int64_t>{ 1, 64 }));
    // Another search marks its own matches.
    FindController::Of(*view).OnFindReplaceMessage(
        { FR_FINDNEXT | FR_DOWN | FR_MATCHCASE, "nothing like it", {} });
    QTRY_VERIFY(hitSlices().empty());
}
} // namespace
} // namespace tavix
