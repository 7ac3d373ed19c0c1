#pragma once

#include <QWidget>

#include "app/CommandTarget.h"
#include "bookmarks/BookmarkList.h"
#include "search/FindState.h"
#include "view/ViewState.h"

class CBynexDoc;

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
