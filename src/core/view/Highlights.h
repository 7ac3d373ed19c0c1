#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/base/ColorRef.h"

namespace tavix {
// A coloured stretch of bytes, begin .. end - 1: a background, a text
// colour, or both. A colour left empty lets the one beneath show.
struct Highlight {
    std::int64_t begin = 0;
    std::int64_t end = 0;
    std::optional<ColorRef> back;
    std::optional<ColorRef> text;
};

// Where stretches of several features overlap, the higher priority wins
// for each colour; the selection is drawn above them all.
enum HighlightPriority : int {
    kStructurePriority = 10,
    kMarkPriority = 20,
    kComparePriority = 30,
    kChangedPriority = 40,
    kSearchPriority = 50,
};

// What one feature colours: it is asked for the stretches that meet an
// interval of the visible lines, at the cost of those stretches.
class HighlightSource {
public:
    virtual ~HighlightSource() = default;
    // Appends, in any order, the stretches that meet begin .. end - 1.
    virtual void Collect(std::int64_t begin, std::int64_t end, std::vector<Highlight>& out) const = 0;
};

// The colours one byte is drawn in; empty ones are the view's own.
struct HighlightCell {
    std::optional<ColorRef> back;
    std::optional<ColorRef> text;

    friend bool operator==(const HighlightCell&, const HighlightCell&) = default;
};

// The sources that colour one document's bytes, by priority. Painting asks
// it for the colours of a line's bytes and draws nothing else of theirs.
class HighlightLayer {
public:
    // Adds `source` (not owned; it stays until removed) at `priority`; a
    // source already there takes the new priority.
    void Add(const HighlightSource& source, int priority);
    void Remove(const HighlightSource& source);
    bool Empty() const { return sources.empty(); }

    // The colours of the `count` bytes from `begin`: cells[i] for byte
    // begin + i. Cells are empty where no source colours.
    void Resolve(std::int64_t begin, std::int32_t count, std::vector<HighlightCell>& cells) const;

private:
    struct Entry {
        const HighlightSource* source;
        int priority;
    };
    std::vector<Entry> sources; // lowest priority first
    mutable std::vector<Highlight> scratch;
};
} // namespace tavix
