#pragma once

#include "core/platform/CommandTarget.h"

class CBynexView;

// The view's Find, Replace and Find Next commands.
const CommandMap<CBynexView>& SearchCommands();
