#pragma once

#include <cstdint>

#include "core/base/Progress.h"
#include "core/doc/ByteStore.h"
#include "core/platform/CodePage.h"
#include "core/search/SearchPattern.h"

namespace tavix {
// What SearchStore gives when the memory for its window runs out.
constexpr std::int64_t kSearchFailed = -2;
// What it gives when `progress` stopped it.
constexpr std::int64_t kSearchCancelled = -3;
// What it gives when bytes of the file read on demand could not be read.
constexpr std::int64_t kSearchUnreadable = -4;

// Whether a search, count or replacement that failed on `data` failed
// because its file read on demand could not be read.
bool StoreUnreadable(const ByteStore& data);

// Searches the store for the zero-terminated `text` from the working range
// that starts at `lo`: towards the end from the character after `lo`, towards
// the beginning from the character before it (or, without room for the text
// there, from where it just fits). The search never continues from the other
// end of the data. The offset of the match, or -1; kSearchFailed when the
// search could not be made (no memory for its window of about twice the
// text's length, or a text longer than 256 MiB).
std::int64_t SearchStore(const ByteStore& data, std::int64_t lo, const char* text, bool down, bool matchCase,
    bool wholeWord, const LeadByteTable& leads = AnsiLeadBytes(), Progress* progress = nullptr);

// The same for a pattern.
std::int64_t SearchStore(const ByteStore& data, std::int64_t lo, const SearchPattern& pattern, bool down,
    Progress* progress = nullptr);

// How many matches the data holds, counted from its start, each one after
// the end of the one before, as Replace All from the start would replace
// them. False when the count could not be made, as above, or `progress`
// stopped it.
[[nodiscard]] bool CountMatches(
    const ByteStore& data, const SearchPattern& pattern, std::int64_t* count, Progress* progress = nullptr);
} // namespace tavix
