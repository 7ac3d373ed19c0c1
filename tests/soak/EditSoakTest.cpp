// The editing soak: random keys, clicks, drags, scrolling, settings changes
// and commands on random small documents shown in one to three views. After
// every step each view's caret, selection, layout and bookmarks must fit the
// data, every view paints, and for the commands whose effect is simple the
// bytes must equal those of the plain reference model (SoakModel). Each
// document is one round with its own seed; a failure prints that seed and
// the steps of the round.
//
// TAVIX_SOAK_SEED (first round's seed) and TAVIX_SOAK_STEPS (steps over all
// rounds) choose a run; a failing round is repeated alone with the seed it
// prints, and TAVIX_SOAK_TRACE=1 adds the views' state to every step.

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "AppSession.h"
#include "DocBytes.h"
#include "SoakModel.h"
#include "app/BynexApp.h"
#include "app/DocTemplate.h"
#include "app/MainFrame.h"
#include "commands/OffsetField.h"
#include "doc/Allocation.h"
#include "doc/BynexDoc.h"
#include "platform/CodePage.h"
#include "platform/FindReplaceDialog.h"
#include "platform/Modal.h"
#include "res/CommandIds.h"
#include "view/BynexView.h"

namespace {
std::uint64_t EnvNumber(const char* name, std::uint64_t fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 0) : fallback;
}

// The bytes in hexadecimal, the first 64 of them.
std::string Hex(const Bytes& b)
{
    static const char digits[] = "0123456789abcdef";
    std::string s;
    for (std::size_t i = 0; i < b.size(); ++i) {
        if (i == 64) {
            s += "...";
            break;
        }
        const std::uint8_t c = b[i];
        s += digits[c >> 4];
        s += digits[c & 15];
    }
    return s;
}

// The clipboard text as the editor reads it: ANSI bytes, "?" for what has
// no ANSI form, up to the first zero.
Bytes ClipboardBytes()
{
    Bytes b;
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

// Answers every message box and dialog at random and notes what it did.
class SoakResponder : public ModalResponder {
public:
    explicit SoakResponder(std::mt19937_64& rng)
        : rng(rng)
    {
        SetModalResponder(this);
    }
    ~SoakResponder() override { SetModalResponder(nullptr); }

    int Message(const MessageRequest& request) override
    {
        int answer = IDOK;
        switch (request.buttons) {
        case MsgButtons::Ok: answer = IDOK; break;
        case MsgButtons::OkCancel: answer = Pick({ IDOK, IDCANCEL }); break;
        case MsgButtons::YesNo: answer = Pick({ IDYES, IDNO }); break;
        case MsgButtons::YesNoCancel: answer = Pick({ IDYES, IDNO, IDCANCEL }); break;
        }
        if (!scriptedAnswers.empty()) {
            answer = scriptedAnswers.front();
            scriptedAnswers.erase(scriptedAnswers.begin());
        }
        messages.push_back(request.text.toStdString());
        Note("message \"" + request.text.toStdString() + "\" -> " + std::to_string(answer));
        return answer;
    }

    // Fills the fields of any dialog with plausible values, then presses OK
    // (or, now and then, Cancel). A dialog that refuses its fields is
    // cancelled.
    int Dialog(QDialog& dialog) override
    {
        std::string what = "dialog \"" + dialog.windowTitle().toStdString() + "\"";
        lineValues.clear();
        for (QLineEdit* edit : dialog.findChildren<QLineEdit*>()) {
            if (!edit->isEnabled() || edit->isReadOnly())
                continue;
            // A hexdump reaching far past the data would write gigabytes of
            // blank lines: its offsets stay small.
            const bool small = dialog.windowTitle() == QStringLiteral("Export hexdump");
            const QString value = small ? QString::number(Below(600)) : FieldValue();
            edit->setText(value);
            lineValues.push_back(value.toStdString());
            what += " [" + value.toStdString() + "]";
        }
        for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
            if (box->isEnabled() && Chance(50)) {
                box->setChecked(!box->isChecked());
                what += " toggled \"" + box->text().toStdString() + "\"";
            }
        for (QRadioButton* radio : dialog.findChildren<QRadioButton*>())
            if (radio->isEnabled() && Chance(30)) {
                radio->setChecked(true);
                what += " chose \"" + radio->text().toStdString() + "\"";
            }
        for (QListWidget* list : dialog.findChildren<QListWidget*>())
            if (list->count() > 0 && Chance(85)) {
                const int row = Below(list->count());
                list->setCurrentRow(row);
                what += " row " + std::to_string(row);
            }
        for (QComboBox* combo : dialog.findChildren<QComboBox*>())
            if (combo->count() > 0 && Chance(50)) {
                combo->setCurrentIndex(Below(combo->count()));
                what += " item " + std::to_string(combo->currentIndex());
            }
        int result = QDialog::Rejected;
        if (Chance(85)) {
            dialog.accept();
            result = dialog.result();
        }
        if (result != QDialog::Accepted)
            dialog.reject();
        dialogAccepted = result == QDialog::Accepted;
        Note(what + (dialogAccepted ? " -> OK" : " -> Cancel"));
        return result;
    }

    QString FileName(const FileRequest& request) override
    {
        const QString path = Chance(10) ? QString() : (request.save ? savePath : openPath);
        Note("file dialog \"" + request.caption.toStdString() + "\" -> " + path.toStdString());
        lastFileName = path;
        return path;
    }

    void Note(std::string s)
    {
        std::replace(s.begin(), s.end(), '\n', '|');
        notes += (notes.empty() ? "" : "; ") + s;
    }
    bool Chance(int percent) { return Below(100) < percent; }
    int Below(int n) { return static_cast<int>(rng() % static_cast<std::uint64_t>(n)); }

    std::vector<std::string> messages;
    std::vector<std::string> lineValues; // the fields of the last dialog
    std::vector<int> scriptedAnswers; // answers for the next messages, in order
    bool dialogAccepted = false;
    std::string notes;
    QString openPath, savePath;
    QString lastFileName; // the last file dialog's answer

private:
    int Pick(std::initializer_list<int> answers)
    {
        return *(answers.begin() + Below(static_cast<int>(answers.size())));
    }

    // Numbers in the forms the dialogs read, names, and some rubbish.
    QString FieldValue()
    {
        switch (Below(10)) {
        case 0: return QString::number(Below(40));
        case 1: return QStringLiteral("x%1").arg(Below(400), 0, 16);
        case 2: return QString::number(Below(3) + 1);
        case 3: return QStringLiteral("-%1").arg(Below(5));
        case 4: return QString();
        case 5: return QStringLiteral("name%1").arg(Below(5));
        case 6: return QStringLiteral("x7fffffff");
        case 8: return QStringLiteral("+%1").arg(Below(40));
        case 9: return QStringLiteral("0x%1").arg(Below(400), 0, 16);
        default: return QString::number(Below(600));
        }
    }

    std::mt19937_64& rng;
};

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

class Soak {
public:
    // `framed`: the documents open through the application into child
    // frames of the main window, New Window and Close go through the frames
    // and commands through the main frame's routing.
    explicit Soak(bool framed = false)
        : framed(framed)
        , responder(rng)
    {
    }

    // Runs rounds from `seed` until `steps` steps are done; false on failure.
    bool Run(std::uint64_t seed, long steps)
    {
        for (std::uint64_t roundSeed = seed; steps > 0; ++roundSeed) {
            if (!Round(roundSeed, steps))
                return false;
            ++rounds;
        }
        std::printf("soak: %ld rounds, %ld steps, %ld changed the bytes, %ld unmodelled, %ld with failing "
                    "allocations, %ld messages, %ld new windows\n",
            rounds, stepsDone, changedSteps, unmodelledSteps, failingSteps, messagesShown, windowsOpened);
        return true;
    }

private:
    bool Round(std::uint64_t seed, long& budget)
    {
        rng.seed(seed);
        log.clear();
        roundSeed = seed;
        NewDocument();
        const long steps = std::min<long>(budget, 40 + static_cast<long>(rng() % 360));
        bool ok = true;
        for (long i = 0; i < steps && ok; ++i)
            ok = Step();
        budget -= steps;
        CloseDocument();
        return ok;
    }

    int Below(int n) { return static_cast<int>(rng() % static_cast<std::uint64_t>(n)); }
    bool Chance(int percent) { return Below(100) < percent; }

    // Random bytes, often from a few values so that searches and repeats meet.
    Bytes RandomBytes(int maxSize)
    {
        const int size = Chance(10) ? Below(2) : Below(maxSize + 1);
        static const std::uint8_t common[] = { 0x00, 0x41, 0x61, 0x3C, 0x5C, 0x0D, 0xFF, 0x20 };
        Bytes b(static_cast<std::size_t>(size));
        const bool few = Chance(50);
        for (auto& c : b)
            c = few ? common[Below(sizeof common)] : static_cast<std::uint8_t>(rng());
        return b;
    }

    void WriteFile(const QString& path, const Bytes& b)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(reinterpret_cast<const char*>(b.data()), static_cast<qint64>(b.size()));
    }

    void NewDocument()
    {
        App().autoBytesPerLine = Chance(30) ? 1 : 0;
        App().bytesPerLine = 1 + Below(Chance(50) ? 8 : 40);
        App().offsetLength = 1 + Below(9);
        App().charSetFont = Chance(70) ? kCharSetAnsi : kCharSetOem;
        disk = RandomBytes(Chance(20) ? 2000 : 300);
        const QString path = dir.filePath(QStringLiteral("doc.bin"));
        WriteFile(path, disk);
        inserted = RandomBytes(40);
        WriteFile(dir.filePath(QStringLiteral("insert.bin")), inserted);
        responder.openPath = dir.filePath(QStringLiteral("insert.bin"));
        responder.savePath = dir.filePath(QStringLiteral("saved.bin"));

        if (framed) {
            doc = App().OpenDocumentFile(path);
            views = doc ? doc->Views() : std::vector<CBynexView*>();
            active = 0;
        } else {
            ownedDoc = std::make_unique<CBynexDoc>();
            doc = ownedDoc.get();
            EXPECT_TRUE(SetDocBytes(*doc, disk));
            doc->pathName = path;
            doc->untitled = 0;
        }
        model = disk;
        snapshots = { disk };
        current = 0;
        sharedLines = false;
        // Nothing of an earlier round may reach into this one.
        QApplication::clipboard()->setText(QStringLiteral("clip"));
        const int count = 1 + Below(3);
        for (int i = static_cast<int>(views.size()); i < count; ++i)
            AddView();
        Note("document of " + std::to_string(disk.size()) + " bytes " + Hex(disk) + ", bytesPerLine "
            + std::to_string(App().bytesPerLine) + (App().autoBytesPerLine ? " auto" : "") + ", offsetLength "
            + std::to_string(App().offsetLength) + ", charSet " + std::to_string(App().charSetFont) + ", "
            + std::to_string(count) + " views");
        FlushNote();
    }

    void CloseDocument()
    {
        if (framed) {
            App().DocTemplate().CloseDocument(doc);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            views.clear();
        }
        while (!windows.empty())
            CloseView(0);
        ownedDoc.reset();
        doc = nullptr;
    }

    // A view in a window of its own, as a New Window would give.
    void AddView()
    {
        if (framed) {
            Activate(active);
            App().MainFrame()->RouteCommand(ID_WINDOW_NEW);
            views = doc->Views();
            Activate(static_cast<int>(views.size()) - 1);
            return;
        }
        auto window = std::make_unique<QWidget>();
        const int w = 160 + Below(480), h = 60 + Below(300);
        window->resize(w, h);
        auto* view = new CBynexView(doc, window.get());
        view->setGeometry(0, 0, w, h);
        window->show();
        views.push_back(view);
        windows.push_back(std::move(window));
        Activate(static_cast<int>(views.size()) - 1);
    }

    void CloseView(int i)
    {
        if (framed) {
            FrameOf(*views[static_cast<std::size_t>(i)])->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            views = doc->Views();
            active = std::min(active, static_cast<int>(views.size()) - 1);
            return;
        }
        windows.erase(windows.begin() + i);
        views.erase(views.begin() + i);
        active = std::min(active, static_cast<int>(views.size()) - 1);
    }

    static QMdiSubWindow* FrameOf(QWidget& view)
    {
        for (QWidget* w = &view; w; w = w->parentWidget())
            if (auto* frame = qobject_cast<QMdiSubWindow*>(w))
                return frame;
        return nullptr;
    }

    // The window that holds view i.
    QWidget& WindowOf(int i)
    {
        if (framed)
            return *FrameOf(*views[static_cast<std::size_t>(i)]);
        return *windows[static_cast<std::size_t>(i)];
    }

    void Activate(int i)
    {
        active = i;
        if (framed)
            App().MainFrame()->MdiArea()->setActiveSubWindow(FrameOf(*views[static_cast<std::size_t>(i)]));
        WindowOf(i).activateWindow();
        views[static_cast<std::size_t>(i)]->setFocus();
        QCoreApplication::processEvents();
    }

    CBynexView& View() { return *views[static_cast<std::size_t>(active)]; }

    void Note(const std::string& s) { step += (step.empty() ? "" : " ") + s; }
    void FlushNote()
    {
        log.push_back(step);
        step.clear();
    }

    // One random step and its checks.
    bool Step()
    {
        const Bytes before = DocBytes(*doc);
        const ViewState state = View().state;
        placed = false;
        stepProblem.clear();
        responder.messages.clear();
        responder.notes.clear();
        responder.lastFileName.clear();
        Outcome outcome = Outcome::Exactly(before);
        historyMove = 0;
        const int failAfter = Chance(4) ? Below(3) : -1;
        if (failAfter >= 0) {
            Note("[allocations fail after " + std::to_string(failAfter) + "]");
            FailAllocationsAfter(failAfter);
        }

        const int kind = Below(108);
        if (kind < 30)
            TypeStep(state, outcome);
        else if (kind < 48)
            NavigationStep();
        else if (kind < 56)
            ClickStep();
        else if (kind < 61)
            DragStep();
        else if (kind < 79)
            CommandStep(state, outcome);
        else if (kind < 83)
            FindDialogStep(outcome);
        else if (kind < 88)
            ScrollStep();
        else if (kind < 90)
            ResizeStep();
        else if (kind < 92)
            SettingsStep();
        else if (kind < 95)
            ClipboardStep();
        else if (kind < 100)
            WindowStep();
        else // Undo and Redo often enough to walk back and forth over many steps
            CommandStep(state, outcome, Chance(60) ? ID_EDIT_UNDO : ID_EDIT_REDO);
        ResetAllocationFailures();
        if (!responder.notes.empty())
            Note("{" + responder.notes + "}");

        // A step whose storage failed may leave the bytes as they were.
        if (failAfter >= 0)
            outcome.Allow(before);
        const Bytes after = DocBytes(*doc);
        ++stepsDone;
        changedSteps += after != before;
        unmodelledSteps += outcome.any;
        failingSteps += failAfter >= 0;
        messagesShown += static_cast<long>(responder.messages.size());
        sharedLines = sharedLines || (App().autoBytesPerLine && views.size() > 1);
        std::string problem;
        if (!outcome.Admits(after))
            problem = "bytes differ from the model: got " + Hex(after) + ", expected "
                + (outcome.allowed.empty() ? std::string("?") : Hex(outcome.allowed.front()));
        if (!doc->Data().Valid())
            problem = "byte store broke its rules (balance, sizes, pieces inside their sources)";
        if (problem.empty())
            problem = stepProblem;
        for (std::size_t i = 0; i < views.size() && problem.empty(); ++i) {
            CBynexView& v = *views[i];
            v.repaint();
            problem = CheckViewState(v.state, doc->Size(), placed && &v == &View(), !sharedLines);
            if (problem.empty())
                problem = CheckBookmarks(v);
            if (problem.empty() && v.WindowText().contains(" *]") != doc->IsModified())
                problem = "window text " + v.WindowText().toStdString() + " misses the modified state";
            if (!problem.empty())
                problem = "view " + std::to_string(i) + ": " + problem;
        }
        if (trace)
            for (std::size_t i = 0; i < views.size(); ++i) {
                const ViewState& v = views[i]->state;
                Note("\n     view " + std::to_string(i) + ": caret " + std::to_string(v.layout.caretOffset)
                    + " top " + std::to_string(v.layout.topLine) + " lines "
                    + std::to_string(v.layout.lineCount) + " sel "
                    + std::to_string(v.selection.selectionActive) + " " + std::to_string(v.selection.selStart)
                    + ".." + std::to_string(v.selection.selEnd) + " size " + std::to_string(doc->Size()));
            }
        FlushNote();
        model = after;
        FollowHistory(before, after);
        if (problem.empty())
            return true;
        std::ostringstream report;
        report << "Soak failure: " << problem << "\nRepeat with TAVIX_SOAK_SEED=" << roundSeed
               << " TAVIX_SOAK_STEPS=" << log.size() - 1 << "\nSteps:\n";
        for (std::size_t i = 0; i < log.size(); ++i)
            report << "  " << i << ": " << log[i] << "\n";
        ADD_FAILURE() << report.str();
        return false;
    }

    std::string CheckBookmarks(const CBynexView& v)
    {
        const BookmarkList& list = v.bookmarks;
        if (list.bookmarkCount < 0 || list.bookmarkCount > kMaxBookmarks)
            return "bookmarkCount " + std::to_string(list.bookmarkCount);
        for (int i = 0; i < list.bookmarkCount; ++i) {
            if (list.bookmarks[static_cast<std::size_t>(i)].offset < 0)
                return "negative bookmark";
            for (int j = 0; j < i; ++j)
                if (list.bookmarks[static_cast<std::size_t>(j)].offset
                    == list.bookmarks[static_cast<std::size_t>(i)].offset)
                    return "two bookmarks on one offset";
        }
        return "";
    }

    // Typed characters: digits of both cases, letters, syntax characters,
    // Windows-1252 letters, one without an ANSI form, and the control keys.
    void TypeStep(const ViewState& state, Outcome& outcome)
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
        const std::string name = text == "\x11" ? "Ctrl+Q"
            : text == "\r"                      ? "Enter"
            : text == "\b"                      ? "Backspace"
            : text == "\x1b"                    ? "Escape"
            : text == "\t"                      ? "Tab"
                                                : text.toStdString();
        Note("type \"" + name + "\"");
        const Bytes before = DocBytes(*doc);
        QTest::sendKeyEvent(
            QTest::Click, &View(), t.key, text, text == "\x11" ? Qt::ControlModifier : Qt::NoModifier);
        std::uint8_t ansi = 0;
        if (UnicodeToAnsi(text.toUcs4().front(), &ansi))
            outcome = ExpectTyping(before, state, doc->readOnly != 0, App().charSetFont, ansi);
    }

    void NavigationStep()
    {
        static const Qt::Key keys[] = { Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Home,
            Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown };
        static const char* names[] = { "Left", "Right", "Up", "Down", "Home", "End", "PageUp", "PageDown" };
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
        const ViewState& v = View().state;
        if (mods & Qt::ShiftModifier)
            stepProblem = CheckKeySelection(v, doc->Size());
        else if (mods & Qt::ControlModifier && (k == 4 || k == 5)
            && v.layout.caretOffset != (k == 4 ? 0 : doc->Size()))
            stepProblem = "Ctrl+Home or Ctrl+End missed the start or end of the data";
    }

    // A point of the view: mostly on the text, sometimes above, below or
    // beside it.
    QPoint RandomPoint(bool outside)
    {
        const LayoutState& l = View().state.layout;
        const int w = std::max(1, l.clientWidth), h = std::max(1, l.clientHeight);
        int x = Below(w), y = Below(h);
        if (outside && Chance(40))
            y = Chance(50) ? -1 - Below(3 * std::max(1, l.lineHeight))
                           : h + Below(3 * std::max(1, l.lineHeight));
        if (outside && Chance(10))
            x = w + Below(40);
        return { x, y };
    }

    void ClickStep()
    {
        const QPoint p = RandomPoint(false);
        const bool shift = Chance(20);
        Note("click " + std::to_string(p.x()) + "," + std::to_string(p.y()) + (shift ? " with Shift" : ""));
        QTest::mouseClick(&View(), Qt::LeftButton, shift ? Qt::ShiftModifier : Qt::NoModifier, p);
        placed = true;
    }

    void DragStep()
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
            for (int tick = Below(4); tick > 0 && View().scrollTimerId != 0; --tick) {
                QTimerEvent timer(View().scrollTimerId);
                QApplication::sendEvent(&View(), &timer);
                what += " tick";
            }
        }
        QTest::mouseRelease(&View(), Qt::LeftButton, Qt::NoModifier, to);
        Note(what);
        placed = true;
    }

    // An accepted Go To put the caret where its entry says, without a selection.
    std::string CheckGoTo(const ViewState& before)
    {
        const ViewState& v = View().state;
        std::int64_t target = -1;
        const std::int64_t caret = std::clamp<std::int64_t>(before.layout.caretOffset, 0, doc->Size());
        if (responder.lineValues.size() != 1
            || ReadGoToField(responder.lineValues[0], caret, doc->Size(), target) != GoToRead::Read)
            return "Go To accepted an entry it cannot read";
        if (v.layout.caretOffset != target || v.layout.caretNibble != 0 || v.selection.selectionActive)
            return "Go To put the caret on " + std::to_string(v.layout.caretOffset) + ", not "
                + std::to_string(target);
        return "";
    }

    // A random command, or `chosen`.
    void CommandStep(const ViewState& state, Outcome& outcome, int chosen = 0)
    {
        const int id = chosen ? chosen : kCommands[Below(sizeof kCommands / sizeof kCommands[0])];
        CommandState enabled;
        if (!View().OnUpdateCmd(id, enabled) || !enabled.enabled) {
            Note("(command " + std::to_string(id) + " not available)");
            return;
        }
        Note("command " + std::to_string(id));
        const Bytes before = DocBytes(*doc);
        const Bytes clip = ClipboardBytes();
        int answer = 0;
        if (id == ID_EDIT_PASTE) {
            static const int answers[] = { IDYES, IDNO, IDCANCEL };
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
        responder.scriptedAnswers.clear();
        static const int placing[] = { ID_EDIT_UNDO, ID_EDIT_REDO, ID_EDIT_CUT, ID_EDIT_CLEAR,
            ID_EDIT_SELECT_ALL, ID_SELECT_BLOCK, ID_GO_TO, ID_GOTO_BOOKMARK, ID_REVERT, ID_GOTO_BOOKMARK_1,
            ID_GOTO_BOOKMARK_1 + 1, ID_GOTO_BOOKMARK_1 + 4, ID_GOTO_BOOKMARK_9 };
        placed = std::find(std::begin(placing), std::end(placing), id) != std::end(placing);
        if (id == ID_GO_TO && responder.dialogAccepted)
            stepProblem = CheckGoTo(state);

        switch (id) {
        case ID_EDIT_CUT:
        case ID_EDIT_CLEAR: outcome = ExpectCut(before, state); break;
        case ID_EDIT_PASTE:
            outcome = answer == IDCANCEL ? Outcome::Exactly(before)
                                         : ExpectPaste(before, state, clip, answer == IDYES);
            break;
        case ID_APPEND:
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
            if (responder.lastFileName == responder.openPath) {
                Bytes b = before;
                b.insert(b.begin()
                        + std::clamp<std::int64_t>(
                            state.layout.caretOffset, 0, static_cast<std::int64_t>(b.size())),
                    inserted.begin(), inserted.end());
                outcome = Outcome::Exactly(b);
            }
            break;
        case ID_EDIT_UNDO:
        case ID_EDIT_REDO:
            historyMove = id == ID_EDIT_UNDO ? -1 : 1;
            outcome = HistoryOutcome(before, historyMove);
            break;
        case ID_EDIT_PASTE_SPECIAL:
        case ID_EDIT_REPEAT: // repeats a replacement too
        case ID_MANIPULATE_BITS: outcome = Outcome::Any(); break;
        default: outcome = Outcome::Exactly(before); break;
        }
        // What Cut, Clear and Copy put on the clipboard is the coded text of
        // the bytes they took.
        if ((id == ID_EDIT_CUT || id == ID_EDIT_CLEAR) && DocBytes(*doc) != before) {
            const Bytes after = DocBytes(*doc);
            Bytes removed;
            std::size_t p = 0;
            while (p < after.size() && after[p] == before[p])
                ++p;
            removed.assign(before.begin() + static_cast<std::ptrdiff_t>(p),
                before.begin() + static_cast<std::ptrdiff_t>(p + before.size() - after.size()));
            if (QApplication::clipboard()->text().toStdString() != CodedText(removed))
                Note("(clipboard differs from the coded text of the cut bytes)");
        }
    }

    // A press of a button of the open find/replace dialog, with new texts
    // and options now and then. Replacements are not modelled.
    void FindDialogStep(Outcome& outcome)
    {
        auto* dialog = qobject_cast<CFindReplaceDialog*>(View().find.findDialog.data());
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
                const int n = 1 + Below(std::min<int>(4, static_cast<int>(b.size()) - from));
                for (int i = from; i < from + n; ++i)
                    text += QChar(AnsiToUnicode(b[static_cast<std::size_t>(i)]));
            } else {
                text = QStringLiteral("aA<\\ x").mid(Below(6), 1 + Below(2));
            }
            dialog->findEdit->setText(text);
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

    void ScrollStep()
    {
        CBynexView& v = View();
        if (Chance(30)) {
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
        const int position = Below(std::max(1, v.state.layout.vScrollMax + 1));
        const bool vertical = Chance(70);
        Note(std::string(vertical ? "vscroll " : "hscroll ") + std::to_string(c) + " at "
            + std::to_string(position));
        if (vertical)
            v.OnVScroll(codes[c], position);
        else
            v.OnHScroll(codes[c], Below(std::max(1, v.state.layout.hScrollMax + 1)));
    }

    void ResizeStep()
    {
        const int w = 60 + Below(600), h = 30 + Below(360);
        Note("resize " + std::to_string(w) + "x" + std::to_string(h));
        WindowOf(active).resize(w, h);
        if (!framed)
            View().resize(w, h);
    }

    // A change on the Options sheet: every view lays itself out again.
    void SettingsStep()
    {
        switch (Below(4)) {
        case 0: App().bytesPerLine = 1 + Below(40); break;
        case 1: App().autoBytesPerLine = 1 - App().autoBytesPerLine; break;
        case 2: App().offsetLength = 1 + Below(9); break;
        default: App().charSetFont = App().charSetFont == kCharSetAnsi ? kCharSetOem : kCharSetAnsi; break;
        }
        Note("settings bytesPerLine " + std::to_string(App().bytesPerLine)
            + (App().autoBytesPerLine ? " auto" : "") + " offsetLength " + std::to_string(App().offsetLength)
            + " charSet " + std::to_string(App().charSetFont));
        for (CBynexView* v : views)
            v->RecalcLayout();
        sharedLines = false;
    }

    void ClipboardStep()
    {
        static const char16_t* texts[]
            = { u"", u"A", u"<bh:00>", u"ab\\<c", u"\u00e9\u00ff", u"\u03a9x", u"0123456789abcdef", u"\r\n" };
        QString text = QString::fromUtf16(texts[Below(sizeof texts / sizeof texts[0])]);
        if (Chance(30))
            text = text.repeated(1 + Below(20));
        Note("clipboard \"" + text.toStdString() + "\"");
        QApplication::clipboard()->setText(text);
    }

    // The model of the history: every version the steps made, in order, and
    // the one the document holds. A typing run is one step of the document's
    // and several here, and a step that changed nothing is one of the
    // document's only, so an undo may go back over several versions of the
    // model, or over none.
    Outcome HistoryOutcome(const Bytes& before, int move) const
    {
        Outcome outcome = Outcome::Exactly(before);
        if (move < 0)
            for (std::size_t i = 0; i < current; ++i)
                outcome.Allow(snapshots[i]);
        else
            for (std::size_t i = current + 1; i < snapshots.size(); ++i)
                outcome.Allow(snapshots[i]);
        return outcome;
    }

    // Moves the model's place to the version an undo or redo reached, or
    // records the version another step made, dropping those after it.
    void FollowHistory(const Bytes& before, const Bytes& after)
    {
        if (after == before)
            return;
        if (historyMove < 0) {
            for (std::size_t i = current; i-- > 0;)
                if (snapshots[i] == after) {
                    current = i;
                    return;
                }
        } else if (historyMove > 0) {
            for (std::size_t i = current + 1; i < snapshots.size(); ++i)
                if (snapshots[i] == after) {
                    current = i;
                    return;
                }
        }
        snapshots.resize(current + 1);
        snapshots.push_back(after);
        ++current;
    }

    void WindowStep()
    {
        const int choice = Below(3);
        if (choice == 0 && views.size() < 3) {
            Note("new window");
            const std::size_t had = views.size();
            AddView();
            windowsOpened += views.size() > had;
        } else if (choice == 1 && views.size() > 1) {
            const int i = Below(static_cast<int>(views.size()));
            Note("close view " + std::to_string(i));
            CloseView(i);
            Activate(active);
        } else {
            const int i = Below(static_cast<int>(views.size()));
            Note("activate view " + std::to_string(i));
            Activate(i);
        }
    }

    const bool framed;
    std::mt19937_64 rng;
    SoakResponder responder;
    QTemporaryDir dir;
    std::unique_ptr<CBynexDoc> ownedDoc; // the document when it has no frames
    CBynexDoc* doc = nullptr;
    std::vector<std::unique_ptr<QWidget>> windows;
    std::vector<CBynexView*> views;
    const bool trace = EnvNumber("TAVIX_SOAK_TRACE", 0) != 0; // the views' state after each step
    int active = 0;
    bool placed = false; // the step set the active view's caret or selection
    std::string stepProblem; // what a step's own check found wrong
    // Views of different widths with automatic bytes per line take turns to
    // set the one shared value: a view's line count then follows the value
    // of its own last layout until all are laid out again.
    bool sharedLines = false;
    Bytes model, disk;
    std::vector<Bytes> snapshots; // the model of the history
    std::size_t current = 0; // the version of `snapshots` the document holds
    int historyMove = 0; // -1 the step was an undo, 1 a redo
    Bytes inserted; // the file Insert File reads
    std::uint64_t roundSeed = 0;
    long rounds = 0, stepsDone = 0, changedSteps = 0, unmodelledSteps = 0, failingSteps = 0,
         messagesShown = 0, windowsOpened = 0;
    std::vector<std::string> log;
    std::string step;
};

TEST(EditSoak, RandomStepsKeepViewsInsideTheData)
{
    const std::int32_t bytesPerLine = App().bytesPerLine, offsetLength = App().offsetLength,
                       autoBytesPerLine = App().autoBytesPerLine, charSetFont = App().charSetFont;
    QApplication::setCursorFlashTime(0);
    Soak soak;
    EXPECT_TRUE(
        soak.Run(EnvNumber("TAVIX_SOAK_SEED", 1), static_cast<long>(EnvNumber("TAVIX_SOAK_STEPS", 3000))));
    App().bytesPerLine = bytesPerLine;
    App().offsetLength = offsetLength;
    App().autoBytesPerLine = autoBytesPerLine;
    App().charSetFont = charSetFont;
}
TEST(EditSoak, FramedWindowsKeepViewsInsideTheData)
{
    AppSession session;
    ASSERT_TRUE(session.started);
    QApplication::setCursorFlashTime(0);
    App().MainFrame()->show();
    Soak soak(true);
    EXPECT_TRUE(soak.Run(EnvNumber("TAVIX_SOAK_SEED", 1) + 1000000,
        static_cast<long>(EnvNumber("TAVIX_SOAK_STEPS", 3000) / 2)));
}
} // namespace
