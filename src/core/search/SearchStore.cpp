/*
 * Finds or counts the matches of a pattern in a ByteStore. Unsearchable first settles the lengths
 * that need no scan, then a matcher made from the pattern is run over the store, with a callback
 * that receives each match and returns where to go on. Backward searches split by code page,
 * because two-byte characters can only be told apart by reading upwards. When a scan gives up,
 * Failure turns that into one of the negative result codes.
 */
#include "core/search/SearchStore.h"

#include <algorithm>

#include "core/platform/FileReader.h"
#include "core/search/ByteMatcher.h"
#include "core/search/SearchStart.h"
#include "core/search/StoreScan.h"

namespace tavix {
namespace {
// How many lead-byte values end just before `end`, at most `limit` (all
// when negative).
std::int64_t LeadRun(const ByteStore& data, std::int64_t end, std::int64_t limit, const LeadByteTable& leads)
{
    std::int64_t run = 0;
    data.ForEachChunkBackward(0, end, [&](const std::uint8_t* bytes, std::size_t length) {
        for (std::size_t i = length; i-- > 0;) {
            // The limit is tested before the byte is counted, so the run never exceeds it; a
            // negative limit never equals the run. Returning false ends the walk over the chunks.
            if (run == limit || !leads.IsLeadByte(bytes[i]))
                return false;
            ++run;
        }
        return true;
    });
    return run;
}

// Why a scan of `data` gave no answer.
std::int64_t Failure(const ByteStore& data, const Progress* progress)
{
    // A stop by the user is reported ahead of any read fault; what remains is kSearchFailed.
    if (progress && progress->Stopped())
        return kSearchCancelled;
    return StoreUnreadable(data) ? kSearchUnreadable : kSearchFailed;
}

// The search of SearchStore with the matcher made.
std::int64_t Search(
    const ByteStore& data, std::int64_t lo, const ByteMatcher& matcher, bool down, Progress* progress)
{
    const std::int32_t length = matcher.Length();
    const LeadByteTable& leads = matcher.Leads();
    const std::int64_t size = data.Size();
    lo = std::clamp<std::int64_t>(lo, 0, size);

    std::int64_t found = -1;
    if (down) {
        // Steps over the whole character at `lo`: two bytes when it starts with a lead byte, else
        // one. With `lo` at the end, the start lies past the last place a match fits and the
        // answer is -1.
        const std::int64_t from
            = lo + (lo < size && matcher.MultiByte() && leads.IsLeadByte(data.At(lo).value_or(0)) ? 2 : 1);
        if (from > size - length)
            return -1;
        // Returning -1 ends the scan at the first match. A scan that completes without a match
        // leaves `found` at -1, which is the answer for not found.
        auto first = [&found](std::int64_t q, const ScanSpan&, std::int32_t*) {
            found = q;
            return std::int64_t{ -1 };
        };
        return ScanStoreMatches(
                   matcher, data, from, size - length, ByteMatcher::kByteFromData, first, progress)
            ? found
            : Failure(data, progress);
    }
    // Nothing lies before offset 0, and BackwardStart requires `lo` to be above 0.
    if (lo == 0)
        return -1;
    auto leadRun = [&](std::int64_t end, std::int64_t limit) { return LeadRun(data, end, limit, leads); };
    const std::int64_t p = BackwardStart(lo, size, length, matcher.MultiByte(),
        [&](std::int64_t pos) { return CharStartBefore(pos, leadRun); });
    if (!matcher.MultiByte())
        return FindStoreBackward(matcher, data, p, &found, progress) ? found : Failure(data, progress);
    // Character boundaries are only known from the start of the data, so the
    // scan runs up from 0 and keeps the last match. A match's first byte is a
    // lead byte exactly when the text's is.
    const std::int64_t step = leads.IsLeadByte(matcher.FirstByte()) ? 2 : 1;
    // Goes on one character after the match, not after its end, so overlapping matches are seen.
    // For "aa" in "aaa" with starts up to 1, it keeps 1; skipping the whole match would leave 0.
    auto keepLast = [&found, step](std::int64_t q, const ScanSpan&, std::int32_t*) {
        found = q;
        return q + step;
    };
    return ScanStoreMatches(matcher, data, 0, std::min<std::int64_t>(p, size - length),
               ByteMatcher::kByteFromData, keepLast, progress)
        ? found
        : Failure(data, progress);
}

// -1 when a text of `length` bytes cannot be found, kSearchFailed when it
// cannot be searched for, else 0.
std::int64_t Unsearchable(std::uint64_t length, std::int64_t size)
{
    // Tested before the size limit, so a text longer than the data is simply not found, however
    // long it is.
    if (length == 0 || size < 1 || length > static_cast<std::uint64_t>(size))
        return -1;
    // The limit also keeps the length within the 32 bits that SearchPattern::Length returns.
    if (length > static_cast<std::uint64_t>(kMaxStoreText))
        return kSearchFailed;
    return 0;
}
} // namespace

bool StoreUnreadable(const ByteStore& data)
{
    return data.FaultedFile() != nullptr;
}

std::int64_t SearchStore(const ByteStore& data, std::int64_t lo, const char* text, bool down, bool matchCase,
    bool wholeWord, const LeadByteTable& leads, Progress* progress)
{
    // A null text becomes an empty one and gives -1. The pattern only points to `leads`, so the
    // table has to live until the search returns.
    SearchPattern pattern = TextPattern(text ? text : "", matchCase, wholeWord);
    pattern.leads = &leads;
    return SearchStore(data, lo, pattern, down, progress);
}

std::int64_t SearchStore(
    const ByteStore& data, std::int64_t lo, const SearchPattern& pattern, bool down, Progress* progress)
{
    if (const std::int64_t refused = Unsearchable(pattern.bytes.size(), data.Size()); refused != 0)
        return refused;
    return Search(data, lo, pattern.Matcher(), down, progress);
}

bool CountMatches(
    const ByteStore& data, const SearchPattern& pattern, std::int64_t* count, Progress* progress)
{
    *count = 0;
    const std::int64_t refused = Unsearchable(pattern.bytes.size(), data.Size());
    // A pattern that cannot occur is a valid count of 0; only one too long to search for makes the
    // count fail.
    if (refused != 0)
        return refused == -1;
    const ByteMatcher matcher = pattern.Matcher();
    const std::int64_t length = matcher.Length();
    // Continues after the end of the match, so "aa" counts twice in "aaaa", at 0 and 2. If the
    // scan fails, `count` holds the matches seen up to then.
    auto next = [count, length](std::int64_t q, const ScanSpan&, std::int32_t*) {
        ++*count;
        return q + length;
    };
    return ScanStoreMatches(
        matcher, data, 0, data.Size() - length, ByteMatcher::kByteFromData, next, progress);
}
} // namespace tavix
