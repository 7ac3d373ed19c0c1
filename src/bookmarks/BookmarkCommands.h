#pragma once

#include <cstdint>

#include "core/platform/CommandTarget.h"

class CBynexView;

namespace tavix {
// The view's bookmark commands: Add, Remove, Clear all, Go to (through the
// list) and Go to bookmark 1 to 9.
const CommandMap<CBynexView>& BookmarkCommands();

void OnAddBookmark(CBynexView& view);
void OnRemoveBookmark(CBynexView& view);
void OnClearBookmarks(CBynexView& view);
void OnGoToBookmark(CBynexView& view);
// Puts the caret on bookmark `index`; the selection stays as it is.
void GoToBookmark(CBynexView& view, std::int32_t index);
} // namespace tavix
