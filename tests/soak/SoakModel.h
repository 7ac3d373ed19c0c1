#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/view/ViewState.h"

namespace tavix {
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

// The model of the history: every version the steps made, in order, and
// the one the document holds. A typing run is one step of the document's
// and several here, and a step that changed nothing is one of the
// document's only, so an undo may go back over several versions of the
// model, or over none.
class HistoryModel {
public:
    // A history of one version, the document as it opened.
    void Start(Bytes first);
    // What an undo (`move` -1) or a redo (1) may leave of `before`.
    Outcome After(const Bytes& before, int move) const;
    // Moves the model's place to the version an undo or redo (`move`)
    // reached, or records the version another step made, dropping those
    // after it.
    void Follow(const Bytes& before, const Bytes& after, int move);

private:
    std::vector<Bytes> snapshots;
    std::size_t current = 0; // the version of `snapshots` the document holds
};
} // namespace tavix
