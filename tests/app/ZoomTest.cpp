/*
 * Sends wheel events and a key press to the views of two new documents and checks that they share
 * one font size. The size is kept in the application's settings, so zooming in either view changes
 * the line height of both. It is held between 4 and 100, and wheel turns beyond that are lost.
 */
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "AppSession.h"
#include "app/BynexApp.h"
#include "app/MainFrame.h"
#include "doc/BynexDoc.h"
#include "view/BynexView.h"

namespace tavix {
// Ctrl with the wheel zooms every view; Ctrl+0 returns to the default size.
namespace {
// A notch is 120 units of wheel angle, positive to enlarge. sendEvent() delivers before it
// returns, so the caller can check the result at once.
void Wheel(CBynexView* view, int notches, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
{
    const QPointF at(view->width() / 2.0, view->height() / 2.0);
    QWheelEvent wheel(at, view->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, modifiers,
        Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view, &wheel);
}

TEST(Zoom, CtrlWheelChangesTheFontOfEveryViewWithinTheRange)
{
    AppSession session;
    App().OnFileNew();
    App().OnFileNew();
    CBynexView* first = App().DocTemplate().Documents().front()->Views().front();
    CBynexView* second = App().DocTemplate().Documents().back()->Views().front();
    const int lineHeight = first->State().layout.lineHeight;

    Wheel(first, 3);
    // Three notches on the default size of 10.
    EXPECT_EQ(App().settings.fontSize, 13);
    EXPECT_GT(first->State().layout.lineHeight, lineHeight);
    EXPECT_EQ(second->State().layout.lineHeight, first->State().layout.lineHeight);
    // 13 - 20 would be below zero; the size stops at 4.
    Wheel(second, -20);
    EXPECT_EQ(App().settings.fontSize, 4);
    Wheel(second, 200);
    EXPECT_EQ(App().settings.fontSize, 100);
    Wheel(second, -1, Qt::NoModifier); // scrolls, the size stays
    EXPECT_EQ(App().settings.fontSize, 100);

    QTest::keyClick(second, Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(App().settings.fontSize, 10);
    EXPECT_EQ(first->State().layout.lineHeight, lineHeight);
    EXPECT_TRUE(App().DocTemplate().Documents().front()->Data().Size() == 0); // no "0" was typed
}
} // namespace
} // namespace tavix
