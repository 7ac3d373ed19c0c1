#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "core/compare/CompareRun.h"
#include "core/compare/DifferenceList.h"
#include "core/doc/DocChange.h"
#include "core/view/Highlights.h"

class CBynexDoc;

namespace tavix {
struct SettingsRecord;

// One comparison of two documents A and B, kept up to date. The compare
// runs on a worker thread over the two versions it started on and hands its
// differences to this object on the GUI thread in batches, which colours
// them in both documents through their highlight layers. An edit of either
// document stops the worker, drops the differences from the edited place
// on and compares again from there; so does a change of the mode. An
// overwrite after a byte-for-byte compare ended is compared again around
// itself alone, at once.
class CompareSession : public QObject {
    Q_OBJECT
public:
    CompareSession(CBynexDoc* a, CBynexDoc* b, const SettingsRecord& settings, QObject* parent = nullptr);
    ~CompareSession() override;

    CBynexDoc* Document(bool sideB) const;
    const DifferenceList& List() const { return list_; }
    bool Aligned() const { return aligned_; }
    // Compares again from the start in the other mode.
    void SetAligned(bool aligned);
    bool Running() const { return running_; }
    // Stops the compare; what it found stays.
    void Cancel();
    // How far the compare is in A, 0 .. 1.
    double Done() const;
    // Why the last compare ended early (a range that cannot be read, no
    // memory, a cancel); empty when it ran to its end or still runs.
    const QString& EndMessage() const { return endMessage_; }

signals:
    // The list was cut short (before a compare again from there).
    void listReset();
    // More differences, or the compare went further.
    void progressed();
    void ended();

private:
    class Side : public HighlightSource {
    public:
        Side(const CompareSession& session, bool sideB)
            : session_(session)
            , sideB_(sideB)
        {
        }
        void Collect(std::int64_t begin, std::int64_t end, std::vector<Highlight>& out) const override;

    private:
        const CompareSession& session_;
        bool sideB_;
    };

    void Start(std::int64_t fromA, std::int64_t fromB);
    void Stop();
    void OnBatch(std::uint64_t generation, const std::vector<Difference>& batch, std::int64_t doneA);
    void OnEnd(std::uint64_t generation, CompareOutcome outcome);
    void OnChanged(bool sideB, const DocChange& change);
    // After a byte-for-byte compare that ended, an edit that keeps the size
    // is compared again over its bytes and the differences it touches
    // alone; false when that does not apply.
    bool CompareAround(const DocChange& change);
    // Both documents repaint the lines of their colours.
    void Recolour();

    QPointer<CBynexDoc> a_, b_;
    const SettingsRecord& settings_;
    Side sideA_{ *this, false };
    Side sideB_{ *this, true };
    DifferenceList list_;
    bool aligned_ = false;
    bool running_ = false;
    std::int64_t doneA_ = 0;
    QString endMessage_;
    std::uint64_t generation_ = 0; // batches of an older compare are dropped
    std::atomic<bool> cancel_{ false };
    std::thread worker_;
};
} // namespace tavix
