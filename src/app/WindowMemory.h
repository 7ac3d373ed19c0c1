#pragma once

#include "core/app/WindowPlacement.h"

class QMainWindow;
class QSettings;

namespace tavix {
// The main window's place in the profile group "Window Placement", beside
// the editor's other settings and apart from them; WritePlacement leaves the
// writing to disk to the profile's next sync.
WindowPlacement ReadPlacement(QSettings& profile);
void WritePlacement(QSettings& profile, const WindowPlacement& placement);

// Puts `frame` where `placement` says, brought onto a screen; a placement
// never kept leaves the frame as it is. Showing it maximised is the
// caller's, once it is ready to be shown.
void ApplyPlacement(QMainWindow& frame, const WindowPlacement& placement);
// Where `frame` is now, into `into`; its documentsMaximized stays.
void CapturePlacement(const QMainWindow& frame, WindowPlacement& into);
} // namespace tavix
