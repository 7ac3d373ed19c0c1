/*
 * Reads the lock keys in the way the build's platform offers: named keyboard indicators on X11,
 * toggle bits on Windows, and a state with known left false elsewhere.
 */
#include "platform/KeyLocks.h"

#include <QGuiApplication>

#if defined(TAVIX_HAVE_X11)
#include <QtGui/qguiapplication_platform.h>

#include <X11/XKBlib.h>

namespace {
bool IndicatorOn(Display* display, const char* name)
{
    // True asks for an existing atom without creating one; None means that nobody has defined the
    // name on this server, and the lock counts as off.
    const Atom atom = XInternAtom(display, name, True);
    if (atom == None)
        return false;
    Bool on = False;
    if (!XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr))
        return false;
    return on != False;
}
} // namespace

namespace tavix {
KeyLockState QueryKeyLocks()
{
    KeyLockState state;
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    // Without an application object, or when Qt runs on another platform plugin such as Wayland,
    // known stays false.
    if (!x11 || !x11->display())
        return state;
    Display* display = x11->display();
    state.known = true;
    state.capsLock = IndicatorOn(display, "Caps Lock");
    state.numLock = IndicatorOn(display, "Num Lock");
    state.scrollLock = IndicatorOn(display, "Scroll Lock");
    return state;
}
} // namespace tavix
#elif defined(_WIN32)
#include <windows.h>

namespace tavix {
KeyLockState QueryKeyLocks()
{
    KeyLockState state;
    state.known = true;
    // The lowest bit is the toggle state; the highest one would tell whether the key is held down.
    state.capsLock = (GetKeyState(VK_CAPITAL) & 1) != 0;
    state.numLock = (GetKeyState(VK_NUMLOCK) & 1) != 0;
    state.scrollLock = (GetKeyState(VK_SCROLL) & 1) != 0;
    return state;
}
} // namespace tavix
#else
namespace tavix {
KeyLockState QueryKeyLocks()
{
    return {};
}
} // namespace tavix
#endif
