#pragma once

#include "view/BynexView.h"

namespace tavix {
// The view's command table, gathered from the subsystems that handle view
// commands; each subsystem keeps its own rows next to its handlers. Every
// view the application makes is handed this table.
const ViewCommandTable& ViewCommandMaps();
} // namespace tavix
