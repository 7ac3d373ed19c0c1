#include "app/PrintCommands.h"

#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>
#include <cstdint>

#include "app/BynexApp.h"
#include "core/res/CommandIds.h"
#include "core/res/StringTable.h"
#include "core/view/PrintInfo.h"
#include "platform/Modal.h"
#include "view/BynexView.h"

namespace tavix {
namespace {
// Lays the pages out for the painter's device and draws pages from..to of
// those the view counted (a preview keeps the whole range), each after the
// first on a new page.
void PrintPages(CBynexView& view, QPainter& dc, CPrintInfo& info)
{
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
}

// Our print loop: the dialog (unless direct), then the pages.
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
    PrintPages(view, dc, info);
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
            PrintPages(view, dc, info);
        });
    (void)RunModal(preview);
}
} // namespace

const CommandMap<CBynexView>& PrintCommands()
{
    static const CommandMap<CBynexView> map = {
        { ID_FILE_PRINT, [](CBynexView& v) { PrintView(v, false); } },
        { ID_FILE_PRINT_DIRECT, [](CBynexView& v) { PrintView(v, true); } },
        { ID_FILE_PRINT_PREVIEW, [](CBynexView& v) { PreviewView(v); } },
    };
    return map;
}
} // namespace tavix
