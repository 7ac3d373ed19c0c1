#pragma once

#include <QApplication>
#include <QCursor>

namespace tavix {
// Shows the wait cursor while a long operation runs; the arrow comes back when
// the scope ends, or earlier with Restore.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitCursor() { Restore(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    void Restore()
    {
        if (active) {
            QApplication::restoreOverrideCursor();
            active = false;
        }
    }

private:
    bool active = true;
};
} // namespace tavix
