#pragma once

#include <vector>

#include "core/platform/CommandTarget.h"

class CBynexView;

// The view's command table, gathered from the subsystems that handle view
// commands; each subsystem keeps its own rows next to its handlers.
const std::vector<const CommandMap<CBynexView>*>& ViewCommandMaps();
