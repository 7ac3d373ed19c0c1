#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "view/ViewState.h"

// The plain reference of the soak test: what the simple editing commands do
// to the bytes, worked out from the view's state before the step, with
// nothing but a vector of bytes.

using Bytes = std::vector<std::uint8_t>;

// The byte sequences a step may leave. `any` when the step is not modelled
// (its bytes are taken as they come; only the invariants are checked).
struct Outcome {
    std::vector<Bytes> allowed;
    bool any = false;

    static Outcome Any() { return { {}, true }; }
    static Outcome Exactly(Bytes b) { return { { std::move(b) }, false }; }
    void Allow(Bytes b) { allowed.push_back(std::move(b)); }
    bool Admits(const Bytes& b) const;
};

// One typed ANSI character (9 is Tab) at the caret.
Outcome ExpectTyping(const Bytes& bytes, const ViewState& v, bool readOnly, int charSetFont, std::uint8_t c);

// Cut and Clear: the command range leaves the data, or a message refuses it.
Outcome ExpectCut(const Bytes& bytes, const ViewState& v);

// Paste of the clipboard bytes: inserted at the caret, or overwriting from it.
Outcome ExpectPaste(const Bytes& bytes, const ViewState& v, const Bytes& clip, bool insert);

// Append of `count` zero bytes.
Outcome ExpectAppend(const Bytes& bytes, std::int32_t count);

// The coded text the clipboard receives for `bytes`.
std::string CodedText(const Bytes& bytes);

// "" when the view state fits a document of `size` bytes, else what is wrong.
// A selection left behind by a change in another view may reach past the
// data until it is next used (commands cut it to the data first); `placed`
// says that the step has just set it, so that it must fit. With automatic
// bytes per line several views of different widths take turns to set the
// one shared value, so a view's lines and columns are checked only when
// `ownLines`.
std::string CheckViewState(const ViewState& v, std::int64_t size, bool placed, bool ownLines);

// "" when a view that just took Shift with a navigation key selects the
// bytes between its anchor and its caret (nothing when they meet), with the
// caret on a high digit; else what is wrong.
std::string CheckKeySelection(const ViewState& v, std::int64_t size);
