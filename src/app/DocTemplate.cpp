/*
 * Creates, finds and closes the documents together with their windows, and owns the list of open
 * documents. Opening makes the document, connects its signals, adds a hidden window, loads the
 * file and only then shows the window; a failed load is undone through CloseDocument. Closing
 * takes the document off the list at once but leaves the deletion to the event loop, which
 * CloseAllDocuments does not wait for. The main frame must exist before a document is opened.
 */
#include "app/DocTemplate.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMdiArea>

#include <algorithm>

#include "app/BynexApp.h"
#include "app/ChildFrame.h"
#include "app/MainFrame.h"
#include "app/MarksKeeping.h"
#include "core/res/StringTable.h"
#include "doc/BynexDoc.h"
#include "view/BynexView.h"

namespace tavix {
namespace {
// The frame became the view's parent when it took the view as its widget. Any other parent gives
// nullptr.
CChildFrame* FrameOf(CBynexView* view)
{
    return qobject_cast<CChildFrame*>(view->parentWidget());
}
} // namespace

CDocTemplate::CDocTemplate() = default;

// Deletes directly, without the closing signal and without keeping marks. The application calls
// CloseAllDocuments beforehand, so the list is empty by then.
CDocTemplate::~CDocTemplate()
{
    for (CBynexDoc* doc : documents)
        delete doc;
}

// Compares absolute paths as text: "a.bin", asked for while the current folder is /data, matches a
// document on /data/a.bin. Untitled documents have no path and are passed over.
CBynexDoc* CDocTemplate::FindDocument(const QString& path) const
{
    const QString wanted = QFileInfo(path).absoluteFilePath();
    for (CBynexDoc* doc : documents)
        if (!doc->GetPathName().isEmpty() && doc->GetPathName() == wanted)
            return doc;
    return nullptr;
}

CBynexDoc* CDocTemplate::OpenDocumentFile(const QString& path)
{
    if (!path.isEmpty()) {
        if (CBynexDoc* open = FindDocument(path)) {
            if (!open->Views().empty())
                App().MainFrame()->MdiArea()->setActiveSubWindow(FrameOf(open->Views().front()));
            return open;
        }
    }
    auto* doc = new CBynexDoc;
    // Listed before it is loaded, because CloseDocument, which clears up after a failed load,
    // ignores a document that is not on the list.
    documents.push_back(doc);
    QObject::connect(
        doc, &CBynexDoc::pathNameSet, doc, [](const QString& p) { App().AddToRecentFileList(p); });
    QObject::connect(doc, &CBynexDoc::closeRequested, doc, [this, doc] { CloseDocument(doc); });
    QObject::connect(doc, &CBynexDoc::documentSaved, doc, [doc] { KeepMarks(*doc); });
    doc->SetChangedColors({ App().settings.changedColor, App().settings.insertedColor });
    QObject::connect(doc, &CBynexDoc::diskFileChanged, doc, [] {
        if (CMainFrame* main = App().MainFrame())
            main->CheckDiskWhenSettled();
    });
    CChildFrame* frame = CreateNewFrame(doc);
    bool ok;
    if (path.isEmpty()) {
        ok = doc->OnNewDocument();
        // The number goes up only after success, so a failed attempt uses none up.
        if (ok)
            doc->SetTitle(QString::fromUtf8(LoadString(IDS_DOC_NAME)) + QString::number(++untitledCount));
    } else {
        // The document keeps the full path, whatever the folder is later.
        const QString fullPath = QFileInfo(path).absoluteFilePath();
        ok = doc->OnOpenDocument(fullPath, App().settings.openReadOnly != 0);
        if (ok) {
            doc->SetPathName(fullPath);
            LoadKeptMarks(*doc);
        }
    }
    if (!ok) {
        CloseDocument(doc);
        return nullptr;
    }
    InitialUpdateFrame(frame);
    return doc;
}

CChildFrame* CDocTemplate::CreateNewFrame(CBynexDoc* doc)
{
    auto* frame = new CChildFrame(doc);
    App().MainFrame()->MdiArea()->addSubWindow(frame);
    frame->hide();
    // All windows of the document are titled anew, since a second window also gives the first one
    // its ":1".
    UpdateFrameTitles(doc);
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CChildFrame* frame)
{
    CMainFrame* main = App().MainFrame();
    // Three quarters of the window area, measured on the frame: the area
    // has no size of its own before the frame is first shown.
    const QSize area = main->isVisible() ? main->MdiArea()->size() : main->size() - QSize(0, 100);
    // An area of 1000 by 600 gives a window of 750 by 450. One of 400 by 200 would give 300 by
    // 150, which the lower limits raise to 320 by 200.
    frame->resize(std::max(320, area.width() * 3 / 4), std::max(200, area.height() * 3 / 4));
    if (App().windowPlacement.documentsMaximized)
        frame->showMaximized();
    else
        frame->show();
    main->MdiArea()->setActiveSubWindow(frame);
    frame->View()->setFocus();
    main->UpdateCommandUI();
}

bool CDocTemplate::SaveAllModified()
{
    // The loop runs over a copy, so a change of the list while SaveModified asks the user does not
    // upset it.
    const std::vector<CBynexDoc*> open = documents;
    for (CBynexDoc* doc : open)
        if (!doc->SaveModified())
            return false;
    return true;
}

// Leaving the list comes first, so a repeated call for the same document returns at once. The
// closing signal and KeepMarks follow while the document and its views are still whole.
void CDocTemplate::CloseDocument(CBynexDoc* doc)
{
    auto it = std::find(documents.begin(), documents.end(), doc);
    if (it == documents.end())
        return;
    documents.erase(it);
    emit doc->closing();
    KeepMarks(*doc);
    // The frames leave the window area at once and are deleted with their
    // views before the document, which the views still point to.
    const std::vector<CBynexView*> views = doc->Views();
    for (CBynexView* view : views) {
        CChildFrame* frame = FrameOf(view);
        frame->hide();
        if (CMainFrame* main = App().MainFrame())
            main->MdiArea()->removeSubWindow(frame);
        frame->deleteLater();
    }
    // Deferred deletions run in the order they were requested, so the document goes after its
    // frames. It may also be the sender of the signal that led here, which forbids deleting it on
    // the spot.
    doc->deleteLater();
    if (CMainFrame* main = App().MainFrame())
        main->UpdateCommandUI();
}

void CDocTemplate::CloseAllDocuments()
{
    while (!documents.empty())
        CloseDocument(documents.back());
    // Carries out the deferred deletions now, as callers go on to destroy the main frame, possibly
    // after the event loop has ended.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void CDocTemplate::Reset()
{
    CloseAllDocuments();
    untitledCount = 0;
}

void CDocTemplate::UpdateFrameTitles(CBynexDoc* doc)
{
    const std::vector<CBynexView*>& views = doc->Views();
    // A single window gets 0, which shows no number; two windows get 1 and 2.
    for (std::size_t i = 0; i < views.size(); ++i)
        if (CChildFrame* frame = FrameOf(views[i]))
            frame->UpdateFrameTitle(views.size() > 1 ? static_cast<int>(i) + 1 : 0);
}
} // namespace tavix
