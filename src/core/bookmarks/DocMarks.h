#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/ColorRef.h"
#include "core/bookmarks/BookmarkList.h"
#include "core/bookmarks/MarkMapping.h"
#include "core/bookmarks/RangeSet.h"
#include "core/doc/ChangeParts.h"
#include "core/doc/DocChange.h"

namespace tavix {
// What a marked range says besides its place.
struct RangeInfo {
    std::string name;
    ColorRef color = 0;
    std::string note;

    bool operator==(const RangeInfo&) const = default;
};

struct MarkedRange {
    MarkSpan span;
    RangeInfo info;
};

// A document's marks: its bookmarks and its marked ranges, whose positions
// follow every change of the bytes, and the undo steps that put back what
// changes lost (a range whose bytes were all removed, positions gathered at
// a removal). Its history keeps step with the document's: Follow records a
// step or joins the last one, Undo and Redo move as the document's history
// does.
class DocMarks {
public:
    const BookmarkList& Bookmarks() const { return bookmarks_; }
    // Runs `change` on the bookmarks; true when it changed them. Undo steps
    // recorded before do not move the bookmarks back after a change.
    bool ChangeBookmarks(const std::function<bool(BookmarkList&)>& change);

    const RangeSet& Ranges() const { return ranges_; }
    // The range `id` says; null when there is none.
    const RangeInfo* Info(std::uint32_t id) const;
    // Adds range [begin, end) and answers its id.
    std::uint32_t AddRange(std::int64_t begin, std::int64_t end, RangeInfo info);
    bool RemoveRange(const MarkSpan& span);
    bool SetInfo(std::uint32_t id, RangeInfo info);
    std::vector<MarkedRange> AllRanges() const;
    // The ranges that hold byte `pos`, the one beginning last first.
    std::vector<MarkedRange> RangesAt(std::int64_t pos) const;

    // Adds marks read from a file (their ids are new ones), all at once
    // when there are none yet. Answers how many bookmarks found no room: a
    // tenth one, one on an offset taken.
    std::int32_t Add(const BookmarkList& bookmarks, std::vector<MarkedRange> ranges);
    bool Empty() const { return bookmarks_.bookmarkCount == 0 && ranges_.Empty(); }

    // The bytes changed: a new step of the history, or part of the last one
    // when `joinsLast`. `parts`, when given, are the like replacements the
    // change is made of, which it covers from the first to the last.
    void Follow(const DocChange& change, bool joinsLast, std::shared_ptr<const ChangeParts> parts = nullptr);
    // The document's history undid (redid) its step before (after) the cursor.
    void Undo();
    void Redo();
    // The document's history let go of its `count` oldest steps.
    void DropOldest(std::size_t count);
    void ForgetHistory();

private:
    struct BookmarkMove {
        std::int32_t index;
        std::int64_t was;
    };
    // What one change did that the change alone cannot undo.
    struct Moves {
        std::vector<MovedSpan> spans;
        std::vector<std::pair<std::uint32_t, RangeInfo>> goneInfo; // of the spans removed
        std::vector<BookmarkMove> bookmarks;
        std::uint64_t bookmarkGeneration = 0;
    };
    struct Part {
        DocChange change;
        std::shared_ptr<const ChangeParts> parts;
        Moves moves;

        MarkChange Change() const { return { change, parts.get() }; }
    };

    void SetSlot(std::uint32_t id, RangeInfo info);
    Moves Apply(const MarkChange& change);
    // Takes back `change`, which recorded `moves`: the reversed change,
    // then the places it cannot tell. Answers what taking it back recorded,
    // which takes back the taking back.
    Moves Revert(const MarkChange& change, Moves moves);

    BookmarkList bookmarks_;
    std::uint64_t bookmarkGeneration_ = 0;
    RangeSet ranges_;
    // What each range says, by id: ids are handed out in turn, never again.
    std::vector<std::optional<RangeInfo>> info_;
    std::uint32_t lastId_ = 0;

    std::vector<std::vector<Part>> steps_;
    std::size_t cursor_ = 0;
};
} // namespace tavix
