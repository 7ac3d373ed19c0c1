#include "core/search/ReplaceAllStore.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "core/base/Allocation.h"
#include "core/doc/AddBuffer.h"
#include "core/search/ByteMatcher.h"
#include "core/search/StoreScan.h"

namespace tavix {
namespace {
// A gap of up to this many bytes between two matches is copied into the
// edit that replaces both; a longer one stays in place between two edits.
// Copying this many bytes takes about as long as one more edit, and a copy
// takes more memory than the pieces of an edit.
constexpr std::int64_t kCopiedGap = 2048;
// The new bytes of an edit are gathered in a block of this size (more when
// the replacement needs it); a full block ends the edit.
constexpr std::int64_t kEditBlock = 256 * 1024;

// Builds the result of Replace All on a copy of the store in few edits:
// each replaces a run of matches and the short gaps between them.
class Edits {
public:
    Edits(const ByteStore& original, ByteStore& result, const std::uint8_t* with, std::int64_t withLength,
        std::int64_t length, std::int64_t first, std::vector<std::int64_t>* starts)
        : original_(original)
        , result_(result)
        , with_(with)
        , withLength_(withLength)
        , length_(length)
        , capacity_(std::max(kEditBlock, kCopiedGap + withLength_))
        , editEnd_(first)
        , starts_(starts)
    {
    }

    // Replaces the match at m; `span` holds the bytes before it.
    bool Replace(std::int64_t m, const ScanSpan& span)
    {
        const bool farGap = m - editEnd_ > kCopiedGap;
        if (editStart_ >= 0 && (farGap || filled_ + (m - editEnd_) + withLength_ > capacity_) && !Flush())
            return false;
        if (!block_ && !(block_ = AllocateOwnedBlock(capacity_)))
            return false;
        if (starts_) {
            try {
                starts_->push_back(m);
            } catch (const std::bad_alloc&) {
                return false;
            }
        }
        if (editStart_ < 0)
            editStart_ = editEnd_ = farGap ? m : editEnd_;
        const std::int64_t gap = m - editEnd_;
        std::uint8_t* out = block_.get() + filled_;
        if (editEnd_ >= span.start)
            std::memcpy(out, span.bytes + (editEnd_ - span.start), static_cast<std::size_t>(gap));
        else if (!original_.Read(editEnd_, gap, out))
            return false;
        filled_ += gap;
        lastStart_ = editStart_ + shift_ + filled_;
        if (withLength_ > 0)
            std::memcpy(block_.get() + filled_, with_, static_cast<std::size_t>(withLength_));
        filled_ += withLength_;
        ++count_;
        // The next match's word test sees the byte the result now holds before it.
        if (withLength_ > 0)
            before_ = with_[withLength_ - 1];
        else if (m > matchEnd_)
            before_ = span.bytes[m - 1 - span.start];
        editEnd_ = matchEnd_ = m + length_;
        return true;
    }

    bool Flush()
    {
        if (editStart_ < 0)
            return true;
        const std::int64_t removed = editEnd_ - editStart_;
        if (filled_ > AddBuffer::kOwnChunkAbove) {
            // Bytes that would get a chunk of their own anyway: the store
            // takes the block, cut to them, instead of a copy.
            std::uint8_t* bytes = block_.release();
            std::int64_t size = capacity_;
            if (filled_ < size) {
                if (void* cut = ReallocateBlock(bytes, static_cast<std::size_t>(filled_))) {
                    bytes = static_cast<std::uint8_t*>(cut);
                    size = filled_;
                }
            }
            if (!result_.ReplaceTaking(editStart_ + shift_, removed, bytes, size, filled_))
                return false;
        } else if (!result_.Replace(editStart_ + shift_, removed, block_.get(), filled_)) {
            return false;
        }
        shift_ += filled_ - removed;
        filled_ = 0;
        editStart_ = -1;
        return true;
    }

    std::int64_t LastStart() const { return lastStart_; }
    std::int64_t Count() const { return count_; }
    std::int32_t Before() const { return before_; }

private:
    const ByteStore& original_;
    ByteStore& result_;
    const std::uint8_t* with_;
    const std::int64_t withLength_;
    const std::int64_t length_;
    const std::int64_t capacity_;
    OwnedBlock block_; // null after an edit took it, until the next match
    std::int64_t filled_ = 0;
    // The edit being gathered replaces original bytes [editStart_, editEnd_)
    // by the block's bytes; editStart_ is -1 between edits.
    std::int64_t editStart_ = -1;
    std::int64_t editEnd_;
    std::vector<std::int64_t>* starts_;
    std::int64_t shift_ = 0; // result offset - original offset after the edits made
    std::int64_t matchEnd_ = 0; // the end of the last match replaced
    std::int64_t lastStart_ = 0;
    std::int64_t count_ = 0;
    std::int32_t before_ = ByteMatcher::kNoByte;
};

bool ReplaceAll(ByteStore& data, std::int64_t firstMatch, const ByteMatcher& matcher,
    const std::uint8_t* with, std::int64_t withLength, ReplaceAllResult* out, Progress* progress)
{
    const std::int64_t length = matcher.Length();
    const std::int64_t size = data.Size();
    if (length < 1 || length > size || length > kMaxStoreText || firstMatch < 0 || firstMatch > size - length)
        return false;
    // The first match and the byte before it.
    const std::int64_t headStart = std::max<std::int64_t>(firstMatch - 1, 0);
    const std::int64_t headLength = firstMatch + length - headStart;
    const OwnedBlock head = AllocateOwnedBlock(headLength);
    if (!head || !data.Read(headStart, headLength, head.get())
        || !matcher.Equals(head.get() + (firstMatch - headStart)))
        return false;

    ByteStore result = data;
    if (out->starts)
        out->starts->clear();
    Edits edits(data, result, with, withLength, length, firstMatch, out->starts);
    if (!edits.Replace(firstMatch, { head.get(), headStart, headLength }))
        return false;
    bool failed = false;
    auto replace = [&](std::int64_t m, const ScanSpan& span, std::int32_t* before) {
        if (!edits.Replace(m, span)) {
            failed = true;
            return std::int64_t{ -1 };
        }
        *before = edits.Before();
        return m + length;
    };
    const std::int64_t from = firstMatch + length;
    if (from <= size - length
        && !ScanStoreMatches(matcher, data, from, size - length, edits.Before(), replace, progress))
        return false;
    if (failed || !edits.Flush())
        return false;
    data = std::move(result);
    out->lastStart = edits.LastStart();
    out->count = edits.Count();
    return true;
}
} // namespace

bool ReplaceAllInStore(ByteStore& data, std::int64_t firstMatch, const char* text, const char* replacement,
    bool matchCase, bool wholeWord, std::int64_t* lastStart, const LeadByteTable& leads, Progress* progress)
{
    SearchPattern pattern = TextPattern(text, matchCase, wholeWord);
    pattern.leads = &leads;
    ReplaceAllResult result;
    if (!ReplaceAllInStore(data, firstMatch, pattern, reinterpret_cast<const std::uint8_t*>(replacement),
            static_cast<std::int64_t>(std::strlen(replacement)), &result, progress))
        return false;
    *lastStart = result.lastStart;
    return true;
}

bool ReplaceAllInStore(ByteStore& data, std::int64_t firstMatch, const SearchPattern& pattern,
    const std::uint8_t* with, std::int64_t withLength, ReplaceAllResult* result, Progress* progress)
{
    if (pattern.bytes.size() > static_cast<std::uint64_t>(kMaxStoreText))
        return false;
    return ReplaceAll(data, firstMatch, pattern.Matcher(), with, withLength, result, progress);
}
} // namespace tavix
