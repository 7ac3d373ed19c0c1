#pragma once

#include <QObject>
#include <QTimer>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/overview/SliceLayout.h"
#include "core/search/SearchPattern.h"

class CBynexDoc;

namespace tavix {
class PassInbox;
struct DocChange;

// The slices of a document that hold matches of a view's last search, for
// its overview: found on the program's thread pool over the version of the
// bytes current when a pass starts, once for each new pattern and again,
// around the changed bytes, when a change of the bytes pauses. Until a pass ends the hits before it
// stay; closing the document cancels it.
class OverviewHits : public QObject {
    Q_OBJECT
public:
    OverviewHits(CBynexDoc* document, QObject* parent);
    ~OverviewHits() override;

    // Looks for `pattern` from now on; the pattern of the hits shown changes nothing.
    void Search(const SearchPattern& pattern);
    // The slices the hits are of, and hits[slice] = 1 for each slice with a match.
    const SliceLayout& Layout() const { return layout; }
    const std::vector<std::uint8_t>& Hits() const { return hits; }
    // Whether a pass runs.
    bool Searching() const { return cancel != nullptr; }

signals:
    void hitsChanged();

private:
    void OnBytesChanged(const DocChange& change);
    void Start();
    void Cancel();

    CBynexDoc* document;
    std::optional<SearchPattern> pattern;
    SliceLayout layout;
    std::vector<std::uint8_t> hits;
    // Slices [dirtyFirst, dirtyLast) are to be searched again.
    std::int64_t dirtyFirst = 0;
    std::int64_t dirtyLast = 0;
    std::uint64_t pass = 0; // the pass whose result counts
    std::shared_ptr<std::atomic<bool>> cancel;
    std::shared_ptr<PassInbox> inbox;
    QTimer restart; // waits for a pause in the changes
};
} // namespace tavix
