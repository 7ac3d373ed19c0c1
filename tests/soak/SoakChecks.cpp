/*
 * Checks the state of a view after a test step and returns the first broken rule as text, with an
 * empty string meaning that all is well. CheckView is the general entry: it paints the view, then
 * tests its layout and selection, its bookmarks and the modified mark in its window text, stopping
 * at the first problem. The checks for Shift selection and Go To instead compare the state with
 * the one result that such a step may have. Nothing is kept between calls, so the caller supplies
 * the document size and any earlier state.
 */
#include "SoakChecks.h"

#include <algorithm>
#include <cstdio>

#include "core/bookmarks/BookmarkList.h"
#include "core/commands/OffsetField.h"
#include "core/view/ViewLayout.h"
#include "doc/BynexDoc.h"
#include "view/BynexView.h"

namespace tavix {
std::string Hex(const Bytes& b)
{
    static const char digits[] = "0123456789abcdef";
    std::string s;
    for (std::size_t i = 0; i < b.size(); ++i) {
        // Only the first 64 bytes are written, as 128 digits. The dots appear from the 65th byte
        // on, so exactly 64 bytes are shown without them.
        if (i == 64) {
            s += "...";
            break;
        }
        const std::uint8_t c = b[i];
        s += digits[c >> 4];
        s += digits[c & 15];
    }
    return s;
}

// Anchor and caret are positions between bytes, while the selection names its first and last byte,
// beginning on the anchor's side. Anchor 3 and caret 7 must give 3..6; anchor 7 and caret 3 must
// give 6..3. The text is built in advance because every failure reports the same values.
std::string CheckKeySelection(const ViewState& v, std::int64_t size)
{
    const std::int64_t caret = v.layout.caretOffset, anchor = v.selection.keyAnchor;
    const SelectionState& s = v.selection;
    char text[160];
    std::snprintf(text, sizeof text,
        "Shift selection does not run from the anchor %lld to the caret %lld: %d %lld..%lld",
        static_cast<long long>(anchor), static_cast<long long>(caret), s.selectionActive,
        static_cast<long long>(s.selStart), static_cast<long long>(s.selEnd));
    if (anchor < 0 || anchor > size || v.layout.caretNibble != 0)
        return text;
    // No selection is right only when the caret has come back to the anchor.
    if (!s.selectionActive)
        return caret == anchor ? "" : text;
    const std::int64_t from = std::min(anchor, caret), to = std::max(anchor, caret);
    const bool right = caret > anchor;
    const bool fits = s.selStart == (right ? from : to - 1) && s.selEnd == (right ? to - 1 : from);
    // The test for from < to refuses an active selection of no bytes. With anchor and caret both
    // at 5, the formula above would otherwise accept 4..5.
    return fits && from < to ? "" : text;
}

std::string CheckViewState(const ViewState& v, std::int64_t size, bool placed)
{
    const LayoutState& l = v.layout;
    const SelectionState& s = v.selection;
    auto fail = [](const char* what, std::int64_t a, std::int64_t b) {
        char text[160];
        std::snprintf(
            text, sizeof text, "%s (%lld, %lld)", what, static_cast<long long>(a), static_cast<long long>(b));
        return std::string(text);
    };
    // The caret may equal size, the position after the last byte, so an empty document still has
    // one valid caret at 0.
    if (l.caretOffset < 0 || l.caretOffset > size)
        return fail("caret outside the data and its end position (caret, size)", l.caretOffset, size);
    if (l.caretNibble != 0 && l.caretNibble != 1)
        return fail("caretNibble not 0 or 1", l.caretNibble, 0);
    if (v.edit.editColumn != 0 && v.edit.editColumn != 1)
        return fail("editColumn not 0 or 1", v.edit.editColumn, 0);
    // The ends are judged only when the caller says that the step placed the selection; otherwise
    // an active selection passes whatever its ends are.
    if (s.selectionActive && placed) {
        if (size == 0)
            return fail("selection in an empty document", s.selStart, s.selEnd);
        // A Shift+click may anchor the selection on the end-of-file position;
        // whatever reads the selection takes that position as no byte.
        if (s.selStart < 0 || s.selStart > size || s.selEnd < 0 || s.selEnd > size)
            return fail("selection outside the data (ends)", s.selStart, s.selEnd);
    }
    // bytesPerLine is tested first so that LineCountFor is not called with zero or a negative
    // width.
    if (l.bytesPerLine < 1 || l.lineCount != LineCountFor(size, l.bytesPerLine))
        return fail("lineCount not that of the data at the view's bytes per line (lineCount, bytesPerLine)",
            l.lineCount, l.bytesPerLine);
    // This also demands at least one line for an empty document, since topLine 0 must be below
    // lineCount.
    if (l.topLine < 0 || l.topLine >= l.lineCount)
        return fail("topLine outside the lines (topLine, lineCount)", l.topLine, l.lineCount);
    if (l.visibleLines < 1 || l.visibleColumns < 1)
        return fail("no visible lines or columns", l.visibleLines, l.visibleColumns);
    // With a lineLength of 0 only a negative column is refused; otherwise even column 0 would
    // fail.
    if (l.firstColumn < 0 || (l.lineLength > 0 && l.firstColumn >= l.lineLength))
        return fail("firstColumn outside the line (firstColumn, lineLength)", l.firstColumn, l.lineLength);
    return "";
}

std::string CheckBookmarks(const BookmarkList& list)
{
    // The count is checked before the loop because it limits the indexes used on the array.
    if (list.bookmarkCount < 0 || list.bookmarkCount > kMaxBookmarks)
        return "bookmarkCount " + std::to_string(list.bookmarkCount);
    for (int i = 0; i < list.bookmarkCount; ++i) {
        if (list.bookmarks[static_cast<std::size_t>(i)].offset < 0)
            return "negative bookmark";
        for (int j = 0; j < i; ++j)
            if (list.bookmarks[static_cast<std::size_t>(j)].offset
                == list.bookmarks[static_cast<std::size_t>(i)].offset)
                return "two bookmarks on one offset";
    }
    return "";
}

std::string CheckGoTo(const ViewState& before, const ViewState& after,
    const std::vector<std::string>& lineValues, std::int64_t size)
{
    // The entry is read again here, relative to the caret as it was before the step, since the
    // caret has already moved in `after`. That earlier caret is clamped to 0..size first.
    std::int64_t target = -1;
    const std::int64_t caret = std::clamp<std::int64_t>(before.layout.caretOffset, 0, size);
    if (lineValues.size() != 1 || ReadGoToField(lineValues[0], caret, size, target) != GoToRead::Read)
        return "Go To accepted an entry it cannot read";
    if (after.layout.caretOffset != target || after.layout.caretNibble != 0
        || after.selection.selectionActive)
        return "Go To put the caret on " + std::to_string(after.layout.caretOffset) + ", not "
            + std::to_string(target);
    return "";
}

std::string CheckView(CBynexView& view, const CBynexDoc& doc, bool placed)
{
    // repaint paints a visible view at once instead of queueing the work, so the state is checked
    // as painting left it.
    view.repaint();
    std::string problem = CheckViewState(view.State(), doc.Size(), placed);
    if (problem.empty())
        problem = CheckBookmarks(view.Bookmarks());
    // The mark must be there exactly when the document is modified, so a mark left on an
    // unmodified document is reported as well.
    if (problem.empty() && view.WindowText().contains(" *]") != doc.IsModified())
        problem = "window text " + view.WindowText().toStdString() + " misses the modified state";
    return problem;
}
} // namespace tavix
