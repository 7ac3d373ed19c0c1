/*
 * Runs the Statistics command through the view and checks the dialog it opens: the label texts,
 * the CSV put on the clipboard, and the histogram chart under mouse and keyboard. The responder
 * stands in for the user, so the checks on a dialog sit in a lambda that must be queued before
 * OnCmdMsg runs the command. The first test goes from a selection to the whole document; the
 * second uses a document whose bytes cannot be read.
 */
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

#include "CommandFixture.h"
#include "MemoryFile.h"
#include "ViewTestAccess.h"
#include "commands/HistogramChart.h"
#include "commands/StatisticsDlg.h"
#include "core/commands/ByteHistogram.h"
#include "core/res/CommandIds.h"
#include "platform/Clipboard.h"

namespace tavix {
namespace {
class StatisticsTest : public CommandFixture { };

TEST_F(StatisticsTest, BoxShowsTheSelectionsCountsEntropyAndExtremes)
{
    SetData("xxaabbbcxx");
    // Both ends belong to the range: 2 to 7 takes the six bytes a a b b b c and leaves out the x
    // on either side.
    view.SelectRange(2, 7);
    responder.AnswerDialog([](QDialog& d) {
        auto& dialog = dynamic_cast<CStatisticsDlg&>(d);
        EXPECT_EQ(dialog.windowTitle(), "Statistics");
        EXPECT_EQ(dialog.findChildren<QLabel*>()[0]->text(), "The selection, offsets 0x2 to 0x7: 6 bytes");
        // a a b b b c: -(2/6 log 2/6 + 3/6 log 3/6 + 1/6 log 1/6)
        EXPECT_EQ(dialog.entropy->text(), "Entropy: 1.4591 bits per byte");
        // Values that do not occur count too; of the many with a count of zero the lowest, 0x00,
        // is named.
        EXPECT_EQ(dialog.extremes->text(), "Most frequent: 0x62, 3 times\nLeast frequent: 0x00, 0 times");
        dialog.copyCsv->click();
        const QString csv = QGuiApplication::clipboard()->text();
        EXPECT_TRUE(csv.startsWith("value,hex,count,percent\n0,00,0,0.0000\n")) << csv.left(60).toStdString();
        EXPECT_TRUE(csv.contains("\n98,62,3,50.0000\n"));
        // One header line and 256 value rows, each ended by a newline.
        EXPECT_EQ(csv.count('\n'), 257);
        // Hovering over a bar tells its value and count, on either scale.
        HistogramChart& chart = *dialog.chart;
        // With a one-pixel edge on each side, 512 pixels remain for 256 bars, two for each. Bar
        // 0x62 thus starts at 1 + 98 * 2 = 197, while x = 0 falls on the edge and has no value.
        chart.resize(512 + 2, 100);
        const int x = 1 + 0x62 * 2;
        EXPECT_EQ(chart.ValueAt(x), 0x62);
        EXPECT_EQ(chart.ValueAt(0), -1);
        dialog.logScale->setChecked(true);
        EXPECT_TRUE(chart.LogScale());
        QHelpEvent help(QEvent::ToolTip, QPoint(x, 50), chart.mapToGlobal(QPoint(x, 50)));
        QCoreApplication::sendEvent(&chart, &help);
        EXPECT_EQ(QToolTip::text(), "0x62 (98): 3 times");
        // From the keyboard: the current bar is told as the chart's description.
        QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(&chart, &focus);
        EXPECT_EQ(chart.Current(), 0);
        struct Key {
            int key;
            int bar;
        };
        // The keys act on one chart in this order, each from the bar the last one left; a move
        // past either end stops at bar 0 or 255.
        for (const Key k : { Key{ Qt::Key_Left, 0 }, Key{ Qt::Key_PageDown, 16 }, Key{ Qt::Key_Right, 17 },
                 Key{ Qt::Key_End, 255 }, Key{ Qt::Key_PageDown, 255 }, Key{ Qt::Key_Home, 0 } }) {
            QTest::keyClick(&chart, static_cast<Qt::Key>(k.key));
            EXPECT_EQ(chart.Current(), k.bar) << k.key;
        }
        chart.SetCurrent(0x62);
        EXPECT_EQ(chart.accessibleDescription(), "0x62 (98): 3 times");
        QTest::mouseClick(&chart, Qt::LeftButton, {}, QPoint(1 + 0x61 * 2, 50));
        EXPECT_EQ(chart.accessibleDescription(), "0x61 (97): 2 times");
        return static_cast<int>(QDialog::Rejected);
    });
    view.OnCmdMsg(ID_STATISTICS);
    EXPECT_EQ(responder.dialogTitles, QStringList{ "Statistics" });

    // Without an active selection the command counts all ten bytes, so the two x at each end make
    // 0x78 the most frequent.
    ViewTestAccess::State(view).selection.selectionActive = false;
    responder.AnswerDialog([](QDialog& d) {
        auto& dialog = dynamic_cast<CStatisticsDlg&>(d);
        EXPECT_EQ(dialog.findChildren<QLabel*>()[0]->text(), "The whole document: 10 bytes");
        EXPECT_EQ(dialog.extremes->text(), "Most frequent: 0x78, 4 times\nLeast frequent: 0x00, 0 times");
        return static_cast<int>(QDialog::Rejected);
    });
    view.OnCmdMsg(ID_STATISTICS);
    EXPECT_EQ(Data(), "xxaabbbcxx");
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(StatisticsTest, BytesThatCannotBeReadGiveAMessage)
{
    SetCutFile();
    view.OnCmdMsg(ID_STATISTICS);
    ASSERT_FALSE(responder.messages.empty());
    EXPECT_EQ(responder.messages[0].text, LoadString(IDS_STATISTICS_NOT_READ));
    EXPECT_EQ(responder.messages[0].icon, MsgIcon::Error);
    EXPECT_TRUE(responder.dialogTitles.isEmpty());
}
} // namespace
} // namespace tavix
