#pragma once

#include <QFont>

class QPaintDevice;

namespace tavix {
// The print font: the system's fixed-pitch font scaled from the screen's
// resolution to the printer's, so that it prints at the size it shows.
QFont PrintFontFor(const QPaintDevice& printer, const QPaintDevice& screen);
} // namespace tavix
