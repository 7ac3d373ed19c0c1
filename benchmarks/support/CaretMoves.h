#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDockWidget>
#include <QKeyEvent>

#include "ViewTestAccess.h"
#include "view/BynexView.h"

namespace tavix {
// `moves` presses of the right arrow key in `view` per iteration, with
// `dock` shown or hidden beside it: each key is handled and painted before
// the next. The caret goes back to the start, untimed, before each round.
inline void TimeCaretMoves(
    benchmark::State& state, CBynexView& view, QDockWidget& dock, bool shown, int moves)
{
    dock.setVisible(shown);
    QApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        ViewTestAccess::State(view).layout.caretOffset = 0;
        ViewTestAccess::Repaint(view, -1);
        QApplication::processEvents();
        state.ResumeTiming();
        for (int i = 0; i < moves; ++i) {
            QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
            QApplication::sendEvent(&view, &right);
            QApplication::processEvents();
        }
    }
}
} // namespace tavix
