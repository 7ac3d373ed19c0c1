#pragma once

#include <cstdint>

#include "core/doc/DocChange.h"
#include "core/edit/EditGeometry.h"
#include "core/edit/ViewRefresh.h"
#include "core/view/ViewState.h"

namespace tavix {
class ByteStore;

// The message a keystroke ends with, if any.
enum class EntryMessage {
    None,
    ReadOnly, // typing while the document is read-only
    NoMemoryToAppend, // the end-of-file position could not grow
    NoMemoryToInsert, // an inserted byte found no memory
};

// The message box of an entry message: error icon, OK button; the read-only
// refusal belongs to the view window, the memory messages to no window.
struct EntryMessageBox {
    const char* text;
    const char* caption;
    bool ownedByView;
};
EntryMessageBox MessageBoxOf(EntryMessage message);

struct EntryResult {
    EntryMessage message = EntryMessage::None;
    bool modified = false; // the bytes changed, as `change` says
    DocChange change;
    bool recalcLayout = false; // the size changed: the view is laid out again
    ViewRefresh refresh; // what to repaint when no layout follows
};

struct EntryOptions {
    std::int32_t charSetFont; // kCharSetAnsi or kCharSetOem
    bool readOnly;
};

// One typed character `c` (an ANSI code; Tab switches columns) at the caret
// of `view` on the document's bytes. A keystroke is one edit of them, so typing characters
// on from a byte just typed extends the piece that holds it (in the
// hexadecimal column a byte's second digit rewrites the byte its first one
// wrote, which costs a piece per byte). A keystroke that ends with a
// message leaves the store and the view as they were.
EntryResult TypeChar(
    ByteStore& data, ViewState& view, const EditGeometry& geometry, const EntryOptions& options, int c);
} // namespace tavix
