/*
 * Ties one document to one view in a window of the main frame's area. The constructor passes the
 * view's zoom and fitted line width on to the application's settings, and the document's title and
 * modified state to the caption. Closing takes one of two ways: if the document has other windows
 * only this one goes, while the last window asks about saving and then has the document closed.
 */
#include "app/ChildFrame.h"

#include <QCloseEvent>
#include <QMdiArea>

#include <algorithm>

#include "app/BynexApp.h"
#include "app/DocTemplate.h"
#include "app/FileDrop.h"
#include "app/MainFrame.h"
#include "app/ViewCommands.h"
#include "doc/BynexDoc.h"
#include "overview/OverviewStrip.h"
#include "search/FindController.h"
#include "view/BynexView.h"

using namespace tavix;

CChildFrame::CChildFrame(CBynexDoc* doc)
    : document(doc)
    , view(new CBynexView(doc, App().settings, ViewCommandMaps(), this))
{
    setWidget(view);
    connect(view, &CBynexView::bytesPerLineFitted, this,
        [](std::int32_t bytesPerLine) { App().KeepFittedBytesPerLine(bytesPerLine); });
    connect(view, &CBynexView::zoomRequested, this,
        [](int notches) { App().SetFontSize(ZoomedFontSize(App().settings.fontSize, notches)); });
    AcceptFileDrops(this);
    ShowOverview(App().settings.showOverview != 0);
    setWindowIcon(QIcon(QStringLiteral(":/icons/document.svg")));
    connect(doc, &CBynexDoc::modifiedChanged, this, &QWidget::setWindowModified);
    // Uses the number given last, so a new title does not lose the window's ":2".
    connect(doc, &CBynexDoc::titleChanged, this, [this] { UpdateFrameTitle(windowNumber); });
    // The exclusive or leaves only the state bits that changed, so merely activating a window does
    // not alter the remembered setting.
    connect(
        this, &QMdiSubWindow::windowStateChanged, this, [](Qt::WindowStates before, Qt::WindowStates now) {
            // The next document window opens as the user left this one.
            if ((before ^ now) & Qt::WindowMaximized)
                App().windowPlacement.documentsMaximized = (now & Qt::WindowMaximized) != 0;
            if (CMainFrame* main = App().MainFrame())
                main->UpdateFrameTitle();
        });
}

CChildFrame::~CChildFrame()
{
    // The view leaves its document first, so that the windows left on it
    // are numbered again.
    delete view;
    view = nullptr;
    // CloseDocument takes the document off the list before its windows are deleted, so a document
    // that is closing is not numbered again.
    const auto& open = App().DocTemplate().Documents();
    if (std::find(open.begin(), open.end(), document) != open.end())
        App().DocTemplate().UpdateFrameTitles(document);
}

void CChildFrame::ShowOverview(bool show)
{
    if (!show && !overview)
        return;
    if (!overview) {
        overview = new OverviewStrip(view);
        connect(&FindController::Of(*view), &FindController::searched, overview, &OverviewStrip::ShowHitsOf);
    }
    overview->setVisible(show);
    view->SetSideStrip(overview);
}

void CChildFrame::UpdateFrameTitle(int number)
{
    windowNumber = number;
    QString title = document->GetTitle();
    if (number > 0)
        title += QLatin1Char(':') + QString::number(number);
    // Qt shows the modified mark in place of "[*]". Window 2 of "a.bin" gets "a.bin:2[*]".
    setWindowTitle(title + QStringLiteral("[*]"));
    setWindowModified(document->IsModified());
    if (CMainFrame* main = App().MainFrame())
        main->UpdateFrameTitle();
}

void CChildFrame::closeEvent(QCloseEvent* event)
{
    // Qt must not close the window itself: the user may cancel, and the deletion is arranged below
    // or by the template.
    event->ignore();
    if (document->Views().size() > 1) {
        // Another window stays on the document.
        if (CMainFrame* main = App().MainFrame())
            main->MdiArea()->removeSubWindow(this);
        // Removing the window from the area does not delete it. The deletion waits for the event
        // loop because this window's own handler is still running.
        hide();
        deleteLater();
        return;
    }
    if (document->SaveModified())
        document->OnCloseDocument();
}

bool CChildFrame::OnCmdMsg(int)
{
    return false;
}

bool CChildFrame::OnUpdateCmd(int, CommandState&)
{
    return false;
}
