#pragma once

#include "core/platform/CommandTarget.h"

class CBynexView;

namespace tavix {
// The view's printing commands: Print (with the print dialog), print direct
// and Print Preview, on the application's printer; the view lays out and
// draws the pages.
const CommandMap<CBynexView>& PrintCommands();
} // namespace tavix
