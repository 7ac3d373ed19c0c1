/*
 * Follows a text through edits as a list of pieces over two buffers, one derived from the text
 * first given and one that grows with typing. The constructor folds line ends into single
 * separators and records where the pairs were. Replace trims a change, splits pieces at its
 * borders and swaps what lies between; Text walks the pieces and maps untouched ones back to the
 * first text. Positions count shown characters, so a CR LF pair counts as one. FitTextChange keeps
 * no state and only reconciles reported numbers with two text lengths.
 */
#include "core/edit/EditedText.h"

#include <algorithm>
#include <utility>

namespace tavix {
EditedText::EditedText(std::u16string text)
    : original(std::move(text))
{
    shownOriginal.reserve(original.size());
    for (std::size_t i = 0; i < original.size(); ++i) {
        const char16_t c = original[i];
        // Recorded before the separator is pushed, so the entry is the index the separator will
        // take: "a\r\nb" shows three characters and records position 1.
        if (c == u'\r' && i + 1 < original.size() && original[i + 1] == u'\n') {
            pairPositions.push_back(shownOriginal.size());
            ++i;
        }
        shownOriginal.push_back(c == u'\r' || c == u'\n' ? kParagraphSeparator : c);
    }
    shownLength = shownOriginal.size();
    if (shownLength > 0)
        pieces.push_back({ false, 0, shownLength });
}

std::u16string EditedText::ShownRange(std::size_t position, std::size_t count) const
{
    std::u16string text;
    text.reserve(count);
    std::size_t start = 0;
    for (const Piece& piece : pieces) {
        if (text.size() == count)
            break;
        const std::size_t end = start + piece.length;
        // With pieces of 3 and 5 characters, position 2 and count 4 take one character from the
        // first piece and three from the second.
        if (end > position) {
            const std::size_t from = std::max(position, start) - start;
            const std::size_t take = std::min(piece.length - from, count - text.size());
            const std::u16string& source = piece.typed ? typed : shownOriginal;
            text.append(source, piece.start + from, take);
        }
        start = end;
    }
    return text;
}

std::size_t EditedText::SplitAt(std::size_t position)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // Stopping at an existing border keeps a split from leaving an empty piece.
        if (start == position)
            return i;
        // A copy, because the length in the list is cut before the old length is used for the
        // second half.
        const Piece piece = pieces[i];
        if (position < start + piece.length) {
            const std::size_t head = position - start;
            pieces[i].length = head;
            pieces.insert(pieces.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                { piece.typed, piece.start + head, piece.length - head });
            return i + 1;
        }
        start += piece.length;
    }
    return pieces.size();
}

void EditedText::Replace(std::size_t position, std::size_t removed, std::u16string_view inserted)
{
    // Subtracting after the first test keeps the unsigned arithmetic from wrapping.
    if (position > shownLength || removed > shownLength - position)
        return;
    const std::u16string old = ShownRange(position, removed);
    // For "abc" becoming "abXc", head is 2 and tail is 1, so nothing is cut and only "X" is added.
    // The tail loop stops at the head, so no character is counted twice when "aa" becomes "a".
    std::size_t head = 0;
    while (head < old.size() && head < inserted.size() && old[head] == inserted[head])
        ++head;
    std::size_t tail = 0;
    while (tail < old.size() - head && tail < inserted.size() - head
        && old[old.size() - 1 - tail] == inserted[inserted.size() - 1 - tail])
        ++tail;
    const std::size_t at = position + head;
    const std::size_t cut = old.size() - head - tail;
    const std::u16string_view added = inserted.substr(head, inserted.size() - head - tail);

    // The earlier border goes first: the second split inserts behind `first`, so that index stays
    // valid.
    const std::size_t first = SplitAt(at);
    const std::size_t last = SplitAt(at + cut);
    pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(first),
        pieces.begin() + static_cast<std::ptrdiff_t>(last));
    if (!added.empty()) {
        Piece* before = first > 0 ? &pieces[first - 1] : nullptr;
        // Typing on at the same place lengthens the piece typed last.
        if (before && before->typed && before->start + before->length == typed.size())
            before->length += added.size();
        else
            pieces.insert(
                pieces.begin() + static_cast<std::ptrdiff_t>(first), { true, typed.size(), added.size() });
        // Appended last, because typed.size() above had to be the start of the new run. Removed
        // characters stay in `typed`, which keeps the starts held by other pieces valid.
        typed.append(added);
    }
    shownLength = shownLength - cut + added.size();
}

std::size_t EditedText::OriginalIndex(std::size_t shown) const
{
    // Counts the pairs strictly before `shown`. In "a\r\nb", shown 1 maps to 1 and shown 2 to 3,
    // so a piece that ends after the separator brings back both CR and LF.
    const auto pairsBefore
        = std::lower_bound(pairPositions.begin(), pairPositions.end(), shown) - pairPositions.begin();
    return shown + static_cast<std::size_t>(pairsBefore);
}

std::u16string EditedText::Text() const
{
    std::u16string text;
    text.reserve(original.size());
    for (const Piece& piece : pieces) {
        if (!piece.typed) {
            const std::size_t from = OriginalIndex(piece.start);
            text.append(original, from, OriginalIndex(piece.start + piece.length) - from);
            continue;
        }
        for (std::size_t i = piece.start; i < piece.start + piece.length; ++i) {
            const char16_t c = typed[i];
            if (c == kParagraphSeparator || c == kLineSeparator)
                text.append(u"\r\n");
            else
                text.push_back(c);
        }
    }
    return text;
}

TextChange FitTextChange(
    std::int64_t position, std::int64_t removed, std::int64_t added, std::size_t before, std::size_t after)
{
    const TextChange whole{ 0, before, after };
    // Past this test neither `before` nor `after` is smaller than the position, so the
    // subtractions below cannot wrap.
    if (position < 0 || removed < 0 || added < 0
        || static_cast<std::size_t>(position) > std::min(before, after))
        return whole;
    TextChange change;
    change.position = static_cast<std::size_t>(position);
    change.removed = std::min(static_cast<std::size_t>(removed), before - change.position);
    change.added = std::min(static_cast<std::size_t>(added), after - change.position);
    // Going from 2 to 3 characters, a report of 3 removed and 4 added at 0 is cut to 2 and 3 and
    // fits. From 5 to 7, one added at 1 gives 6, so the whole text is taken.
    if (before - change.removed + change.added != after)
        return whole;
    return change;
}
} // namespace tavix
