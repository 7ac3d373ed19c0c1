#pragma once

#include <QString>

#include <vector>

class CBynexDoc;
class CChildFrame;

namespace tavix {
// The one multi-document template: creates documents with their child frame
// and view, keeps the open documents, and closes them.
class CDocTemplate {
public:
    CDocTemplate();
    ~CDocTemplate();
    CDocTemplate(const CDocTemplate&) = delete;
    CDocTemplate& operator=(const CDocTemplate&) = delete;

    // An empty path makes a new untitled document ("Bynex1", ...). Otherwise
    // the document already open on that path is activated, or a new one is
    // loaded from it. nullptr when it cannot be opened (the user was told).
    CBynexDoc* OpenDocumentFile(const QString& path);

    // A new window on `doc`, hidden until InitialUpdateFrame shows it.
    CChildFrame* CreateNewFrame(CBynexDoc* doc);
    void InitialUpdateFrame(CChildFrame* frame);

    const std::vector<CBynexDoc*>& Documents() const { return documents; }
    CBynexDoc* FindDocument(const QString& path) const;

    // Asks about every modified document; false when the user cancelled.
    bool SaveAllModified();
    // Closes every window of `doc` and the document, without asking.
    void CloseDocument(CBynexDoc* doc);
    void CloseAllDocuments();
    // A fresh template at start-up: no documents, numbering from 1.
    void Reset();

    // Numbers the windows of a document with more than one (":1", ":2").
    void UpdateFrameTitles(CBynexDoc* doc);

private:
    std::vector<CBynexDoc*> documents;
    int untitledCount = 0;
};
} // namespace tavix
