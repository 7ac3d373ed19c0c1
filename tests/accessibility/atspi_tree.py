"""Reads tavix's accessibility tree over AT-SPI as a screen reader does.

Runs tavix on the X server and session bus this script was started on
(run-atspi-test starts both), drives it with real key presses through XTest
and checks what the tree and its events say: the hex view's name and
announcements, the hand-drawn controls' roles and names, the tab order of
the Find dialog and the Options sheet.
"""

import ctypes
import os
import shutil
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
import pyatspi  # noqa: E402
from gi.repository import GLib  # noqa: E402

FAILURES = []


def check(what, got, expected):
    if got != expected:
        FAILURES.append(f"{what}: got {got!r}, expected {expected!r}")


class Keyboard:
    """Key presses and clicks through XTest, flushed at once."""

    def __init__(self):
        self.x = ctypes.cdll.LoadLibrary("libX11.so.6")
        self.xt = ctypes.cdll.LoadLibrary("libXtst.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x.XFlush.argtypes = [ctypes.c_void_p]
        self.xt.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.xt.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.xt.XTestFakeMotionEvent.argtypes = [
            ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
        self.display = self.x.XOpenDisplay(None)
        if not self.display:
            raise RuntimeError("no X display")

    def _key(self, sym, down):
        code = self.x.XKeysymToKeycode(self.display, sym)
        self.xt.XTestFakeKeyEvent(self.display, code, 1 if down else 0, 0)

    def press(self, sym, *modifiers):
        for m in modifiers:
            self._key(m, True)
        self._key(sym, True)
        self._key(sym, False)
        for m in reversed(modifiers):
            self._key(m, False)
        self.x.XFlush(self.display)

    def click(self, x, y):
        self.xt.XTestFakeMotionEvent(self.display, -1, x, y, 0)
        self.xt.XTestFakeButtonEvent(self.display, 1, 1, 0)
        self.xt.XTestFakeButtonEvent(self.display, 1, 0, 0)
        # Out of the way of the menus and popups that open later.
        self.xt.XTestFakeMotionEvent(self.display, -1, 0, 0, 0)
        self.x.XFlush(self.display)


# Key symbols.
RIGHT, DOWN = 0xFF53, 0xFF54
HOME, END, TAB, ESCAPE, INSERT, SPACE = 0xFF50, 0xFF57, 0xFF09, 0xFF1B, 0xFF63, 0x20
CTRL, SHIFT, ALT = 0xFFE3, 0xFFE1, 0xFFE9


class Events:
    """What the tree tells: texts inserted into the view, focus moves."""

    def __init__(self):
        self.told = []
        self.focus = []
        pyatspi.Registry.registerEventListener(
            self._on, "object:text-changed:insert", "object:state-changed:focused")

    def _on(self, event):
        if event.type.startswith("object:text-changed:insert"):
            if event.source.getRole() == pyatspi.ROLE_TEXT and event.source.name == "data.bin":
                self.told.append(event.any_data)
        elif event.detail1 == 1:
            self.focus.append(event.source)

    @staticmethod
    def pump(seconds):
        context = GLib.MainContext.default()
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            while context.iteration(False):
                pass
            time.sleep(0.01)

    def wait(self, condition, seconds=10):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            if condition():
                return True
            self.pump(0.02)
        return condition()

    def settled(self):
        """The view's announcements once a burst settled: waits for one,
        then long enough to see a second that should not come."""
        self.wait(lambda: self.told, 5)
        self.pump(0.4)
        told, self.told = self.told, []
        return told

    def next_focus(self, keyboard, sym, *modifiers):
        self.focus.clear()
        keyboard.press(sym, *modifiers)
        self.wait(lambda: self.focus, 5)
        self.pump(0.05)
        return self.focus[-1] if self.focus else None


def find(node, predicate):
    if node is None:
        return None
    if predicate(node):
        return node
    for child in node:
        found = find(child, predicate)
        if found is not None:
            return found
    return None


def find_all(node, predicate, out=None):
    out = [] if out is None else out
    if node is None:
        return out
    if predicate(node):
        out.append(node)
    for child in node:
        find_all(child, predicate, out)
    return out


def label_of(node):
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY and relation.getNTargets() > 0:
            return relation.getTarget(0).name
    return ""


def describe(node):
    """Role and name of a focused control, and its label where one names it."""
    if node is None:
        return None
    label = label_of(node)
    return (node.getRoleName(), node.name, label) if label else (node.getRoleName(), node.name)


def activate(view, events, keyboard):
    """A click gives the view's window the keyboard, as a window manager would."""
    x, y, w, h = view.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    keyboard.click(x + 5, y + 5)
    frame = view
    while frame is not None and frame.getRole() != pyatspi.ROLE_FRAME:
        frame = frame.parent
    while frame.parent is not None and frame.parent.getRole() != pyatspi.ROLE_APPLICATION:
        frame = frame.parent
    active = events.wait(lambda: frame.getState().contains(pyatspi.STATE_ACTIVE))
    return events.wait(lambda: active and view.getState().contains(pyatspi.STATE_FOCUSED))


def press_in_background(node):
    """Runs the node's first action from another process: an action that
    opens a modal dialog answers only once the dialog is closed."""
    address = subprocess.run(
        ["gdbus", "call", "--session", "--dest", "org.a11y.Bus", "--object-path", "/org/a11y/bus",
         "--method", "org.a11y.Bus.GetAddress"], capture_output=True, text=True, check=True).stdout
    address = address.strip().strip("(),").strip("'")
    return subprocess.Popen(
        ["gdbus", "call", "--address", address, "--dest", node.app.bus_name, "--object-path", node.path,
         "--method", "org.a11y.atspi.Action.DoAction", "0"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def tab_order(events, keyboard, count):
    """The focused controls as Tab goes round, starting with the focus now."""
    return [describe(events.next_focus(keyboard, TAB)) for _ in range(count)]


def main():
    tavix = sys.argv[1]
    work = tempfile.mkdtemp(prefix="tavix-atspi-")
    data = os.path.join(work, "data.bin")
    with open(data, "wb") as f:
        f.write(bytes(range(256)))
    env = dict(os.environ, HOME=work, XDG_CONFIG_HOME=os.path.join(work, "config"),
               XDG_CACHE_HOME=os.path.join(work, "cache"), QT_QPA_PLATFORM="xcb",
               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    events = Events()
    keyboard = Keyboard()
    presses = []
    app_process = subprocess.Popen([tavix, data], env=env, stderr=subprocess.DEVNULL)
    try:
        run(app_process, events, keyboard, presses)
    finally:
        for process in presses + [app_process]:
            process.kill()
            process.wait()
        shutil.rmtree(work, ignore_errors=True)
    for failure in FAILURES:
        print("FAIL:", failure)
    return 1 if FAILURES else 0


def run(app_process, events, keyboard, presses):
    desktop = pyatspi.Registry.getDesktop(0)
    app = None

    def found_app():
        nonlocal app
        app = next((a for a in desktop if a is not None and a.get_process_id() == app_process.pid), None)
        return app is not None

    if not events.wait(found_app, 20):
        FAILURES.append("tavix never appeared on the accessibility bus")
        return
    view = None

    def found_view():
        nonlocal view
        view = find(app, lambda n: n.getRole() == pyatspi.ROLE_TEXT and n.name == "data.bin")
        return view is not None

    if not events.wait(found_view, 10):
        FAILURES.append("no text object named after the document")
        return
    status = find(view, lambda n: n.getRole() == pyatspi.ROLE_STATUS_BAR)
    check("status parts", [describe(c) for c in status][1:], [("label", "ANSI / OVR / L"), ("label", "Size: 256")])

    if not activate(view, events, keyboard):
        FAILURES.append("the view never took the focus")
        return
    value = view.queryValue()
    # The first keys may come before the window has taken them.
    for _ in range(5):
        keyboard.press(HOME, CTRL)
        if events.wait(lambda: value.currentValue == 0, 1):
            break
    events.pump(0.4)
    events.told.clear()

    # A line down tells the bytes a line holds, which the window's width sets.
    keyboard.press(DOWN)
    events.wait(lambda: value.currentValue > 0)
    per_line = int(value.currentValue)
    events.settled()
    # Back, down the lines and right a digit at a time to 0x4A: told once.
    keyboard.press(HOME, CTRL)
    for _ in range(0x4A // per_line):
        keyboard.press(DOWN)
    for _ in range(2 * (0x4A % per_line)):
        keyboard.press(RIGHT)
    check("caret after a burst", events.settled(), ["Offset 0x4A: 4A, J"])
    keyboard.press(RIGHT, SHIFT)
    keyboard.press(RIGHT, SHIFT)
    check("selection", events.settled(), ["Selected 0x4A to 0x4B, 2 bytes"])
    keyboard.press(HOME, CTRL)
    check("caret at the start", events.settled(), ["Offset 0x0: 00, NUL"])
    keyboard.press(TAB)
    check("column", events.settled(), ["Character column. Offset 0x0: NUL, 00"])
    keyboard.press(INSERT)
    check("insert", events.settled(), ["Insert mode."])
    keyboard.press(INSERT)
    check("overwrite", events.settled(), ["Overwrite mode."])
    keyboard.press(TAB)
    events.settled()
    keyboard.press(ord("4"))
    check("typed", events.settled(), ["40, @"])
    keyboard.press(END, CTRL)
    check("end", events.settled(), ["Offset 0x100: End of data"])

    # The Find dialog, from the keyboard alone: every field named by its label.
    check("find opens on", describe(events.next_focus(keyboard, ord("f"), CTRL)),
          ("text", "Find what:", "Find what:"))
    keyboard.press(ord("a"))  # Find Next takes the focus only with something to find
    events.pump(0.2)
    check("find tab order", tab_order(events, keyboard, 8), [
        ("combo box", "Text", "Mode:"), ("check box", "Match whole word only"), ("check box", "Match case"),
        ("radio button", "Up", "Direction"), ("push button", "Find Next"), ("push button", "Count"),
        ("push button", "Cancel"), ("text", "Find what:", "Find what:")])
    keyboard.press(ESCAPE)
    activate(view, events, keyboard)

    # The Options sheet, opened from its menu item.
    item = find(app, lambda n: n.getRole() == pyatspi.ROLE_MENU_ITEM and n.name == "Options")
    events.focus.clear()
    presses.append(press_in_background(item))
    events.wait(lambda: events.focus, 5)
    check("options opens on", describe(events.focus[-1] if events.focus else None), ("page tab list", "General"))
    field = lambda label: ("text", label, label)  # noqa: E731
    check("options tab order", tab_order(events, keyboard, 9), [
        ("check box", "Automatically adjust number of bytes per line (uncheck this if you want to use your own "
         "choice for bytes per line)"),
        field("Path and filename of the Internet browser:"),
        field("Display length of offset in how many characters:"),
        ("check box", "Set read-only mode on opening files"),
        field("Path and filename of the text editor to call:"),
        ("check box", "Keep bookmarks and marked ranges with their files"),
        ("push button", "OK"), ("push button", "Cancel"), ("page tab list", "General")])
    events.next_focus(keyboard, TAB, CTRL)
    check("third page", describe(events.next_focus(keyboard, TAB, CTRL)), ("page tab", "Colors"))
    colour = lambda label, name: ("push button", f"{label} {name}", label)  # noqa: E731
    check("colors tab order", tab_order(events, keyboard, 17), [
        colour("Text Color:", "Black"), colour("Background Color:", "White"),
        colour("Separator Color:", "Silver"), colour("Selection Color:", "Black"),
        colour("Selection Background Color:", "Yellow"), colour("Bookmark Color:", "Red"),
        colour("Compare: Changed Color:", "#A0C8FF"), colour("Compare: Inserted Color:", "#D8B8FF"),
        colour("Compare: Removed Color:", "#FFB0B0"), colour("Changed Color:", "#FFC880"),
        colour("Inserted Color:", "#A0F0A0"), colour("Structure Field Color:", "#D8E8FF"),
        colour("Next Field Color:", "#FFF0C8"),
        ("push button", "Reset to Defaults"), ("push button", "OK"), ("push button", "Cancel"),
        ("page tab list", "Colors")])

    # The colour popup from the keyboard: its swatches are named by colour.
    events.next_focus(keyboard, TAB)
    check("popup opens on", describe(events.next_focus(keyboard, SPACE)), ("push button", "Black"))
    check("right", describe(events.next_focus(keyboard, RIGHT)), ("push button", "Maroon"))
    check("down", describe(events.next_focus(keyboard, DOWN)), ("push button", "Purple"))
    check("escape", describe(events.next_focus(keyboard, ESCAPE)), colour("Text Color:", "Black"))

    # A value out of range is refused with a message box that says why: the
    # font size, the third field of the Display page.
    events.next_focus(keyboard, TAB, CTRL)
    events.next_focus(keyboard, TAB, CTRL)
    for _ in range(3):
        events.next_focus(keyboard, TAB)
    keyboard.press(ord("a"), CTRL)
    keyboard.press(ord("0"))
    events.focus.clear()
    keyboard.press(0xFF0D)  # Return: OK
    alert = None

    def found_alert():
        nonlocal alert
        alert = find(app, lambda n: n.getRole() == pyatspi.ROLE_ALERT
                     and n.getState().contains(pyatspi.STATE_SHOWING))
        return alert is not None

    if events.wait(found_alert, 5):
        texts = [n.name for n in find_all(alert, lambda n: n.getRole() == pyatspi.ROLE_LABEL)]
        check("message box text", "Please enter an integer between 4 and 100." in texts, True)
    else:
        FAILURES.append("no alert for a value out of range")

if __name__ == "__main__":
    sys.exit(main())
