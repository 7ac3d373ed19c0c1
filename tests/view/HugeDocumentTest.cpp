#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "DialogButtons.h"
#include "ScriptedResponder.h"
#include "SettingsFixture.h"
#include "ViewTestAccess.h"
#include "ZeroDocument.h"
#include "app/BynexApp.h"
#include "app/ViewCommands.h"
#include "bookmarks/AddBookmarkDlg.h"
#include "bookmarks/BookmarkListDlg.h"
#include "commands/GoToDlg.h"
#include "core/app/CommandLine.h"
#include "core/res/CommandIds.h"
#include "core/view/ScrollMapping.h"
#include "platform/StatusWindow.h"
#include "view/BynexView.h"

namespace tavix {
// A view of a 16 GiB document, 8 bytes a line: 2^31 lines, more than the
// scroll bar's int range holds, and offsets of nine digits.
namespace {
constexpr std::int64_t k4G = std::int64_t{ 1 } << 32;
constexpr std::int64_t k256M = std::int64_t{ 1 } << 28;
constexpr std::int64_t kSize = std::int64_t{ 16 } << 30;

class HugeDocumentTest : public SettingsFixture {
protected:
    HugeDocumentTest()
        : SettingsFixture(8, 6)
    {
    }
    void SetUp() override
    {
        view.resize(600, 400);
        ASSERT_TRUE(SetZeroDocument(doc, kSize, { { 0, 'A' }, { k4G + 3, 'M' }, { kSize - 1, 'Z' } }));
    }

    // The text the view paints for line `line`, which must be on screen.
    std::string PaintedLine(std::int64_t line)
    {
        const LayoutState& l = view.State().layout;
        QImage image(l.clientWidth, l.clientHeight, QImage::Format_RGB32);
        QPainter p(&image);
        view.OnDraw(p, QRect(0, static_cast<int>(line - l.topLine) * l.lineHeight + 2, l.clientWidth, 1));
        return std::string(reinterpret_cast<const char*>(ViewTestAccess::LineBuffer(view).Data()),
            view.State().layout.lineLength);
    }
    std::string Status(int part) const
    {
        return ViewTestAccess::StatusBar(view).PartText(part).toStdString();
    }
    const LayoutState& L() const { return view.State().layout; }

    ScriptedResponder responder;
    CBynexDoc doc;
    CBynexView view{ &doc, settings, ViewCommandMaps() };
};

TEST_F(HugeDocumentTest, CtrlEndReachesTheLastByteAndPaintsItsOffset)
{
    // Nine digits: the column grows from six to eight, one blank before the pairs.
    EXPECT_EQ(view.OffsetLength(), 8);
    EXPECT_EQ(L().lineLength, 8 + 2 + 24 + 1 + 8);
    EXPECT_EQ(L().lineCount, kSize / 8 + 1);
    EXPECT_EQ(Status(2), "\tSize: 17179869184");

    QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(L().caretOffset, kSize);
    EXPECT_EQ(Status(0), "Offset 17179869184=0x400000000\t\tEND");
    EXPECT_EQ(PaintedLine(kSize / 8), "400000000 __" + std::string(22 + 1 + 8, ' '));
    QTest::keyClick(&view, Qt::Key_Left);
    EXPECT_EQ(L().caretOffset, kSize - 1);
    EXPECT_EQ(Status(0), "Offset 17179869183=0x3ffffffff   Bits=01011010\t\tUnsigned: B:90");
    EXPECT_EQ(PaintedLine(kSize / 8 - 1), "3fffffff8 00 00 00 00 00 00 00 5a  .......Z");

    // Shorter offsets are zero-padded to the grown column.
    QTest::keyClick(&view, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(L().caretOffset, 0);
    EXPECT_EQ(L().topLine, 0);
    EXPECT_EQ(PaintedLine(0), "00000000  41 00 00 00 00 00 00 00  A.......");
}

// The column and the line grow at 4 GiB, where the end-of-file position
// first needs nine digits; below it everything is as for a small file.
TEST_F(HugeDocumentTest, OffsetColumnGrowsFrom256MiB)
{
    struct Case {
        std::int64_t size;
        std::int32_t offsetLength;
        const char* endLine; // the line of the end-of-file position
    } cases[] = {
        { k256M - 1, 6, "ffffff8 00 00 00 00 00 00 00 __  ......." },
        { k256M, 7, "10000000 __                       " },
        { k256M + 1, 7, "10000000 00 __                    " },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        ASSERT_TRUE(SetZeroDocument(doc, c.size));
        EXPECT_EQ(view.OffsetLength(), c.offsetLength);
        EXPECT_EQ(L().lineLength, c.offsetLength + 2 + 24 + 1 + 8);
        QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
        const std::string line = PaintedLine(c.size / 8);
        EXPECT_EQ(line.substr(0, std::strlen(c.endLine)), c.endLine);
    }
}

TEST_F(HugeDocumentTest, ScrollBarReachesEveryPartOfTheLines)
{
    QScrollBar& bar = ViewTestAccess::VScrollBar(view);
    const std::int64_t lastLine = kSize / 8;
    EXPECT_EQ(bar.maximum(), kScrollBarLimit);
    bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(L().topLine, 1); // an arrow moves one line
    bar.triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(L().topLine, 1 + L().visibleLines);
    bar.triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(L().topLine, lastLine);
    EXPECT_EQ(bar.value(), kScrollBarLimit);
    bar.triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(L().topLine, lastLine - 1);

    // Dragging: the middle of the bar is the middle of the lines, its end
    // shows the last line at the bottom.
    bar.setSliderDown(true);
    bar.setSliderPosition(kScrollBarLimit / 2);
    EXPECT_EQ(L().topLine, lastLine / 2);
    bar.setSliderPosition(kScrollBarLimit);
    EXPECT_EQ(L().topLine, lastLine - L().visibleLines + 1);
    bar.setSliderDown(false);
    EXPECT_EQ(bar.value(), ThumbForLine(L().topLine, kScrollBarLimit, L().lineCount));
}

TEST_F(HugeDocumentTest, SelectionAndMouseBeyondFourGiB)
{
    // The command line's range, beyond 32 bits, as the start-up selects it.
    const RangeCommandLineInfo info = ParseCommandLine({ "-S0x100000000", "-L0x11" });
    view.SelectRange(SwitchOffset(info.selStartArg), SwitchOffset(info.selEndArg));
    EXPECT_EQ(Status(0), "Selected: Offset 4294967296=0x100000000 to 4294967312=0x100000010 (17 byte(s))");
    EXPECT_EQ(L().topLine, k4G / 8 + 2 - L().visibleLines + 1);
    // Beyond the largest offset: past the data, nothing is selected.
    ViewTestAccess::State(view).selection.selectionActive = false;
    view.SelectRange(SwitchOffset(ParseSwitchNumber("-1")), SwitchOffset(ParseSwitchNumber("-1")));
    EXPECT_FALSE(view.State().selection.selectionActive);

    // A click on the marked byte's pair and a Shift+click three lines on.
    ViewTestAccess::State(view).layout.topLine = k4G / 8;
    const int hexStart = view.OffsetLength() + 2;
    auto cell = [&](int column, int row) {
        return QPoint(column * L().charWidth + 2 + 1, row * L().lineHeight + 2 + 1);
    };
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, cell(hexStart + 3 * 3, 0));
    EXPECT_EQ(L().caretOffset, k4G + 3);
    EXPECT_EQ(Status(0), "Offset 4294967299=0x100000003   Bits=01001101\t\tUnsigned: B:77,W:77,L:77");
    QTest::mouseClick(&view, Qt::LeftButton, Qt::ShiftModifier, cell(hexStart + 3 * 1, 3));
    EXPECT_EQ(view.State().selection.selStart, k4G + 3);
    EXPECT_EQ(view.State().selection.selEnd, k4G + 3 * 8 + 1);
}

TEST_F(HugeDocumentTest, GoToAndBookmarksBeyondFourGiB)
{
    responder.AnswerDialog([](QDialog& d) {
        auto& dialog = dynamic_cast<CGoToDlg&>(d);
        dialog.edit->setText("x100000003");
        return PressOk(dialog);
    });
    ASSERT_TRUE(view.OnCmdMsg(ID_GO_TO));
    EXPECT_EQ(L().caretOffset, k4G + 3);
    EXPECT_EQ(L().topLine, k4G / 8 - L().visibleLines / 2);

    // The bookmark dialog offers the caret, the list shows the offset, and
    // going to it lands there from the start of the data.
    responder.AnswerDialog([](QDialog& d) {
        auto& dialog = dynamic_cast<CAddBookmarkDlg&>(d);
        EXPECT_EQ(dialog.offsetEdit->text(), "x100000003");
        dialog.nameEdit->setText("far");
        return PressOk(dialog);
    });
    ASSERT_TRUE(view.OnCmdMsg(ID_ADD_BOOKMARK));
    ASSERT_EQ(view.Bookmarks().bookmarkCount, 1);
    EXPECT_EQ(view.Bookmarks().bookmarks[0].offset, k4G + 3);
    QTest::keyClick(&view, Qt::Key_Home, Qt::ControlModifier);
    responder.AnswerDialog([](QDialog& d) {
        auto& dialog = dynamic_cast<CBookmarkListDlg&>(d);
        EXPECT_EQ(dialog.list->item(0)->text(), "1) 0x100000003:far");
        dialog.list->setCurrentRow(0);
        return PressOk(dialog);
    });
    ASSERT_TRUE(view.OnCmdMsg(ID_GOTO_BOOKMARK));
    EXPECT_EQ(L().caretOffset, k4G + 3);
    EXPECT_TRUE(responder.messages.empty());
}
} // namespace
} // namespace tavix
