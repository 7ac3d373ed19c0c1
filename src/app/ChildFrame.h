#pragma once

#include <QMdiSubWindow>

#include "core/platform/CommandTarget.h"

class CBynexDoc;
class CBynexView;
namespace tavix {
class OverviewStrip;
}

// A document window in the main frame's window area, holding one view.
// Its caption is the document's title with the modified mark.
class CChildFrame : public QMdiSubWindow, public tavix::CommandTarget {
    Q_OBJECT
public:
    explicit CChildFrame(CBynexDoc* doc);
    ~CChildFrame() override;

    CBynexView* View() const { return view; }
    CBynexDoc* Document() const { return document; }

    // Shows or hides the overview beside the view's scroll bar; the first
    // showing makes it.
    void ShowOverview(bool show);

    // `windowNumber` > 0 when the document has several windows.
    void UpdateFrameTitle(int windowNumber);

    bool OnCmdMsg(int id) override;
    bool OnUpdateCmd(int id, tavix::CommandState& state) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CBynexDoc* document;
    CBynexView* view;
    tavix::OverviewStrip* overview = nullptr; // made when first shown
    int windowNumber = 0;
};
