#pragma once

#include <QPoint>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "SoakModel.h"
#include "SoakResponder.h"
#include "core/app/SettingsRecord.h"
#include "core/view/ViewState.h"

class CBynexDoc;
class CBynexView;
class QMdiSubWindow;

namespace tavix {
// The step generators of the soak and what they act on: one document in one
// to three views, the random source, the responder, and what a step notes
// and finds. Each step does one random thing a user could do to the active
// view, and says what the bytes may be afterwards where that is simple.
class SoakSteps {
public:
    // `framed`: the documents open through the application into child
    // frames of the main window, New Window and Close go through the frames
    // and commands through the main frame's routing. Views of their own
    // windows are given `settings`, which the settings steps change.
    SoakSteps(bool framed, SettingsRecord& settings);

    // Typed characters: digits of both cases, letters, syntax characters,
    // Windows-1252 letters, one without an ANSI form, and the control keys.
    // `state` is the active view's before the step.
    void TypeStep(const ViewState& state, Outcome& outcome);
    // A navigation key, with Ctrl and Shift now and then.
    void NavigationStep();
    void ClickStep();
    // A press, moves (with ticks of the auto-scroll timer outside the text)
    // and the release.
    void DragStep();
    // A random command, or `chosen`: by its key, through the routing or
    // sent to the view.
    void CommandStep(const ViewState& state, Outcome& outcome, int chosen = 0);
    // A press of a button of the open find/replace dialog, with new texts
    // and options now and then. Replacements are not modelled.
    void FindDialogStep(Outcome& outcome);
    // The wheel, or a scroll code as the bars give it.
    void ScrollStep();
    void ResizeStep();
    // A change on the Options sheet: every view lays itself out again.
    void SettingsStep();
    void ClipboardStep();
    // A new window, a closed one, or another one activated.
    void WindowStep();

    // A view in a window of its own, as a New Window would give.
    void AddView();
    void CloseView(int i);
    void Activate(int i);
    CBynexView& View() { return *views[static_cast<std::size_t>(active)]; }
    void Note(const std::string& s);
    int Below(int n) { return static_cast<int>(rng() % static_cast<std::uint64_t>(n)); }
    bool Chance(int percent) { return Below(100) < percent; }

    const bool framed;
    SettingsRecord& settings;
    std::mt19937_64 rng;
    SoakResponder responder;
    QTemporaryDir dir;
    std::unique_ptr<CBynexDoc> ownedDoc; // the document when it has no frames
    CBynexDoc* doc = nullptr;
    std::vector<std::unique_ptr<QWidget>> windows;
    std::vector<CBynexView*> views;
    int active = 0;

    // What the step did and found.
    bool placed = false; // the step set the active view's caret or selection
    std::string stepProblem; // what a step's own check found wrong
    int historyMove = 0; // -1 the step was an undo, 1 a redo
    std::string step; // the notes of the step
    long windowsOpened = 0;

    // The models the outcomes are worked out from.
    Bytes model, disk;
    HistoryModel history;
    Bytes inserted; // the file Insert File reads

private:
    static QMdiSubWindow* FrameOf(QWidget& view);
    // The window that holds view i.
    QWidget& WindowOf(int i);
    // A point of the view: mostly on the text, sometimes above, below or
    // beside it.
    QPoint RandomPoint(bool outside);
};
} // namespace tavix
