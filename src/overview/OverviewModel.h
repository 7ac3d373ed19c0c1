#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/overview/SliceLayout.h"
#include "core/overview/SliceSummary.h"
#include "overview/OverviewPass.h"
#include "overview/PassInbox.h"

class CBynexDoc;

namespace tavix {
struct DocChange;

// The overview of one document: a summary per slice, counted on the
// program's thread pool over the version of the bytes current when a pass
// starts. A pass samples every slice it covers first, so that the whole
// strip fills at once, then counts them exactly; its results arrive in
// batches through queued calls. A change of the bytes cancels the pass and,
// once the changes pause, starts one over the slices they touched; closing
// the document cancels it too. For a large document the exact counts of
// every slice are kept, so that after an edit, even one that moves the bytes
// after it, only the bytes around the edits are read again. Every view of the document shares one.
class OverviewModel : public QObject {
    Q_OBJECT
public:
    // The document's overview, made on first use as a child of the document.
    static OverviewModel* Of(CBynexDoc* document);
    ~OverviewModel() override;

    const SliceLayout& Layout() const { return layout; }
    const std::vector<SliceSummary>& Slices() const { return slices; }
    // Whether every slice has been counted, from a sample or exactly.
    bool Filled() const;
    // Whether every slice has been counted exactly and no pass runs.
    bool Exact() const;

signals:
    // Some summaries changed.
    void slicesChanged();

private:
    explicit OverviewModel(CBynexDoc* document);
    void OnBytesChanged(const DocChange& change);
    // Starts a pass over the slices still to count.
    void Start();
    void Cancel();
    void Receive(
        std::uint64_t pass, const SliceBatch& batch, bool done, std::shared_ptr<const SliceCounts> counts);

    CBynexDoc* document;
    SliceLayout layout;
    std::vector<SliceSummary> slices;
    // Slices [dirtyFirst, dirtyLast) are to be counted again exactly.
    std::int64_t dirtyFirst = 0;
    std::int64_t dirtyLast = 0;
    std::uint64_t pass = 0; // the pass whose results count
    bool running = false;
    std::shared_ptr<std::atomic<bool>> cancel;
    std::shared_ptr<PassInbox> inbox;
    // The exact counts of an earlier version, and the edits made since it
    // and since the running pass's version.
    std::shared_ptr<const SliceCounts> kept;
    EditMap sinceKept;
    EditMap sincePass;
    QTimer restart; // waits for a pause in the changes
    QElapsedTimer sinceChange; // since the last change of the bytes
};
} // namespace tavix
