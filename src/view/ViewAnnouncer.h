#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>

#include "core/view/Announcement.h"

class CBynexView;

namespace tavix {
struct DocChange;

// Tells assistive technology where the caret of one view is, what byte lies
// under it, what is selected, what was typed and which mode changed. A burst
// of changes (a key held down, queued Page Downs) is told once, when it has
// settled. While no accessibility client listens it costs one check per
// status update and tells nothing.
class ViewAnnouncer : public QObject {
    Q_OBJECT
public:
    // How long the caret must rest before it is told, milliseconds.
    static constexpr int kSettleMs = 120;

    explicit ViewAnnouncer(CBynexView& view);

    // What was told last; before anything was, where the caret is.
    QString Text() const;
    // Whether a change waits to be told.
    bool Pending() const { return settle.isActive(); }

private:
    struct Snapshot {
        std::int64_t caret = 0;
        bool selectionActive = false;
        std::int64_t selStart = 0;
        std::int64_t selEnd = 0;
        AnnouncedModes modes;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot Take() const;
    // Where the caret is now, or what is selected.
    std::string Where(const Snapshot& now) const;
    void OnStatusUpdated();
    void OnBytesChanged(const DocChange& change, QObject* origin);
    void Tell();

    CBynexView& view;
    QTimer settle;
    Snapshot told;
    std::int64_t typedAt = -1; // the byte this view's keys changed last, -1 for none
    QString text;
};
} // namespace tavix
