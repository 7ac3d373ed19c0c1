#pragma once

#include <QKeyCombination>
#include <QObject>

#include <vector>

class CMainFrame;

namespace tavix {
// The accelerator table of the main frame: a key of the table, pressed in
// any window of the frame, sends its command (and only that: a disabled
// command's key does nothing) before any widget sees the key; only a text
// field keeps the keys it edits with.
class CAccelerators : public QObject {
    Q_OBJECT
public:
    explicit CAccelerators(CMainFrame* frame);

    // The command of a key, or 0.
    int CommandOf(QKeyCombination key) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QKeyCombination key;
        int id;
    };
    CMainFrame* frame;
    std::vector<Entry> entries;
};
} // namespace tavix
