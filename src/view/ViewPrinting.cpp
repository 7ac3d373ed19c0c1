/*
 * Prints by lending the view's own layout and drawing code to the printer. OnBeginPrinting saves
 * the screen layout and replaces it with one measured in printer pixels, OnPrint moves the top
 * line to the page and calls OnDraw, and OnEndPrinting puts the screen layout back. Begin and end
 * must therefore pair up, with the pages between them.
 */
#include "view/ViewPrinting.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <cmath>

#include "core/edit/Navigation.h"
#include "core/view/PrintInfo.h"
#include "core/view/PrintLayout.h"
#include "platform/Modal.h"
#include "view/BynexView.h"

using namespace tavix;

namespace {
int Scaled(int value, int to, int from)
{
    // For example, 13 pixels at 96 dpi become 81 at 600 dpi; a resolution of zero or less leaves
    // the value as it is.
    return from > 0 ? static_cast<int>(std::lround(static_cast<double>(value) * to / from)) : value;
}
} // namespace

namespace tavix {
QFont PrintFontFor(const QPaintDevice& printer, const QPaintDevice& screen)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setKerning(false);
    const int screenPixels = QFontInfo(font).pixelSize();
    const int printerY = printer.logicalDpiY(), screenY = screen.logicalDpiY();
    font.setPixelSize(std::max(1, Scaled(screenPixels, printerY, screenY)));
    // A printer with unequal resolutions gets the width scaled on its own.
    if (printerY > 0 && screenY > 0 && screen.logicalDpiX() > 0) {
        const double sx = static_cast<double>(printer.logicalDpiX()) / screen.logicalDpiX();
        const double sy = static_cast<double>(printerY) / screenY;
        // Height is already scaled by sy, so only the ratio is left for the width: a 600 x 300 dpi
        // printer against a 96 x 96 screen gives 6.25 / 3.125, a stretch of 200.
        const int stretch = static_cast<int>(std::lround(100 * sx / sy));
        if (stretch != 100)
            font.setStretch(std::clamp(stretch, 1, 4000));
    }
    return font;
}
} // namespace tavix

bool CBynexView::OnPreparePrinting(CPrintInfo& info)
{
    // Direct printing and preview show no dialog and keep the page range already in info.
    if (info.direct || info.preview)
        return true;
    QPrintDialog dialog(info.printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(info.minPage, info.maxPage);
    if (RunModal(dialog) != QDialog::Accepted)
        return false;
    // For any other choice in the dialog, fromPage and toPage stay as they were.
    if (info.printer->printRange() == QPrinter::PageRange) {
        info.fromPage = info.printer->fromPage();
        info.toPage = info.printer->toPage();
    }
    return true;
}

void CBynexView::OnBeginPrinting(QPainter& dc, CPrintInfo& info)
{
    QPaintDevice& device = *dc.device();
    printFont = PrintFontFor(device, *this);
    dc.setFont(*printFont);

    // Must come before LayOutForPrinting, which overwrites state.layout in place.
    savedLayout = state.layout;
    printing = true;

    // Measured against the printer, so that cell sizes are in the same pixels as the page; the
    // minimum of 1 keeps a cell from having no size.
    const QFontMetrics fm(*printFont, &device);
    const PageMetrics page{ std::max(1, fm.averageCharWidth()),
        std::max(1, fm.height() + std::max(0, fm.leading())), device.width(), device.height() };
    // The page's own bytes per line; the setting stays the screen's.
    info.maxPage = LayOutForPrinting(
        state.layout, page, { settings.bytesPerLine, OffsetLength(), settings.autoBytesPerLine }, DocSize());

    // The Home movement brings the first shown column back to the caret's
    // line start. It must not end the selection, which prints highlighted.
    const SelectionState selection = state.selection;
    state.selection.selectionActive = false;
    (void)NavigateKey(state, EditGeometry{ BytesPerLine(), OffsetLength() }, DocSize(), VK_HOME);
    // Puts back the whole selection, both ends included, whatever the movement did to it.
    state.selection = selection;
}

void CBynexView::OnPrint(QPainter& dc, CPrintInfo& info)
{
    state.layout.topLine = PageTopLine(state.layout, info.currentPage);
    const QFont screen = screenFont;
    // OnDraw takes its metrics and glyphs from screenFont, so the printer font stands in for this
    // one call.
    screenFont = *printFont;
    OnDraw(dc);
    screenFont = screen;
}

void CBynexView::OnEndPrinting(QPainter&, CPrintInfo&)
{
    // The saved layout also brings back the scroll position and caret offset that printing moved.
    // RecalcLayout comes last, with printing already false, to fit the present client size.
    state.layout = savedLayout;
    printing = false;
    RecalcLayout();
}
