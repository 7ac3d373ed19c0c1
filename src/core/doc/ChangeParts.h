#pragma once

#include <cstdint>
#include <vector>

namespace tavix {
// Like replacements one change is made of (Replace All): at each of
// `starts` (ascending, offsets in the bytes before the change) `removed`
// bytes gave way to `inserted` new ones, and the bytes between them stayed.
struct ChangeParts {
    std::vector<std::int64_t> starts;
    std::int64_t removed = 0;
    std::int64_t inserted = 0;
};
} // namespace tavix
