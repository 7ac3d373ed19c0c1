#pragma once

#include <cstdint>
#include <vector>

#include "core/base/Progress.h"
#include "core/doc/ByteStore.h"
#include "core/platform/CodePage.h"
#include "core/search/SearchPattern.h"

namespace tavix {
// Replaces the match of `text` at `firstMatch` and every later match by
// `replacement` in one pass. Each search for the next match continues after
// the text just inserted, so the result is that of replacing match by match
// without ever matching inside a replacement. The result is
// made as edits of a copy of `data`, which takes its place on success; on
// failure (no memory, `firstMatch` no match, a text longer than 256 MiB,
// `progress` stopped the scan) `data` is as it was and false returned.
// `lastStart` receives the offset of the last replaced stretch.
[[nodiscard]] bool ReplaceAllInStore(ByteStore& data, std::int64_t firstMatch, const char* text,
    const char* replacement, bool matchCase, bool wholeWord, std::int64_t* lastStart,
    const LeadByteTable& leads = AnsiLeadBytes(), Progress* progress = nullptr);

struct ReplaceAllResult {
    std::int64_t lastStart = 0; // the offset of the last replaced stretch
    std::int64_t count = 0; // how many matches were replaced
    // When set, receives the offset of every match replaced, in the bytes
    // before, ascending.
    std::vector<std::int64_t>* starts = nullptr;
};
// The same for a pattern and `withLength` replacement bytes.
[[nodiscard]] bool ReplaceAllInStore(ByteStore& data, std::int64_t firstMatch, const SearchPattern& pattern,
    const std::uint8_t* with, std::int64_t withLength, ReplaceAllResult* result,
    Progress* progress = nullptr);
} // namespace tavix
