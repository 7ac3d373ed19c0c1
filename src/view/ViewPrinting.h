#pragma once

#include <QFont>

#include "core/platform/CommandTarget.h"

class CBynexView;
class QPaintDevice;

// The view's printing commands: Print (with the print dialog), print direct
// and Print Preview.
const CommandMap<CBynexView>& PrintCommands();

// The print font: the system's fixed-pitch font scaled from the screen's
// resolution to the printer's, so that it prints at the size it shows.
QFont PrintFontFor(const QPaintDevice& printer, const QPaintDevice& screen);
