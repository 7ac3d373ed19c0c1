#pragma once

class QPrinter;
class QWidget;

// The application's printer: the one Print Setup configures and every print
// job and preview uses. It lives as long as the application object.
QPrinter& SharedPrinter();

// Print Setup: paper, orientation and margins of the shared printer.
void RunPrintSetup(QWidget* parent);
