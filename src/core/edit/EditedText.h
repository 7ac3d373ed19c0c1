#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavix {
// The text of an editable box that holds every line end (CR LF, a lone CR or
// a lone LF) as one paragraph separator. It follows the box's changes and
// knows where each character the box shows came from, so that the text the
// user leaves alone comes back exactly as it came. What the user typed comes
// back as typed, except that a typed line break (a paragraph or a line
// separator) becomes CR LF, the line end of clipboard text.
class EditedText {
public:
    static constexpr char16_t kParagraphSeparator = 0x2029;
    static constexpr char16_t kLineSeparator = 0x2028;

    explicit EditedText(std::u16string original = {});

    // The text as the box shows it.
    std::u16string Shown() const { return ShownRange(0, shownLength); }
    std::size_t ShownLength() const { return shownLength; }

    // The box's characters [position, position + removed) now read
    // `inserted`. Characters that are equal at either end of the change keep
    // their origin, so a change reported wider than it was loses nothing. A
    // range outside the text changes nothing.
    void Replace(std::size_t position, std::size_t removed, std::u16string_view inserted);

    // The whole text: what the user left alone as it came, the rest as typed.
    std::u16string Text() const;

private:
    // A run of shown characters: untouched ones from `shownOriginal`, or
    // typed ones from `typed`.
    struct Piece {
        bool typed = false;
        std::size_t start = 0;
        std::size_t length = 0;
    };

    std::u16string ShownRange(std::size_t position, std::size_t count) const;
    // The index of the piece that starts at shown `position` (the number of
    // pieces at the end), splitting the piece that holds it.
    std::size_t SplitAt(std::size_t position);
    // Where the character at `shown` position of `shownOriginal` starts in `original`.
    std::size_t OriginalIndex(std::size_t shown) const;

    std::u16string original;
    std::u16string shownOriginal; // `original` as the box shows it
    std::vector<std::size_t> pairPositions; // positions in `shownOriginal` of the CR LF pairs, ascending
    std::u16string typed; // every character the user typed, in the order typed
    std::vector<Piece> pieces; // the shown text, in order
    std::size_t shownLength = 0;
};

// A change the box reported, fitted to its text's lengths `before` and
// `after` the change: a report may count the box's closing separator, so its
// numbers are cut to both texts, and one that still disagrees with them
// becomes a change of the whole text.
struct TextChange {
    std::size_t position = 0;
    std::size_t removed = 0;
    std::size_t added = 0;
};
TextChange FitTextChange(
    std::int64_t position, std::int64_t removed, std::int64_t added, std::size_t before, std::size_t after);
} // namespace tavix
