#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "AppSession.h"
#include "ViewTestAccess.h"
#include "app/BynexApp.h"
#include "app/MainFrame.h"
#include "core/res/CommandIds.h"
#include "platform/StatusWindow.h"
#include "view/BynexView.h"

namespace tavix {
// What a real X server shows of the views after their windows change size,
// against what the views draw. Runs under a virtual X server (xvfb-run) on
// the xcb platform.
namespace {
constexpr int kTimeout = 5000;

// The screen shows `area` of the view as the view draws it.
bool ScreenShows(CBynexView& view, const QRect& area)
{
    const QPoint origin = view.mapToGlobal(area.topLeft());
    const QImage shown = view.screen()
                             ->grabWindow(0, origin.x(), origin.y(), area.width(), area.height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    const QImage drawn = view.grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    return !shown.isNull() && shown == drawn;
}

// The lower half of the text inside its frame (the caret, which blinks, stays
// in the top line) and the view's status line.
bool ScreenShowsView(CBynexView& view)
{
    const LayoutState& l = view.State().layout;
    const int middle = l.clientHeight / 2;
    return ScreenShows(view, QRect(2, middle, l.clientWidth - 4, l.clientHeight - 2 - middle))
        && ScreenShows(view, ViewTestAccess::StatusBar(view).geometry());
}

TEST(X11Repaint, TiledWindowsShowTheirWholeViews)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    QTemporaryDir dir;
    const QString path = dir.filePath("data.bin");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QByteArray bytes(200000, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7 + (i >> 9));
    file.write(bytes);
    file.close();

    AppSession session({ path });
    CMainFrame& frame = *App().MainFrame();
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    ASSERT_TRUE(frame.RouteCommand(ID_WINDOW_NEW));
    ASSERT_TRUE(frame.RouteCommand(ID_WINDOW_TILE_HORZ));
    const QList<QMdiSubWindow*> windows = frame.MdiArea()->subWindowList();
    ASSERT_EQ(windows.size(), 2);
    for (QMdiSubWindow* window : windows) {
        auto* view = qobject_cast<CBynexView*>(window->widget());
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return ScreenShowsView(*view); }, kTimeout))
            << "the screen shows stale pixels below the middle of " << window->windowTitle().toStdString();
    }
}
} // namespace
} // namespace tavix
