#pragma once

#include <cstdint>

namespace tavix {
// What one edit did to a document's bytes: at `pos`, `removed` bytes gave
// way to `inserted` new ones. A command that changes several places reports
// the one stretch that holds them all.
struct DocChange {
    std::int64_t pos = 0;
    std::int64_t removed = 0;
    std::int64_t inserted = 0;

    bool SizeChanged() const { return removed != inserted; }
    bool operator==(const DocChange&) const = default;
};
} // namespace tavix
