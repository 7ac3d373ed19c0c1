#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>

#include "core/base/Progress.h"

class QProgressDialog;
class QWidget;

namespace tavix {
// The progress of a command's long work, which runs on the calling thread:
// the loops build new versions that share the document's added bytes, which
// one thread at a time may edit, and the commands end on the clipboard and
// the document's signals, which belong to this thread.
// Once it has run for kLongWorkDelayMs, a modal progress dialog with Cancel
// shows how far it got; Cancel stops the work at its next step. Meanwhile
// the events are processed at most every kLongWorkPumpMs, so the windows
// keep painting; before the dialog shows, user input waits, and while it
// shows, the dialog keeps it from the other windows; no window closes
// meanwhile. So nothing can change or close the document under the work.
//
// The command creates one in its scope, passes it to the core loops and,
// when they fail, tells a cancel (Stopped()) from a failure. A cancel shows
// no message: the user asked for it.
constexpr std::int64_t kLongWorkDelayMs = 500;
constexpr std::int64_t kLongWorkPumpMs = 40;

class LongWork : public Progress {
public:
    // `label` (a string-table id) says what the work does.
    LongWork(QWidget* owner, int label);
    ~LongWork() override;
    LongWork(const LongWork&) = delete;
    LongWork& operator=(const LongWork&) = delete;

    // The work is over: the dialog goes, before any message of the command.
    void Finish();

protected:
    bool Step(std::int64_t done, std::int64_t total) override;

private:
    void Show();

    QWidget* owner;
    QString label;
    std::int64_t started;
    std::int64_t lastPump;
    bool shown = false;
    QPointer<QProgressDialog> dialog; // goes with the owner, should that close first
    bool cancelled = false;
    bool finished = false;
    // Turns away the requests to close a window while the work runs.
    class CloseGuard : public QObject {
    public:
        bool eventFilter(QObject* watched, QEvent* event) override;
    } closeGuard;
};

// Whether a command's long work runs now. Whatever would change or close a
// document on its own (a reload of a file changed on disk) waits for its end.
bool LongWorkRunning();

// Test seam: while a scope lives, LongWork reads the time in milliseconds
// from `clock`, and calls `watch` at every step with its dialog (null until
// it shows), after the events were processed.
class LongWorkTestScope {
public:
    LongWorkTestScope(std::function<std::int64_t()> clock, std::function<void(QProgressDialog*)> watch);
    ~LongWorkTestScope();
    LongWorkTestScope(const LongWorkTestScope&) = delete;
    LongWorkTestScope& operator=(const LongWorkTestScope&) = delete;
};
} // namespace tavix
