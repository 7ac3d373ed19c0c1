/*
 * Drives one document and its views with random user actions, sent as Qt events or as commands. A
 * step draws its choices from `rng`, notes them in `step`, acts on the active view and leaves its
 * findings for the caller in `placed`, `stepProblem`, `historyMove` and, where it can change the
 * data, an outcome for the bytes. Expectations are worked out from the bytes and view state before
 * the action, so both have to be taken first. With frames, `views` mirrors the document's own
 * list; without them, `windows` and `views` are parallel lists owned and kept in step here.
 */
#include "SoakSteps.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>

#include "DocBytes.h"
#include "SoakChecks.h"
#include "ViewTestAccess.h"
#include "app/BynexApp.h"
#include "app/MainFrame.h"
#include "app/ViewCommands.h"
#include "core/platform/CodePage.h"
#include "core/res/CommandIds.h"
#include "doc/BynexDoc.h"
#include "platform/FindReplaceDialog.h"
#include "search/FindController.h"
#include "view/BynexView.h"

namespace tavix {
namespace {
// The clipboard text as the editor reads it: ANSI bytes, "?" for what has
// no ANSI form, up to the first zero.
Bytes ClipboardBytes()
{
    Bytes b;
    // toUcs4 gives one element per code point, so a character stored as a surrogate pair becomes
    // one "?" and not two. The text "Ωx" gives the two bytes "?x".
    for (char32_t c : QApplication::clipboard()->text().toUcs4()) {
        std::uint8_t ansi = '?';
        if (!UnicodeToAnsi(c, &ansi))
            ansi = '?';
        if (ansi == 0)
            break;
        b.push_back(ansi);
    }
    return b;
}

// Commands the soak sends to a view. Those a view does not handle yet are
// skipped (OnCmdMsg returns false), so the soak grows with the editor.
const int kCommands[] = {
    ID_EDIT_CUT,
    ID_EDIT_CLEAR,
    ID_EDIT_COPY,
    ID_EDIT_PASTE,
    ID_EDIT_SELECT_ALL,
    ID_TOGGLE_INSERT_MODE,
    ID_VIEW_TOGGLE_HEX_CHAR,
    ID_READ_ONLY_MODE,
    ID_APPEND,
    ID_REVERT,
    ID_INSERT_FILE,
    ID_EDIT_PASTE_SPECIAL,
    ID_ADD_BOOKMARK,
    ID_REMOVE_BOOKMARK,
    ID_CLEAR_BOOKMARKS,
    ID_GOTO_BOOKMARK,
    ID_GOTO_BOOKMARK_1,
    ID_GOTO_BOOKMARK_1 + 1,
    ID_GOTO_BOOKMARK_1 + 4,
    ID_GOTO_BOOKMARK_9,
    ID_SELECT_BLOCK,
    ID_GO_TO,
    ID_MANIPULATE_BITS,
    ID_GET_FLOAT_VALUE,
    ID_FILE_PROPERTIES,
    ID_EXPORT_HEXDUMP,
    ID_EDIT_FIND,
    ID_EDIT_REPLACE,
    ID_EDIT_REPEAT,
    ID_SAVE_SELECTION_AS,
    ID_EDIT_UNDO,
    ID_EDIT_REDO,
};
} // namespace

// The responder keeps a reference to `rng`, so dialog answers and step choices come from one
// sequence and a seed repeats both. `rng` is declared before `responder` and so exists when the
// reference is taken.
SoakSteps::SoakSteps(bool framed, SettingsRecord& settings)
    : framed(framed)
    , settings(settings)
    , responder(rng)
{
}

void SoakSteps::Note(const std::string& s)
{
    step += (step.empty() ? "" : " ") + s;
}

// The new view ends up active in both modes. Without frames the window and its view are appended
// together, so that index i means the same view in both lists.
void SoakSteps::AddView()
{
    if (framed) {
        // New Window acts on the main frame's active child, so the view the soak regards as active
        // is made that first.
        Activate(active);
        App().MainFrame()->RouteCommand(ID_WINDOW_NEW);
        // The frame creates the view itself, so the list is read again from the document and its
        // last entry taken as the new view.
        views = doc->Views();
        Activate(static_cast<int>(views.size()) - 1);
        return;
    }
    auto window = std::make_unique<QWidget>();
    const int w = 160 + Below(480), h = 60 + Below(300);
    window->resize(w, h);
    // The parent window owns the view and deletes it; `views` holds plain pointers that must not
    // outlive their window.
    auto* view = new CBynexView(doc, settings, ViewCommandMaps(), window.get());
    view->setGeometry(0, 0, w, h);
    window->show();
    views.push_back(view);
    windows.push_back(std::move(window));
    Activate(static_cast<int>(views.size()) - 1);
}

// Needs at least two views: closing the last one would leave `active` at -1. The caller activates
// a view afterwards, since here only the index is brought back into range. With three views and
// `active` 2, closing view 0 gives min(2, 1) = 1.
void SoakSteps::CloseView(int i)
{
    if (framed) {
        FrameOf(*views[static_cast<std::size_t>(i)])->close();
        // Deferred deletes otherwise wait for the event loop. Delivering them now lets a frame
        // closed with a deferred delete go before the document is asked for its views.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        views = doc->Views();
        active = std::min(active, static_cast<int>(views.size()) - 1);
        return;
    }
    // Erasing the window destroys its child view as well. The pointer at the same index goes next,
    // which keeps the two lists aligned.
    windows.erase(windows.begin() + i);
    views.erase(views.begin() + i);
    active = std::min(active, static_cast<int>(views.size()) - 1);
}

// Climbs the parent chain from the view to the enclosing MDI child. Gives null for a view outside
// any, so callers that dereference the result use it only in framed mode.
QMdiSubWindow* SoakSteps::FrameOf(QWidget& view)
{
    for (QWidget* w = &view; w; w = w->parentWidget())
        if (auto* frame = qobject_cast<QMdiSubWindow*>(w))
            return frame;
    return nullptr;
}

QWidget& SoakSteps::WindowOf(int i)
{
    if (framed)
        return *FrameOf(*views[static_cast<std::size_t>(i)]);
    return *windows[static_cast<std::size_t>(i)];
}

// Moves both the soak's own index and the real focus. With frames the MDI area is told too,
// because commands routed through the main frame go to its active child.
void SoakSteps::Activate(int i)
{
    active = i;
    if (framed)
        App().MainFrame()->MdiArea()->setActiveSubWindow(FrameOf(*views[static_cast<std::size_t>(i)]));
    WindowOf(i).activateWindow();
    views[static_cast<std::size_t>(i)]->setFocus();
    // Activation and focus changes arrive as events; handling them here keeps them from landing in
    // the middle of the next step.
    QCoreApplication::processEvents();
}

// Sends one key from the table and works out the bytes it may leave. A character without an ANSI
// form, such as Ω, leaves `outcome` as the caller set it.
void SoakSteps::TypeStep(const ViewState& state, Outcome& outcome)
{
    struct Typed {
        Qt::Key key;
        const char16_t* text;
    };
    static const Typed typed[] = {
        { Qt::Key_0, u"0" }, { Qt::Key_7, u"7" }, { Qt::Key_9, u"9" }, { Qt::Key_A, u"a" },
        { Qt::Key_F, u"F" }, { Qt::Key_C, u"c" }, { Qt::Key_G, u"g" }, { Qt::Key_Z, u"Z" },
        { Qt::Key_Less, u"<" }, { Qt::Key_Backslash, u"\\" }, { Qt::Key_Space, u" " },
        { Qt::Key_Eacute, u"\u00e9" }, { Qt::Key_ydiaeresis, u"\u00ff" }, { Qt::Key_unknown, u"\u03a9" },
        { Qt::Key_Return, u"\r" }, { Qt::Key_Backspace, u"\b" }, { Qt::Key_Escape, u"\x1b" },
        { Qt::Key_Tab, u"\t" }, { Qt::Key_Q, u"\x11" }, // Ctrl+Q: no command, its control code
    };
    const Typed& t = typed[Below(sizeof typed / sizeof typed[0])];
    const QString text = QString::fromUtf16(t.text);
    // Control characters get readable names, as the raw ones would garble the report.
    const std::string name = text == "\x11" ? "Ctrl+Q"
        : text == "\r"                      ? "Enter"
        : text == "\b"                      ? "Backspace"
        : text == "\x1b"                    ? "Escape"
        : text == "\t"                      ? "Tab"
                                            : text.toStdString();
    Note("type \"" + name + "\"");
    const Bytes before = DocBytes(*doc);
    // Key and text are given separately, so that a character without a key code of its own can be
    // typed, and Ctrl+Q can carry its control character.
    QTest::sendKeyEvent(
        QTest::Click, &View(), t.key, text, text == "\x11" ? Qt::ControlModifier : Qt::NoModifier);
    std::uint8_t ansi = 0;
    if (UnicodeToAnsi(text.toUcs4().front(), &ansi))
        outcome = ExpectTyping(before, state, doc->readOnly, settings.charSetFont, ansi);
}

// The bytes need no outcome here; the step checks the caret and selection instead. Shift takes
// precedence: with Ctrl+Shift+End the selection is checked, not the jump to the end.
void SoakSteps::NavigationStep()
{
    static const Qt::Key keys[] = { Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Home,
        Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown };
    static const char* names[] = { "Left", "Right", "Up", "Down", "Home", "End", "PageUp", "PageDown" };
    // Indexes both tables, which must keep the same order; the check below relies on 4 being Home
    // and 5 being End. In a document of 10 bytes, Ctrl+End has to leave the caret at offset 10.
    const int k = Below(8);
    Qt::KeyboardModifiers mods = Qt::NoModifier;
    if (Chance(15))
        mods |= Qt::ControlModifier;
    if (Chance(15))
        mods |= Qt::ShiftModifier;
    Note(std::string("key ") + (mods & Qt::ControlModifier ? "Ctrl+" : "")
        + (mods & Qt::ShiftModifier ? "Shift+" : "") + names[k]);
    QTest::keyClick(&View(), keys[k], mods);
    placed = true;
    const ViewState& v = View().State();
    if (mods & Qt::ShiftModifier)
        stepProblem = CheckKeySelection(v, doc->Size());
    else if (mods & Qt::ControlModifier && (k == 4 || k == 5)
        && v.layout.caretOffset != (k == 4 ? 0 : doc->Size()))
        stepProblem = "Ctrl+Home or Ctrl+End missed the start or end of the data";
}

// The point is within the client area unless `outside` is set. Then 40 in 100 points go above or
// below it, and 10 in 100 to its right, but none to its left.
QPoint SoakSteps::RandomPoint(bool outside)
{
    const LayoutState& l = View().State().layout;
    // Below takes a remainder, so a size of zero would divide by zero; each bound is raised to at
    // least 1.
    const int w = std::max(1, l.clientWidth), h = std::max(1, l.clientHeight);
    int x = Below(w), y = Below(h);
    // Up to three lines away: with a line height of 16, y runs from -1 to -48 above, or from h to
    // h + 47 below.
    if (outside && Chance(40))
        y = Chance(50) ? -1 - Below(3 * std::max(1, l.lineHeight)) : h + Below(3 * std::max(1, l.lineHeight));
    if (outside && Chance(10))
        x = w + Below(40);
    return { x, y };
}

void SoakSteps::ClickStep()
{
    const QPoint p = RandomPoint(false);
    const bool shift = Chance(20);
    Note("click " + std::to_string(p.x()) + "," + std::to_string(p.y()) + (shift ? " with Shift" : ""));
    QTest::mouseClick(&View(), Qt::LeftButton, shift ? Qt::ShiftModifier : Qt::NoModifier, p);
    placed = true;
}

// The press is inside the text, while each of the one to four moves may leave it. The release is
// at the last point moved to, so it adds no further movement.
void SoakSteps::DragStep()
{
    const QPoint from = RandomPoint(false);
    QTest::mousePress(&View(), Qt::LeftButton, Qt::NoModifier, from);
    std::string what = "drag " + std::to_string(from.x()) + "," + std::to_string(from.y());
    const int moves = 1 + Below(4);
    QPoint to = from;
    for (int i = 0; i < moves; ++i) {
        to = RandomPoint(true);
        QTest::mouseMove(&View(), to);
        what += " -> " + std::to_string(to.x()) + "," + std::to_string(to.y());
        // Ticks of the auto-scroll timer while the mouse is held outside.
        for (int tick = Below(4); tick > 0 && ViewTestAccess::ScrollTimerId(View()) != 0; --tick) {
            // The event is sent by hand, so scrolling does not depend on real time passing. The id
            // is read again for each tick, because handling one may stop the timer; zero ends the
            // loop.
            QTimerEvent timer(ViewTestAccess::ScrollTimerId(View()));
            QApplication::sendEvent(&View(), &timer);
            what += " tick";
        }
    }
    QTest::mouseRelease(&View(), Qt::LeftButton, Qt::NoModifier, to);
    Note(what);
    placed = true;
}

// Runs in three parts: check that the command is available, run it by key, routing or direct call,
// then choose the outcome from the bytes, clipboard and view state taken before it. A command that
// is not available returns early and leaves `outcome` untouched.
void SoakSteps::CommandStep(const ViewState& state, Outcome& outcome, int chosen)
{
    const int id = chosen ? chosen : kCommands[Below(sizeof kCommands / sizeof kCommands[0])];
    CommandState enabled;
    if (!View().OnUpdateCmd(id, enabled) || !enabled.enabled) {
        Note("(command " + std::to_string(id) + " not available)");
        return;
    }
    Note("command " + std::to_string(id));
    const Bytes before = DocBytes(*doc);
    // Taken before the command runs, as paste is judged by what the clipboard held at that moment.
    const Bytes clip = ClipboardBytes();
    int answer = 0;
    if (id == ID_EDIT_PASTE) {
        static const int answers[] = { IDYES, IDNO, IDCANCEL };
        // The answer is drawn here and not left to the responder, because the expected bytes
        // depend on it: Yes inserts, No overwrites and Cancel leaves the data alone.
        answer = answers[Below(3)];
        responder.scriptedAnswers = { answer };
    }
    // The keys of the accelerator table and the menu texts run the same
    // commands.
    struct Shortcut {
        int id;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* name;
    };
    static const Shortcut shortcuts[] = {
        { ID_EDIT_CUT, Qt::Key_X, Qt::ControlModifier, "Ctrl+X" },
        { ID_EDIT_UNDO, Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z" },
        { ID_EDIT_UNDO, Qt::Key_Backspace, Qt::AltModifier, "Alt+Backspace" },
        { ID_EDIT_REDO, Qt::Key_Y, Qt::ControlModifier, "Ctrl+Y" },
        { ID_EDIT_REDO, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Z" },
        { ID_EDIT_CUT, Qt::Key_Delete, Qt::NoModifier, "Delete" },
        { ID_EDIT_COPY, Qt::Key_C, Qt::ControlModifier, "Ctrl+C" },
        { ID_EDIT_PASTE, Qt::Key_V, Qt::ControlModifier, "Ctrl+V" },
        { ID_EDIT_PASTE, Qt::Key_Insert, Qt::ShiftModifier, "Shift+Insert" },
        { ID_EDIT_SELECT_ALL, Qt::Key_A, Qt::ControlModifier, "Ctrl+A" },
        { ID_TOGGLE_INSERT_MODE, Qt::Key_Insert, Qt::NoModifier, "Insert" },
        { ID_READ_ONLY_MODE, Qt::Key_R, Qt::AltModifier, "Alt+R" },
        { ID_ADD_BOOKMARK, Qt::Key_W, Qt::ControlModifier, "Ctrl+W" },
    };
    const Shortcut* key = nullptr;
    // The first match is always taken, and a later one for the same command replaces it half the
    // time. Undo thus comes by Ctrl+Z or Alt+Backspace equally often; a command without a row
    // keeps `key` null.
    for (const Shortcut& k : shortcuts)
        if (k.id == id && (!key || Chance(50)))
            key = &k;
    if (key && Chance(50)) {
        Note(std::string("by key ") + key->name);
        QTest::keyClick(&View(), key->key, key->modifiers);
    } else if (framed && App().MainFrame()->ActiveView() == &View()) {
        App().MainFrame()->RouteCommand(id);
    } else {
        View().OnCmdMsg(id);
    }
    // A paste that asked nothing would leave its answer behind for an unrelated message of a later
    // step.
    responder.scriptedAnswers.clear();
    static const int placing[] = { ID_EDIT_UNDO, ID_EDIT_REDO, ID_EDIT_CUT, ID_EDIT_CLEAR, ID_EDIT_SELECT_ALL,
        ID_SELECT_BLOCK, ID_GO_TO, ID_GOTO_BOOKMARK, ID_REVERT, ID_GOTO_BOOKMARK_1, ID_GOTO_BOOKMARK_1 + 1,
        ID_GOTO_BOOKMARK_1 + 4, ID_GOTO_BOOKMARK_9 };
    // Only commands that set the caret or selection themselves count as placing. After the others,
    // a selection may still reach past the data until it is next used.
    placed = std::find(std::begin(placing), std::end(placing), id) != std::end(placing);
    if (id == ID_GO_TO && responder.dialogAccepted)
        stepProblem = CheckGoTo(state, View().State(), responder.lineValues, doc->Size());

    switch (id) {
    case ID_EDIT_CUT:
    case ID_EDIT_CLEAR: outcome = ExpectCut(before, state); break;
    case ID_EDIT_PASTE:
        outcome = answer == IDCANCEL ? Outcome::Exactly(before)
                                     : ExpectPaste(before, state, clip, answer == IDYES);
        break;
    case ID_APPEND:
        // Without an accepted dialog holding exactly one field, nothing is appended and the bytes
        // must stay as they were.
        outcome = Outcome::Exactly(before);
        if (responder.dialogAccepted && responder.lineValues.size() == 1)
            outcome = ExpectAppend(before, std::atoi(responder.lineValues[0].c_str()));
        break;
    case ID_REVERT:
        // A load that fails part-way leaves the document empty.
        outcome = Outcome::Exactly(disk);
        outcome.Allow(before);
        if (!responder.messages.empty())
            outcome.Allow({});
        break;
    case ID_INSERT_FILE:
        // The file goes in at the caret (brought back to the end-of-file
        // position when it lies past it).
        outcome = Outcome::Exactly(before);
        // The file can only have gone in if the last file dialog answered with the path to open;
        // any other answer must leave the bytes unchanged.
        if (responder.lastFileName == responder.openPath) {
            Bytes b = before;
            // With 5 bytes and the caret at 8, the clamp gives 5 and the file is expected at the
            // end.
            b.insert(b.begin()
                    + std::clamp<std::int64_t>(
                        state.layout.caretOffset, 0, static_cast<std::int64_t>(b.size())),
                inserted.begin(), inserted.end());
            outcome = Outcome::Exactly(b);
        }
        break;
    case ID_EDIT_UNDO:
    case ID_EDIT_REDO:
        // After only reads the model's place in the history. The move is kept because Follow needs
        // it once the bytes the step left are known.
        historyMove = id == ID_EDIT_UNDO ? -1 : 1;
        outcome = history.After(before, historyMove);
        break;
    case ID_EDIT_PASTE_SPECIAL:
    case ID_EDIT_REPEAT: // repeats a replacement too
    case ID_MANIPULATE_BITS: outcome = Outcome::Any(); break;
    // Commands not listed, such as Copy, Find or the bookmark commands, must not change a byte.
    default: outcome = Outcome::Exactly(before); break;
    }
    // What Cut, Clear and Copy put on the clipboard is the coded text of
    // the bytes they took.
    if ((id == ID_EDIT_CUT || id == ID_EDIT_CLEAR) && DocBytes(*doc) != before) {
        const Bytes after = DocBytes(*doc);
        Bytes removed;
        std::size_t p = 0;
        // The first difference marks where the cut began, and the drop in size tells how much
        // went. From "abcd" to "ad", p stops at 1 and two bytes are missing, which gives "bc". A
        // mismatch is only noted and does not set `stepProblem`.
        while (p < after.size() && after[p] == before[p])
            ++p;
        removed.assign(before.begin() + static_cast<std::ptrdiff_t>(p),
            before.begin() + static_cast<std::ptrdiff_t>(p + before.size() - after.size()));
        if (QApplication::clipboard()->text().toStdString() != CodedText(removed))
            Note("(clipboard differs from the coded text of the cut bytes)");
    }
}

// Presses one button, usually after new texts and options; in the other 40 of 100 steps the dialog
// keeps its fields, as when a user presses Find Next again.
void SoakSteps::FindDialogStep(Outcome& outcome)
{
    auto* dialog = qobject_cast<CFindReplaceDialog*>(FindController::Of(View()).state.findDialog.data());
    if (!dialog) {
        Note("(no find dialog)");
        return;
    }
    if (Chance(60)) {
        // A piece of the data, or letters that may or may not occur.
        QString text;
        const Bytes& b = model;
        if (!b.empty() && Chance(70)) {
            const int from = Below(static_cast<int>(b.size()));
            // The length is cut to the bytes left after `from`: with 10 bytes and `from` 8, n is 1
            // or 2.
            const int n = 1 + Below(std::min<int>(4, static_cast<int>(b.size()) - from));
            for (int i = from; i < from + n; ++i)
                text += QChar(AnsiToUnicode(b[static_cast<std::size_t>(i)]));
        } else {
            // The string has six characters, so a start from 0 to 5 yields at least one.
            text = QStringLiteral("aA<\\ x").mid(Below(6), 1 + Below(2));
        }
        dialog->findEdit->setText(text);
        // A plain find dialog has no replace field or replace buttons, so these pointers are
        // tested before use here and below.
        if (dialog->replaceEdit)
            dialog->replaceEdit->setText(QStringLiteral("Zz<").left(Below(4)));
        if (Chance(30))
            dialog->matchCaseBox->toggle();
        if (Chance(20))
            dialog->wholeWordBox->toggle();
        if (dialog->upButton && Chance(30))
            (Chance(50) ? dialog->upButton : dialog->downButton)->setChecked(true);
    }
    std::vector<QPushButton*> buttons{ dialog->findNextButton, dialog->cancelButton };
    if (dialog->replaceButton)
        buttons.insert(buttons.end(), { dialog->replaceButton, dialog->replaceAllButton });
    QPushButton* button = buttons[static_cast<std::size_t>(Below(static_cast<int>(buttons.size())))];
    // Noted before the press, so that the report shows the fields the press acted on.
    Note("find dialog: \"" + dialog->findEdit->text().toStdString() + "\""
        + (dialog->replaceEdit ? " -> \"" + dialog->replaceEdit->text().toStdString() + "\"" : "")
        + (dialog->matchCaseBox->isChecked() ? " case" : "")
        + (dialog->wholeWordBox->isChecked() ? " word" : "") + " press \"" + button->text().toStdString()
        + "\"");
    if (!button->isEnabled()) {
        Note("(disabled)");
        return;
    }
    button->click();
    placed = button == dialog->findNextButton;
    if (button == dialog->replaceButton || button == dialog->replaceAllButton)
        outcome = Outcome::Any();
}

// Scrolling gives no outcome, since it must not touch the data.
void SoakSteps::ScrollStep()
{
    CBynexView& v = View();
    if (Chance(30)) {
        // One notch of a wheel is 120 units, so this turns it one to three notches either way.
        const int delta = (Chance(50) ? 120 : -120) * (1 + Below(3));
        Note("wheel " + std::to_string(delta));
        const QPointF at(10, 10);
        QWheelEvent wheel(at, v.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        QApplication::sendEvent(&v, &wheel);
        return;
    }
    static const ScrollCode codes[] = { ScrollCode::LineUp, ScrollCode::LineDown, ScrollCode::PageUp,
        ScrollCode::PageDown, ScrollCode::ThumbPosition, ScrollCode::ThumbTrack, ScrollCode::Top,
        ScrollCode::Bottom, ScrollCode::EndScroll };
    // Positions as a scroll bar gives them: within its range.
    const int c = Below(9);
    // The maximum itself is a valid position, hence the 1 added; the outer bound keeps Below from
    // being given zero.
    const int position = Below(std::max(1, v.State().layout.vScrollMax + 1));
    const bool vertical = Chance(70);
    Note(std::string(vertical ? "vscroll " : "hscroll ") + std::to_string(c) + " at "
        + std::to_string(position));
    if (vertical)
        v.OnVScroll(codes[c], position);
    else
        v.OnHScroll(codes[c], Below(std::max(1, v.State().layout.hScrollMax + 1)));
}

void SoakSteps::ResizeStep()
{
    const int w = 60 + Below(600), h = 30 + Below(360);
    Note("resize " + std::to_string(w) + "x" + std::to_string(h));
    WindowOf(active).resize(w, h);
    // Without frames no layout ties the view to its window, so it is resized separately. An MDI
    // child resizes its contents itself.
    if (!framed)
        View().resize(w, h);
}

// Changes one setting of the shared record. Views see it only through the update at the end, which
// makes them lay themselves out again.
void SoakSteps::SettingsStep()
{
    switch (Below(4)) {
    case 0: settings.bytesPerLine = 1 + Below(40); break;
    case 1:
        settings.autoBytesPerLine = settings.autoBytesPerLine == kAutomaticBytesPerLine
            ? kFixedBytesPerLine
            : kAutomaticBytesPerLine;
        break;
    case 2: settings.offsetLength = 1 + Below(9); break;
    default: settings.charSetFont = settings.charSetFont == kCharSetAnsi ? kCharSetOem : kCharSetAnsi; break;
    }
    Note("settings bytesPerLine " + std::to_string(settings.bytesPerLine)
        + (settings.autoBytesPerLine ? " auto" : "") + " offsetLength "
        + std::to_string(settings.offsetLength) + " charSet " + std::to_string(settings.charSetFont));
    // As the Options sheet does: the document lays its views out again.
    doc->UpdateAllViews();
}

void SoakSteps::ClipboardStep()
{
    static const char16_t* texts[]
        = { u"", u"A", u"<bh:00>", u"ab\\<c", u"\u00e9\u00ff", u"\u03a9x", u"0123456789abcdef", u"\r\n" };
    QString text = QString::fromUtf16(texts[Below(sizeof texts / sizeof texts[0])]);
    // Repeats the text up to 20 times, so that a paste can also cover several lines.
    if (Chance(30))
        text = text.repeated(1 + Below(20));
    Note("clipboard \"" + text.toStdString() + "\"");
    QApplication::clipboard()->setText(text);
}

// Keeps between one and three views: opening with three already there, or closing the only one,
// falls through to activating a random view.
void SoakSteps::WindowStep()
{
    const int choice = Below(3);
    if (choice == 0 && views.size() < 3) {
        Note("new window");
        const std::size_t had = views.size();
        AddView();
        // Counts a window only if the list really grew, as New Window goes through the application
        // in framed mode.
        windowsOpened += views.size() > had;
    } else if (choice == 1 && views.size() > 1) {
        const int i = Below(static_cast<int>(views.size()));
        Note("close view " + std::to_string(i));
        CloseView(i);
        // The closed view may have held the focus, so a remaining one receives it before the next
        // step.
        Activate(active);
    } else {
        const int i = Below(static_cast<int>(views.size()));
        Note("activate view " + std::to_string(i));
        Activate(i);
    }
}
} // namespace tavix
