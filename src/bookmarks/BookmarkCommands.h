#pragma once

#include <cstdint>

#include "commands/ViewUpdate.h"
#include "platform/CommandTarget.h"

class CBynexView;

// The view's bookmark commands: Add, Remove, Clear all, Go to (through the
// list) and Go to bookmark 1 to 9.
const CommandMap<CBynexView>& BookmarkCommands();

ViewUpdate OnAddBookmark(CBynexView& view);
ViewUpdate OnRemoveBookmark(CBynexView& view);
ViewUpdate OnClearBookmarks(CBynexView& view);
ViewUpdate OnGoToBookmark(CBynexView& view);
// Puts the caret on bookmark `index`; the selection stays as it is.
ViewUpdate GoToBookmark(CBynexView& view, std::int32_t index);
