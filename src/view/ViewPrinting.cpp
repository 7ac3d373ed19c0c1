#include "view/ViewPrinting.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>
#include <cmath>

#include "app/BynexApp.h"
#include "core/edit/Navigation.h"
#include "core/res/CommandIds.h"
#include "core/res/StringTable.h"
#include "core/view/PrintInfo.h"
#include "core/view/PrintLayout.h"
#include "platform/Modal.h"
#include "view/BynexView.h"

namespace {
int Scaled(int value, int to, int from)
{
    return from > 0 ? static_cast<int>(std::lround(static_cast<double>(value) * to / from)) : value;
}

// Our print loop: the dialog (unless direct), then pages from..to of those
// the view counted, each drawn by OnPrint.
void PrintView(CBynexView& view, bool direct)
{
    CPrintInfo info;
    info.printer = &App().Printer();
    info.direct = direct;
    if (!view.OnPreparePrinting(info))
        return;
    QPainter dc;
    if (!dc.begin(info.printer)) {
        (void)AppMessage(IDS_PRINT_FAILED, MsgButtons::Ok, MsgIcon::Error);
        return;
    }
    view.OnBeginPrinting(dc, info);
    const std::int32_t first = std::max(info.minPage, info.fromPage);
    const std::int32_t last = std::min(info.maxPage, info.toPage);
    for (std::int32_t page = first; page <= last; ++page) {
        if (page != first && !info.printer->newPage())
            break;
        info.currentPage = page;
        view.OnPrint(dc, info);
    }
    view.OnEndPrinting(dc, info);
    dc.end();
}

// The preview window asks for all pages each time its page setup changes.
void PreviewView(CBynexView& view)
{
    CPrintInfo info;
    info.printer = &App().Printer();
    info.preview = true;
    if (!view.OnPreparePrinting(info))
        return;
    QPrintPreviewDialog preview(info.printer, &view);
    QObject::connect(
        &preview, &QPrintPreviewDialog::paintRequested, &view, [&view, &info](QPrinter* printer) {
            QPainter dc(printer);
            info.printer = printer;
            view.OnBeginPrinting(dc, info);
            for (std::int32_t page = info.minPage; page <= info.maxPage; ++page) {
                if (page != info.minPage && !printer->newPage())
                    break;
                info.currentPage = page;
                view.OnPrint(dc, info);
            }
            view.OnEndPrinting(dc, info);
        });
    (void)RunModal(preview);
}
} // namespace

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
        const int stretch = static_cast<int>(std::lround(100 * sx / sy));
        if (stretch != 100)
            font.setStretch(std::clamp(stretch, 1, 4000));
    }
    return font;
}

bool CBynexView::OnPreparePrinting(CPrintInfo& info)
{
    if (info.direct || info.preview)
        return true;
    QPrintDialog dialog(info.printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(info.minPage, info.maxPage);
    if (RunModal(dialog) != QDialog::Accepted)
        return false;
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

    savedLayout = state.layout;
    printing = true;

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
    state.selection = selection;
}

void CBynexView::OnPrint(QPainter& dc, CPrintInfo& info)
{
    state.layout.topLine = PageTopLine(state.layout, info.currentPage);
    const QFont screen = screenFont;
    screenFont = *printFont;
    OnDraw(dc);
    screenFont = screen;
}

void CBynexView::OnEndPrinting(QPainter&, CPrintInfo&)
{
    state.layout = savedLayout;
    printing = false;
    RecalcLayout();
}

const CommandMap<CBynexView>& PrintCommands()
{
    static const CommandMap<CBynexView> map = {
        { ID_FILE_PRINT, [](CBynexView& v) { PrintView(v, false); } },
        { ID_FILE_PRINT_DIRECT, [](CBynexView& v) { PrintView(v, true); } },
        { ID_FILE_PRINT_PREVIEW, [](CBynexView& v) { PreviewView(v); } },
    };
    return map;
}
