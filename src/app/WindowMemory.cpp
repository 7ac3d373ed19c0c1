/*
 * Carries the main window's rectangle and maximised state between the live window and the profile.
 * The `known` flag links the steps: reading sets it only for a complete rectangle, capturing sets
 * it outright, and applying or writing does nothing without it.
 */
#include "app/WindowMemory.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QSettings>

namespace tavix {
namespace {
const char* const kGroup = "Window Placement";

PlaceRect RectOf(const QRect& r)
{
    return { r.x(), r.y(), r.width(), r.height() };
}

// The primary screen comes first and is skipped in the loop, so it is listed once. Available
// geometry leaves out areas such as a taskbar.
std::vector<PlaceRect> AvailableScreens()
{
    std::vector<PlaceRect> screens;
    if (QScreen* primary = QGuiApplication::primaryScreen())
        screens.push_back(RectOf(primary->availableGeometry()));
    for (QScreen* screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen())
            screens.push_back(RectOf(screen->availableGeometry()));
    return screens;
}
} // namespace

WindowPlacement ReadPlacement(QSettings& profile)
{
    WindowPlacement p;
    profile.beginGroup(QString::fromLatin1(kGroup));
    bool ok[4] = {};
    p.frame = { profile.value(QStringLiteral("Left")).toInt(&ok[0]),
        profile.value(QStringLiteral("Top")).toInt(&ok[1]),
        profile.value(QStringLiteral("Width")).toInt(&ok[2]),
        profile.value(QStringLiteral("Height")).toInt(&ok[3]) };
    // A missing or non-numeric entry fails its toInt, and one failure or an empty size rejects the
    // whole rectangle.
    p.known = ok[0] && ok[1] && ok[2] && ok[3] && p.frame.width > 0 && p.frame.height > 0;
    p.maximized = p.known && profile.value(QStringLiteral("Maximized")).toInt() != 0;
    // Read whether or not the rectangle is usable, unlike the frame's own maximised flag.
    p.documentsMaximized = profile.value(QStringLiteral("Documents Maximized")).toInt() != 0;
    profile.endGroup();
    if (!p.known)
        p.frame = {};
    return p;
}

void WritePlacement(QSettings& profile, const WindowPlacement& p)
{
    // An unknown placement leaves the entries already in the profile as they are.
    if (!p.known)
        return;
    profile.beginGroup(QString::fromLatin1(kGroup));
    profile.setValue(QStringLiteral("Left"), p.frame.x);
    profile.setValue(QStringLiteral("Top"), p.frame.y);
    profile.setValue(QStringLiteral("Width"), p.frame.width);
    profile.setValue(QStringLiteral("Height"), p.frame.height);
    profile.setValue(QStringLiteral("Maximized"), p.maximized ? 1 : 0);
    profile.setValue(QStringLiteral("Documents Maximized"), p.documentsMaximized ? 1 : 0);
    profile.endGroup();
}

void ApplyPlacement(QMainWindow& frame, const WindowPlacement& p)
{
    if (!p.known)
        return;
    const PlaceRect r = OnScreen(p.frame, AvailableScreens());
    // setGeometry and the geometry kept by CapturePlacement both exclude the window's border and
    // title bar; mixing in frameGeometry would shift the window at each start.
    frame.setGeometry(r.x, r.y, r.width, r.height);
}

void CapturePlacement(const QMainWindow& frame, WindowPlacement& into)
{
    into.known = true;
    // The size it goes back to from maximised is the one to keep.
    into.frame
        = RectOf(frame.isMaximized() || frame.isFullScreen() ? frame.normalGeometry() : frame.geometry());
    // A full-screen window is kept by its normal rectangle and, unless also maximised, opens as a
    // normal window.
    into.maximized = frame.isMaximized();
}
} // namespace tavix
