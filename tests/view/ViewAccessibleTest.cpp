/*
 * Drives a view over a 16 GiB document with key presses and checks what assistive technology would
 * get from it. The first tests query the accessible interfaces directly and need no client. The
 * announcement tests catch the text events in the process and compare them after each group of
 * keys. They rely on the announcer's pending state to know when a group is finished, and are
 * skipped where no accessibility bus was asked for.
 */
#include <QAccessible>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SettingsFixture.h"
#include "ViewTestAccess.h"
#include "ZeroDocument.h"
#include "app/ViewCommands.h"
#include "view/BynexView.h"
#include "view/ViewAnnouncer.h"

namespace tavix {
namespace {
constexpr std::int64_t kSize = std::int64_t{ 16 } << 30;

// The data is zeros except for J at 0x1F and Z in the last byte, so a text naming either letter
// proves that the byte was read at the right offset.
class ViewAccessibleTest : public SettingsFixture {
protected:
    ViewAccessibleTest()
        : SettingsFixture(16, 8)
    {
    }
    void SetUp() override
    {
        view.resize(600, 400);
        ASSERT_TRUE(SetZeroDocument(doc, kSize, { { 0x1F, 'J' }, { kSize - 1, 'Z' } }));
        doc.SetTitle(QStringLiteral("huge.bin"));
    }
    QAccessibleInterface* Iface() { return QAccessible::queryAccessibleInterface(&view); }
    std::string Told() { return Iface()->text(QAccessible::Description).toStdString(); }

    // The view takes the document's address, so the document is declared first: it is built before
    // the view and destroyed after it.
    CBynexDoc doc;
    CBynexView view{ &doc, settings, ViewCommandMaps() };
};

// Read as assistive technology reads it, without a client listening: the
// interfaces answer from the caret and a byte or two, however large the data.
TEST_F(ViewAccessibleTest, NamedTextWithTheCaretAsValueOverSixteenGiB)
{
    QAccessibleInterface* iface = Iface();
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::EditableText);
    EXPECT_EQ(iface->text(QAccessible::Name), "huge.bin");
    ASSERT_NE(iface->valueInterface(), nullptr);
    ASSERT_NE(iface->textInterface(), nullptr);
    EXPECT_EQ(iface->valueInterface()->maximumValue().toLongLong(), kSize);
    EXPECT_TRUE(iface->state().editable);

    // The caret is set in the state without a key press, so the description has to be worked out
    // when it is asked for.
    ViewTestAccess::State(view).layout.caretOffset = 0x1F;
    EXPECT_EQ(Told(), "Offset 0x1F: 4A, J");
    QAccessibleTextInterface* text = iface->textInterface();
    EXPECT_EQ(text->text(0, text->characterCount()), "Offset 0x1F: 4A, J");

    // The end position is one past the last byte: 16 GiB is 0x400000000, and one step left gives
    // 0x3FFFFFFFF, where Z is.
    QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(Told(), "Offset 0x400000000: End of data");
    EXPECT_EQ(iface->valueInterface()->currentValue().toLongLong(), kSize);
    QTest::keyClick(&view, Qt::Key_Left);
    EXPECT_EQ(Told(), "Offset 0x3FFFFFFFF: 5A, Z");
    // Tab moves to the character column, and the text then gives the character before the hex
    // value.
    QTest::keyClick(&view, Qt::Key_Tab);
    EXPECT_EQ(Told(), "Offset 0x3FFFFFFFF: Z, 5A");

    // The whole file selected is told by its ends alone.
    QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Told(), "Selected 0x0 to 0x3FFFFFFFF, 17179869184 bytes");

    doc.SetReadOnly(true);
    EXPECT_TRUE(Iface()->state().readOnly);
    EXPECT_FALSE(Iface()->state().editable);
}

TEST_F(ViewAccessibleTest, StatusWindowPartsAreReadableTexts)
{
    QAccessibleInterface* status = QAccessible::queryAccessibleInterface(&ViewTestAccess::StatusBar(view));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->role(), QAccessible::StatusBar);
    EXPECT_EQ(status->text(QAccessible::Name), "Status line");
    EXPECT_GE(Iface()->indexOfChild(status), 0);
    ASSERT_EQ(status->childCount(), 3);
    QAccessibleInterface* size = status->child(2);
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->role(), QAccessible::StaticText);
    // The accessible name has no leading tab, unlike the string SizeStatusText returns.
    EXPECT_EQ(size->text(QAccessible::Name), "Size: 17179869184");
    EXPECT_EQ(status->indexOfChild(size), 2);
    EXPECT_EQ(size->parent(), status);
    EXPECT_EQ(status->child(3), nullptr);
}

TEST_F(ViewAccessibleTest, NothingWaitsToBeToldWithoutAClient)
{
    // With a client listening, a pending announcement would be legitimate, so the check means
    // something only without one.
    if (QAccessible::isActive())
        GTEST_SKIP() << "an accessibility client listens";
    for (int i = 0; i < 20; ++i)
        QTest::keyClick(&view, Qt::Key_PageDown);
    EXPECT_FALSE(view.Announcer().Pending());
}

// What the view sends while a client listens: run with an accessibility
// bus (QT_LINUX_ACCESSIBILITY_ALWAYS_ON on X11), else skipped. The events
// are caught in the process before they reach the bus.
class ViewAnnouncements : public ViewAccessibleTest {
protected:
    void SetUp() override
    {
        // The skip comes before the base SetUp, so no large document is built for a test that will
        // not run.
        if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
            GTEST_SKIP() << "no accessibility bus";
        // The bus connects some time after the application starts, hence the wait.
        ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000));
        ViewAccessibleTest::SetUp();
        view.show();
        // The list outlives a test, so texts left from an earlier one are dropped before the
        // handler is installed.
        told().clear();
        QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
            if (event->type() == QAccessible::TextUpdated)
                told().push_back(
                    static_cast<QAccessibleTextUpdateEvent*>(event)->textInserted().toStdString());
        });
    }
    // Google Test calls this after a skipped SetUp too; clearing a handler that was not installed
    // does no harm.
    void TearDown() override { QAccessible::installUpdateHandler(nullptr); }
    // Static because the update handler is a plain function pointer: its lambda can capture
    // nothing and so cannot reach a member of the fixture.
    static std::vector<std::string>& told()
    {
        static std::vector<std::string> texts;
        return texts;
    }
    // What the view tells once the keys settled.
    std::vector<std::string> Settled()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return !view.Announcer().Pending(); }, 5000));
        // The list is emptied as it is returned, so each call gives only what was told since the
        // one before.
        return std::exchange(told(), {});
    }
    using Texts = std::vector<std::string>;
};

TEST_F(ViewAnnouncements, ABurstIsToldOnceItSettles)
{
    // Only the final place may be told. Down from offset 0 reaches 0x10, and 30 digits are 15
    // bytes, which gives 0x1F.
    for (int i = 0; i < 50; ++i)
        QTest::keyClick(&view, Qt::Key_PageDown);
    QTest::keyClick(&view, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(&view, Qt::Key_Down);
    // Right goes a digit at a time in the hex column.
    for (int i = 0; i < 30; ++i)
        QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_EQ(Settled(), Texts{ "Offset 0x1F: 4A, J" });
    QTest::keyClick(&view, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(Settled(), Texts{ "Selected 0x1F to 0x1F, 1 byte" });
    QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(Settled(), Texts{ "Offset 0x400000000: End of data" });
    // The bar moved after the keys, to where the view is.
    EXPECT_GT(view.State().layout.vScrollPos, 0);
    EXPECT_EQ(ViewTestAccess::VScrollBar(view).value(), view.State().layout.vScrollPos);
    // Nothing moved, nothing is told.
    QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(Settled(), Texts{});
}

TEST_F(ViewAnnouncements, TypingTellsTheNewByteAndModesTheirChange)
{
    QTest::keyClick(&view, Qt::Key_Right);
    QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_EQ(Settled(), Texts{ "Offset 0x1: 00, NUL" });
    // The first digit changes the high half, 00 to 40, and the caret stays on the byte, so the
    // text leaves out the offset.
    QTest::keyClicks(&view, QStringLiteral("4"));
    EXPECT_EQ(Settled(), Texts{ "40, @" });
    // The second digit completes the byte and moves the caret on, yet the text is about the byte
    // just typed. The Tab below shows the caret at 0x2.
    QTest::keyClicks(&view, QStringLiteral("1"));
    EXPECT_EQ(Settled(), Texts{ "41, A" });
    QTest::keyClick(&view, Qt::Key_Tab);
    EXPECT_EQ(Settled(), Texts{ "Character column. Offset 0x2: NUL, 00" });
    QTest::keyClick(&view, Qt::Key_Insert);
    EXPECT_EQ(Settled(), Texts{ "Insert mode." });
    doc.SetReadOnly(true);
    EXPECT_EQ(Settled(), Texts{ "Read-only." });
}
} // namespace
} // namespace tavix
