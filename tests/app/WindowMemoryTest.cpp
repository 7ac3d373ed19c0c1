/*
 * Checks that the place of the main window and the maximised state of the document windows outlive
 * a run. Two of the tests run a first session, end it, and hand the text of its profile to a
 * second session as its starting profile. The others start from profile text written by hand, to
 * see what becomes of a place that is off the screen or cannot be used.
 */
#include <QFile>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include "AppSession.h"
#include "app/BynexApp.h"
#include "app/ChildFrame.h"
#include "app/MainFrame.h"

namespace tavix {
// The main window's place and the document windows' maximised state are
// kept across runs in a profile group of their own.
namespace {
// Gives an empty string when the file cannot be opened. A session started with that behaves as if
// nothing had been kept.
QString ProfileText(const AppSession& session)
{
    QFile file(session.ProfilePath());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(WindowMemory, PlaceAndMaximisedStateComeBack)
{
    // Kept outside the inner scope, so that the first session is destroyed before the second one
    // starts.
    QString kept;
    {
        AppSession session;
        App().MainFrame()->setGeometry(40, 50, 600, 400);
        App().OnFileNew();
        App().MainFrame()->ActiveChild()->showMaximized();
        session.End();
        kept = ProfileText(session);
        QSettings profile(session.ProfilePath(), QSettings::IniFormat);
        EXPECT_EQ(profile.value("Window Placement/Width").toInt(), 600);
        EXPECT_EQ(profile.value("Window Placement/Documents Maximized").toInt(), 1);
        EXPECT_EQ(profile.value("Settings/Font Size").toInt(), 10);
    }
    AppSession again({}, kept);
    EXPECT_EQ(App().MainFrame()->geometry(), QRect(40, 50, 600, 400));
    EXPECT_FALSE(App().MainFrame()->isMaximized());
    App().OnFileNew();
    EXPECT_TRUE(App().MainFrame()->ActiveChild()->isMaximized());
    // Un-maximised, the next window opens as this one is now.
    App().MainFrame()->ActiveChild()->showNormal();
    App().OnFileNew();
    EXPECT_FALSE(App().MainFrame()->ActiveChild()->isMaximized());
}

TEST(WindowMemory, AMaximisedWindowKeepsItsNormalSize)
{
    QString kept;
    {
        AppSession session;
        // The normal place is set before the window is maximised, so there is a size to return to,
        // and this size is what must be kept.
        App().MainFrame()->setGeometry(30, 40, 500, 300);
        App().MainFrame()->showMaximized();
        session.End();
        kept = ProfileText(session);
    }
    AppSession again({}, kept);
    EXPECT_TRUE(App().MainFrame()->isMaximized());
    EXPECT_EQ(App().MainFrame()->normalGeometry(), QRect(30, 40, 500, 300));
}

TEST(WindowMemory, APlaceOffEveryScreenIsBroughtOnScreen)
{
    AppSession session({}, "[Window Placement]\nLeft=-9000\nTop=7000\nWidth=500\nHeight=300\n");
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame = App().MainFrame()->geometry();
    // The window is moved, not resized: 500 by 300 fits on the screen, so only the position has to
    // change.
    EXPECT_EQ(frame.size(), QSize(500, 300));
    EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y();
}

TEST(WindowMemory, NothingKeptOrGarbageLeavesTheDefaultSize)
{
    // One bad value spoils the whole place. With Left=x or Width=0 the good Height of 300 is not
    // used either.
    for (const char* profile : { "", "[Window Placement]\nLeft=x\nTop=1\nWidth=500\nHeight=300\n",
             "[Window Placement]\nLeft=1\nTop=1\nWidth=0\nHeight=300\n" }) {
        AppSession session({}, profile);
        EXPECT_EQ(App().MainFrame()->size(), QSize(1000, 720)) << profile;
    }
}
} // namespace
} // namespace tavix
