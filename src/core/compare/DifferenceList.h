#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/compare/Difference.h"

namespace tavix {
// The differences a compare found so far, in order on both sides, kept in
// blocks so that millions of them take no copying as the list grows and
// any one is reached at once by its index.
class DifferenceList {
public:
    std::int64_t Count() const { return static_cast<std::int64_t>(items_.size()); }
    const Difference& At(std::int64_t index) const { return items_[static_cast<std::size_t>(index)]; }
    void Append(const Difference* batch, std::size_t count)
    {
        items_.insert(items_.end(), batch, batch + count);
    }
    void Clear() { items_.clear(); }
    // Drops every difference from `index` on.
    void Truncate(std::int64_t index);
    // Puts `with` in the place of the differences [first, last).
    void Replace(std::int64_t first, std::int64_t last, const std::vector<Difference>& with);

    // The index of the first difference that ends after `offset` on side B
    // (`sideB`) or A: the one that holds the offset or the next one; Count()
    // when there is none.
    std::int64_t FirstEndingAfter(std::int64_t offset, bool sideB) const;
    // The difference to go to from a caret on `offset` of one side: the
    // first that begins past it (`forward`), or the last that begins before
    // it; nothing at either end.
    std::optional<std::int64_t> Next(std::int64_t offset, bool sideB, bool forward) const;
    // The offset of the other side that lines up with `offset` of side B
    // (`sideB`) or A: the same distance into the difference that holds it
    // (at most its length there), or past the last one before it.
    std::int64_t OtherSide(std::int64_t offset, bool sideB) const;

private:
    std::deque<Difference> items_;
};

// One difference as a line of text, as the command line prints it:
// "OFFSET LENGTH" in hexadecimal, or with `aligned` "OFFSET_A LENGTH_A
// OFFSET_B LENGTH_B", and a newline.
std::string DifferenceLine(const Difference& d, bool aligned);
} // namespace tavix
