#pragma once

#include <QWidget>

#include <string>

#include "app/CommandTarget.h"
#include "bookmarks/BookmarkList.h"
#include "search/FindState.h"
#include "view/ViewState.h"

class CBynexDoc;
struct FindReplaceNotification;

// The hex view of one document window: offset, hex and character columns,
// with its own status line and scroll bars.
class CBynexView : public QWidget, public CommandTarget {
    Q_OBJECT
public:
    CBynexView(CBynexDoc* document, QWidget* parent = nullptr);
    ~CBynexView() override;

    CBynexDoc* GetDocument() const { return document; }

    // Lays the view out again after the document or the settings changed.
    void OnUpdate();

    // Makes start .. end (inclusive, either order) the selection and brings
    // it into view.
    void SelectRange(std::int32_t start, std::int32_t end);

    // Searching (search/ViewSearch.cpp). Texts are ANSI bytes.
    std::int32_t FindFromSelection(const std::string& text, bool down, bool matchCase, bool wholeWord);
    std::string GetSelectedText() const;
    bool SelectionMatches(const std::string& text, bool matchCase) const;
    void ReplaceSelection(const std::string& text);

    // Find and replace (search/ViewFindReplace.cpp).
    void OnEditFind();
    void OnEditReplace();
    void OnEditFindNext();
    void OpenFindDialog(bool findOnly);
    int OnFindReplaceMessage(const FindReplaceNotification& notification);
    bool FindStep(const QString& text, bool matchCase, bool wholeWord, bool down);
    void NotFound();
    void FindNextFromDialog(const QString& text, bool down, bool matchCase, bool wholeWord);
    void ReplaceCurrent(const QString& text, bool down, bool matchCase, bool wholeWord, const QString& replacement);
    void ReplaceAll(const QString& text, const QString& replacement, bool matchCase, bool wholeWord);
    void MoveDialogAside(QWidget* dialog);

    bool OnCmdMsg(int id) override;
    bool OnUpdateCmd(int id, CommandState& state) override;

    ViewState state;
    BookmarkList bookmarks;
    FindState find;

protected:
    // Keyboard and mouse input (edit/ViewInputEvents.cpp).
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    CBynexDoc* document;
};
