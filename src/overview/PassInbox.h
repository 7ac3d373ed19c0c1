#pragma once

#include <QObject>

#include <functional>
#include <mutex>

namespace tavix {
// Where a pass on a worker thread posts its results: calls run on the
// thread of `target`, until the target closes the inbox. The lock makes
// sure that nothing is posted to a target being destroyed; a call posted
// before waits in the target's queue and goes with it.
class PassInbox {
public:
    explicit PassInbox(QObject* target)
        : target(target)
    {
    }
    void Close()
    {
        std::lock_guard lock(mutex);
        target = nullptr;
    }
    // Runs `call` on the target's thread, unless the inbox is closed.
    void Post(std::function<void()> call)
    {
        std::lock_guard lock(mutex);
        if (target)
            QMetaObject::invokeMethod(target, std::move(call), Qt::QueuedConnection);
    }

private:
    std::mutex mutex;
    QObject* target;
};
} // namespace tavix
