#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "core/structure/KsyModel.h"

namespace tavix {
// Where the elements of the top-level arrays of varying size began in one
// parse: for each array, where every 1024th element starts (in the data).
// After an edit a parse of the same description resumes each walk at the
// last of them still before the edit, instead of walking from the start.
struct WalkMemo {
    const KsySchema* schema = nullptr;
    std::map<const Attr*, std::vector<std::int64_t>> starts;

    // What stays true after an edit at `pos`: the starts before it, each
    // element before them having read only bytes before `pos`.
    WalkMemo Before(std::int64_t pos) const;
};

// True when the elements of `array`, a field of the top-level type `root`,
// are each a function of their own bytes and index alone: nothing in them
// reads another place, the size of a stream, or a value around them; so
// elements that lie before an edit parse after it as they did before. A
// conservative reading of the description: when unsure, false.
bool ElementsReadAlone(const TypeDef& root, const Attr& array);
} // namespace tavix
