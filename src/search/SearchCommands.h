#pragma once

#include "core/platform/CommandTarget.h"

class CBynexView;

namespace tavix {
// The view's Find, Replace and Find Next commands.
const CommandMap<CBynexView>& SearchCommands();
} // namespace tavix
