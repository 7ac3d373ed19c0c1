#pragma once

#include <QMainWindow>

#include <map>
#include <vector>

#include "core/platform/CommandTarget.h"
#include "core/res/MenuResources.h"

class CChildFrame;
class CBynexView;
class QLabel;
class QMdiArea;
class QMenu;
class QTimer;
class QToolBar;

namespace tavix {
class CAccelerators;
class CInspectorDock;
class CStructureDock;
class MarkPrompt;
} // namespace tavix

// A file another program changes is asked about once it has been quiet
// this long.
constexpr int kDiskSettleMs = 200;

// The main window: menu bar, toolbar, status bar and the window area with
// one child frame per document window. It routes every command: active
// view, its document, the child frame, this frame, the application.
class CMainFrame : public QMainWindow, public tavix::CommandTarget {
    Q_OBJECT
public:
    CMainFrame();
    ~CMainFrame() override;

    // Creates the menus, keys, toolbar and status bar; false on failure.
    bool LoadFrame();

    QMdiArea* MdiArea() const { return mdiArea; }
    CChildFrame* ActiveChild() const;
    CBynexView* ActiveView() const;

    // The objects a command visits, in order.
    std::vector<tavix::CommandTarget*> CommandRoute() const;
    // The command's state from the first object that handles it; disabled
    // when none does.
    tavix::CommandState QueryCommand(int id) const;
    // Runs the command if it is enabled; false when it is not.
    bool RouteCommand(int id);
    // Brings the menu bar, the toolbar and the caption up to date.
    void UpdateCommandUI();
    // The same once the present event is handled; repeated calls meanwhile
    // make one update.
    void UpdateCommandUILater();
    void UpdateFrameTitle();
    // Once the present event is handled, and while this window is active,
    // tells about a change on disk of the active document's file.
    void CheckDiskLater();
    // The same once the file has been quiet for kDiskSettleMs: a program
    // that truncates and then writes a file changes it twice in a moment,
    // which is one change to ask about.
    void CheckDiskWhenSettled();
    void UpdateIndicators();
    // Keeps where this window is as the placement to open with next time.
    void KeepPlacement();

    // The action of a command, shared by menus and toolbar.
    QAction* CommandAction(int id) const;
    QToolBar* ToolBar() const { return mainToolBar; }
    tavix::CInspectorDock* Inspector() const { return inspector; }
    tavix::CStructureDock* Structure() const { return structure; }
    QString PromptText() const;
    // The status line's prompt pane shows `text` until the next prompt.
    void SetPrompt(const QString& text);
    // The CAP, NUM and SCRL panes, in that order.
    QString IndicatorText(int pane) const;
    // The popups of the menu bar as it stands.
    std::vector<QMenu*> MenuPopups() const;
    // Brings a popup's items up to date as when it is about to show.
    void PrepareMenu(QMenu* menu);

    void OnWindowNew();
    void OnWindowCascade();
    void OnWindowTile();
    void OnWindowArrange();
    void OnHelpFinder();
    void OnViewToolbar();
    void OnViewStatusBar();
    void OnViewInspector();
    void OnViewOverview();
    void OnUpdateViewToolbar(tavix::CommandState& state);
    void OnUpdateViewStatusBar(tavix::CommandState& state);
    void OnUpdateViewInspector(tavix::CommandState& state);
    void OnUpdateViewOverview(tavix::CommandState& state);
    void OnViewStructure();
    void OnNextPane();
    void OnPrevPane();
    void OnUpdateViewStructure(tavix::CommandState& state);
    void OnStructureOpen();
    void OnStructureChoose(int id);
    void OnUpdateStructure(tavix::CommandState& state);
    void OnUpdateStructureChoose(int id, tavix::CommandState& state);

    bool OnCmdMsg(int id) override;
    bool OnUpdateCmd(int id, tavix::CommandState& state) override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowStructure();
    QAction* MakeAction(int id, const char* text);
    std::vector<QMenu*> BuildMenu(const tavix::MenuRes& menu);
    void ShowMenu(bool documentMenu);
    void UpdateRecentFiles(QMenu* menu);
    void UpdateWindowList(QMenu* menu);
    void ShowMoreWindows();

    QMdiArea* mdiArea = nullptr;
    QToolBar* mainToolBar = nullptr;
    QStatusBar* mainStatusBar = nullptr;
    QLabel* prompt = nullptr;
    tavix::CInspectorDock* inspector = nullptr;
    tavix::MarkPrompt* markPrompt = nullptr;
    tavix::CStructureDock* structure = nullptr;
    QLabel* indicators[3] = {};
    tavix::CAccelerators* accelerators = nullptr;
    QWidget* helpWindow = nullptr;
    std::map<int, QAction*> actions;
    std::vector<QMenu*> menu128;
    std::vector<QMenu*> menu129;
    bool documentMenuShown = false;
    bool updatePending = false;
    bool diskCheckPending = false;
    QTimer* diskSettle = nullptr;
};
