/*
 * Keeps the user interface alive while a long loop runs on its own thread. The loop reports
 * through Step, which reads the clock, shows the dialog once the delay has passed, and processes
 * events at intervals; a Cancel handled there makes Step return false. From construction to Finish
 * an application-wide event filter refuses window closes and the work counts in the shared
 * `running`.
 */
#include "platform/LongWork.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QProgressDialog>

#include <algorithm>

#include "core/res/StringTable.h"

namespace tavix {
namespace {
int running = 0; // long works not finished
std::function<std::int64_t()> testClock;
std::function<void(QProgressDialog*)> testWatch;

std::int64_t Now()
{
    if (testClock)
        return testClock();
    // The clock starts at its first use; its zero point doesn't matter, since the callers take
    // differences.
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer.elapsed();
}

// The dialog's bar counts in thousandths: its range is an int.
constexpr int kBarSteps = 1000;
} // namespace

LongWork::LongWork(QWidget* owner, int label)
    : owner(owner)
    , label(QString::fromUtf8(LoadString(label)))
    , started(Now())
    , lastPump(started)
{
    QApplication::instance()->installEventFilter(&closeGuard);
    ++running;
}

LongWork::~LongWork()
{
    Finish();
}

bool LongWork::CloseGuard::eventFilter(QObject* watched, QEvent* event)
{
    // The progress dialog's own close is its Cancel.
    if (event->type() != QEvent::Close || qobject_cast<QProgressDialog*>(watched))
        return false;
    // The event is marked as refused and also kept from its receiver, so the window's own close
    // handler does not run.
    event->ignore();
    return true;
}

void LongWork::Finish()
{
    // The destructor calls this again after an explicit Finish; the flag keeps the count and the
    // cursor stack from being undone twice.
    if (finished)
        return;
    finished = true;
    --running;
    QApplication::instance()->removeEventFilter(&closeGuard);
    if (shown)
        QApplication::restoreOverrideCursor();
    shown = false;
    delete dialog;
}

void LongWork::Show()
{
    shown = true;
    dialog
        = new QProgressDialog(label, QString::fromUtf8(LoadString(IDS_PROGRESS_CANCEL)), 0, kBarSteps, owner);
    dialog->setWindowTitle(QString::fromUtf8(LoadString(IDS_APP_TITLE)));
    dialog->setWindowModality(Qt::ApplicationModal);
    // A bar that reaches its end must neither hide nor reset the dialog, as the work may go on;
    // Finish removes it.
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    QObject::connect(dialog, &QProgressDialog::canceled, [this] { cancelled = true; });
    dialog->show();
    // The arrow over the wait cursor, to aim at Cancel.
    QApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
}

bool LongWork::Step(std::int64_t done, std::int64_t total)
{
    const std::int64_t now = Now();
    const bool showNow = !shown && now - started >= kLongWorkDelayMs;
    if (showNow)
        Show();
    if (showNow || now - lastPump >= kLongWorkPumpMs) {
        lastPump = now;
        // An unknown total shows a busy bar.
        if (dialog) {
            // A range of 0 to 0 is Qt's busy bar. With a known total, 300 of 1200 gives 300 * 1000
            // / 1200 = 250, and a count beyond the total stays at 1000.
            const int most = total > 0 ? kBarSteps : 0;
            if (dialog->maximum() != most)
                dialog->setRange(0, most);
            if (total > 0)
                dialog->setValue(static_cast<int>(std::min(done, total) * kBarSteps / total));
        }
        QApplication::processEvents(shown ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    }
    if (testWatch)
        testWatch(dialog);
    // A Cancel pressed during the event processing above already counts for this step.
    return !cancelled;
}

bool LongWorkRunning()
{
    return running > 0;
}

LongWorkTestScope::LongWorkTestScope(
    std::function<std::int64_t()> clock, std::function<void(QProgressDialog*)> watch)
{
    testClock = std::move(clock);
    testWatch = std::move(watch);
}

LongWorkTestScope::~LongWorkTestScope()
{
    testClock = nullptr;
    testWatch = nullptr;
}
} // namespace tavix
