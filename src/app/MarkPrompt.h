#pragma once

#include <QMetaObject>
#include <QObject>

class CBynexView;
class CMainFrame;

namespace tavix {
// Shows in the frame's prompt pane the name and note of the marked range the
// active view's caret is in, and the idle prompt again when it leaves it.
class MarkPrompt : public QObject {
    Q_OBJECT
public:
    explicit MarkPrompt(CMainFrame* frame);
    void SetView(CBynexView* view);

private:
    void Update();

    CMainFrame* frame;
    CBynexView* view = nullptr;
    QMetaObject::Connection viewConnection;
    bool showing = false; // the pane shows a range's text
};
} // namespace tavix
