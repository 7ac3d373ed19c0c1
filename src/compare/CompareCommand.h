#pragma once

#include "core/platform/CommandTarget.h"

class CBynexView;

namespace tavix {
// File > Compare with...: the view's document against another open
// document chosen from a list, or a file chosen in the Open dialog and
// opened as a document.
const CommandMap<CBynexView>& CompareCommands();
} // namespace tavix
