/*
 * Builds the main window and carries commands from its menus and toolbar to whoever handles them.
 * A triggered action calls RouteCommand, which walks CommandRoute from the active view out to the
 * application and lets the first target that knows the id decide and act; QueryCommand walks the
 * same route for enabled and checked states. Menus are brought up to date as they open, the
 * toolbar and title by UpdateCommandUI. Zero-delay timers gather repeated requests for updates and
 * disk checks into one. LoadFrame has to run first, as it makes the widgets and actions the rest
 * works on.
 */
#include "app/MainFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QIcon>
#include <QInputDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "app/Accelerators.h"
#include "app/BynexApp.h"
#include "app/ChildFrame.h"
#include "app/DiskChangeCheck.h"
#include "app/DocTemplate.h"
#include "app/FileDrop.h"
#include "app/HelpWindow.h"
#include "app/InspectorDock.h"
#include "app/MarkPrompt.h"
#include "app/PaneFocus.h"
#include "app/StructureCatalog.h"
#include "app/StructureDock.h"
#include "app/WindowMemory.h"
#include "core/res/CommandIds.h"
#include "core/res/StringTable.h"
#include "doc/BynexDoc.h"
#include "platform/KeyLocks.h"
#include "platform/LongWork.h"
#include "platform/Modal.h"
#include "platform/Text.h"
#include "view/BynexView.h"

using namespace tavix;

namespace {
// Nine keeps the number in front of each listed window to one digit, which is also its mnemonic
// key.
constexpr int kMaxListedWindows = 9;
// Dynamic property set on the actions of the window list, by which UpdateWindowList finds and
// deletes them the next time.
const char* const kWindowListItem = "windowListItem";

// The table is built once, on first use. The entries for the structure ids are added in a loop,
// each with its id captured, because their handlers need to know which one was chosen.
const CommandMap<CMainFrame>& FrameCommands()
{
    static const CommandMap<CMainFrame> map = [] {
        CommandMap<CMainFrame> m = {
            { ID_WINDOW_NEW, &CMainFrame::OnWindowNew },
            { ID_WINDOW_CASCADE, &CMainFrame::OnWindowCascade },
            { ID_WINDOW_TILE_HORZ, &CMainFrame::OnWindowTile },
            { ID_WINDOW_ARRANGE, &CMainFrame::OnWindowArrange },
            { ID_HELP_FINDER, &CMainFrame::OnHelpFinder },
            { ID_CONTEXT_HELP, &CMainFrame::OnHelpFinder },
            { ID_HELP, &CMainFrame::OnHelpFinder },
            { ID_DEFAULT_HELP, &CMainFrame::OnHelpFinder },
            { ID_VIEW_TOOLBAR, &CMainFrame::OnViewToolbar, &CMainFrame::OnUpdateViewToolbar },
            { ID_VIEW_STATUS_BAR, &CMainFrame::OnViewStatusBar, &CMainFrame::OnUpdateViewStatusBar },
            { ID_VIEW_INSPECTOR, &CMainFrame::OnViewInspector, &CMainFrame::OnUpdateViewInspector },
            { ID_VIEW_OVERVIEW, &CMainFrame::OnViewOverview, &CMainFrame::OnUpdateViewOverview },
            { ID_VIEW_STRUCTURE, &CMainFrame::OnViewStructure, &CMainFrame::OnUpdateViewStructure },
            { ID_NEXT_PANE, &CMainFrame::OnNextPane },
            { ID_PREV_PANE, &CMainFrame::OnPrevPane },
            { ID_STRUCTURE_OPEN, &CMainFrame::OnStructureOpen, &CMainFrame::OnUpdateStructure },
        };
        // The built-in descriptions and "no description", each checked when chosen.
        for (int id = ID_STRUCTURE_ELF; id <= ID_STRUCTURE_NONE; ++id)
            m.push_back({ id, [id](CMainFrame& f) { f.OnStructureChoose(id); },
                [id](CMainFrame& f, CommandState& state) { f.OnUpdateStructureChoose(id, state); } });
        return m;
    }();
    return map;
}

// The toolbar's pictures.
const char* IconOf(int id)
{
    switch (id) {
    case ID_FILE_NEW: return ":/toolbar/new.svg";
    case ID_FILE_OPEN: return ":/toolbar/open.svg";
    case ID_FILE_SAVE: return ":/toolbar/save.svg";
    case ID_EDIT_CUT: return ":/toolbar/cut.svg";
    case ID_EDIT_COPY: return ":/toolbar/copy.svg";
    case ID_EDIT_PASTE: return ":/toolbar/paste.svg";
    case ID_FILE_PRINT: return ":/toolbar/print.svg";
    case ID_FILE_PRINT_PREVIEW: return ":/toolbar/preview.svg";
    case ID_VIEW_OPTIONS: return ":/toolbar/options.svg";
    case ID_APP_ABOUT: return ":/toolbar/about.svg";
    default: return nullptr;
    }
}

// An action without data, such as a separator, gives 0, which callers take as "no command".
int CommandOf(const QAction* action)
{
    return action->data().toInt();
}

// A single & in a menu text marks the mnemonic and is not shown, so "R&D.bin" has to be passed as
// "R&&D.bin".
QString MenuEscaped(QString text)
{
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}
} // namespace

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame() = default;

// Makes one action per command id and hands out the same one on later calls, whose text is then
// ignored. Menus and toolbar share it, so enabling or disabling it in one place shows in the
// others.
QAction* CMainFrame::MakeAction(int id, const char* text)
{
    auto it = actions.find(id);
    if (it != actions.end())
        return it->second;
    auto* action = new QAction(QString::fromUtf8(text), this);
    action->setData(id);
    action->setStatusTip(QString::fromUtf8(CommandPrompt(id)));
    if (const char* icon = IconOf(id)) {
        // The pictures belong to the toolbar; the menus are text alone.
        action->setIcon(QIcon(QString::fromLatin1(icon)));
        action->setIconVisibleInMenu(false);
    }
    // PrepareMenu sets check marks on checkable actions only, so commands whose update handlers
    // report a checked state have to be named here.
    if (id == ID_VIEW_TOOLBAR || id == ID_VIEW_STATUS_BAR || id == ID_VIEW_INSPECTOR || id == ID_VIEW_OVERVIEW
        || id == ID_VIEW_STRUCTURE || (id >= ID_STRUCTURE_ELF && id <= ID_STRUCTURE_NONE))
        action->setCheckable(true);
    connect(action, &QAction::triggered, this, [this, id] { RouteCommand(id); });
    actions.emplace(id, action);
    return action;
}

// Only makes the popups; ShowMenu decides which set is in the menu bar. An item with id 0 stands
// for a separator.
std::vector<QMenu*> CMainFrame::BuildMenu(const MenuRes& menu)
{
    std::vector<QMenu*> popups;
    for (const MenuPopupRes& popup : menu) {
        auto* m = new QMenu(QString::fromUtf8(popup.text), this);
        for (const MenuItemRes& item : popup.items) {
            if (item.id == 0)
                m->addSeparator();
            else
                m->addAction(MakeAction(item.id, item.text));
        }
        // Item states are worked out at the moment the menu opens, so nothing has to keep them
        // current while it is closed.
        connect(m, &QMenu::aboutToShow, this, [this, m] { PrepareMenu(m); });
        popups.push_back(m);
    }
    return popups;
}

bool CMainFrame::LoadFrame()
{
    setWindowIcon(QIcon(QStringLiteral(":/icons/tavix.svg")));
    mdiArea = new QMdiArea(this);
    setCentralWidget(mdiArea);
    AcceptFileDrops(this);
    // The handler uses the docks made further down, so no document window may be activated before
    // LoadFrame has come that far. It moves the docks to the new view before the command states
    // are asked for.
    connect(mdiArea, &QMdiArea::subWindowActivated, this, [this] {
        inspector->SetView(ActiveView());
        structure->SetView(ActiveView());
        if (markPrompt)
            markPrompt->SetView(ActiveView());
        UpdateCommandUI();
        CheckDiskLater();
    });

    // The menus come before the toolbar because they fill `actions`: the toolbar looks its buttons
    // up with at(), which throws for an id that no menu has.
    menu128 = BuildMenu(MainMenu128());
    menu129 = BuildMenu(DocumentMenu129());

    mainToolBar = new QToolBar(this);
    mainToolBar->setObjectName(QStringLiteral("mainToolBar"));
    mainToolBar->setAllowedAreas(Qt::AllToolBarAreas);
    mainToolBar->setIconSize(QSize(16, 16));
    for (int id : ToolbarButtons128()) {
        if (id == 0) {
            mainToolBar->addSeparator();
            continue;
        }
        QAction* action = actions.at(id);
        mainToolBar->addAction(action);
        // Tool tip and status tip events go to the button under the mouse, so watching the toolbar
        // alone would not catch them.
        if (QWidget* button = mainToolBar->widgetForAction(action))
            button->installEventFilter(this);
    }
    mainToolBar->installEventFilter(this);
    addToolBar(Qt::TopToolBarArea, mainToolBar);
    // The bars are shown and hidden from the View menu only, not from a
    // menu of their own on a right click.
    setContextMenuPolicy(Qt::NoContextMenu);

    inspector = new CInspectorDock(this);
    addDockWidget(Qt::RightDockWidgetArea, inspector);
    inspector->setVisible(App().settings.showInspector != 0);
    structure = new CStructureDock(this);
    addDockWidget(Qt::RightDockWidgetArea, structure);
    structure->setVisible(App().settings.showStructure != 0);

    mainStatusBar = statusBar();
    prompt = new QLabel(mainStatusBar);
    mainStatusBar->addWidget(prompt, 1);
    // Measured from a sample text so that a pane keeps its width while its indicator is blank.
    const int indicatorWidth = fontMetrics().horizontalAdvance(QStringLiteral("SCRL")) + 12;
    for (QLabel*& indicator : indicators) {
        indicator = new QLabel(mainStatusBar);
        indicator->setAlignment(Qt::AlignCenter);
        indicator->setMinimumWidth(indicatorWidth);
        indicator->setFrameShape(QFrame::StyledPanel);
        indicator->setFrameShadow(QFrame::Sunken);
        mainStatusBar->addPermanentWidget(indicator);
    }
    SetPrompt(Text(IDS_IDLE_PROMPT));
    UpdateIndicators();
    markPrompt = new MarkPrompt(this);

    accelerators = new CAccelerators(this);
    resize(1000, 720);
    // The menu bar is empty until this call puts the first set of menus in it.
    UpdateCommandUI();
    return true;
}

CChildFrame* CMainFrame::ActiveChild() const
{
    if (!mdiArea)
        return nullptr;
    // currentSubWindow still gives the window while the application is inactive, when
    // activeSubWindow may give none. A hidden child counts as no child, so commands do not reach a
    // document that cannot be seen.
    auto* child = qobject_cast<CChildFrame*>(mdiArea->currentSubWindow());
    return child && !child->isHidden() ? child : nullptr;
}

CBynexView* CMainFrame::ActiveView() const
{
    CChildFrame* child = ActiveChild();
    return child ? child->View() : nullptr;
}

// The order is the priority: view, document, child frame, main frame, application. With no active
// child only the last two are left. The targets are not const, hence the cast in this const
// method.
std::vector<CommandTarget*> CMainFrame::CommandRoute() const
{
    std::vector<CommandTarget*> route;
    if (CChildFrame* child = ActiveChild()) {
        if (child->View())
            route.push_back(child->View());
        route.push_back(child->Document());
        route.push_back(child);
    }
    route.push_back(const_cast<CMainFrame*>(this));
    route.push_back(&App());
    return route;
}

// The first target that knows the id has the last word, even when it answers "disabled". An id
// that no target knows comes out disabled.
CommandState CMainFrame::QueryCommand(int id) const
{
    for (CommandTarget* target : CommandRoute()) {
        CommandState state;
        if (target->OnUpdateCmd(id, state))
            return state;
    }
    CommandState none;
    none.enabled = false;
    return none;
}

bool CMainFrame::RouteCommand(int id)
{
    for (CommandTarget* target : CommandRoute()) {
        CommandState state;
        if (!target->OnUpdateCmd(id, state))
            continue;
        // Asked again here because the action may still show an older state. A disabled command
        // ends the walk; targets further out are not tried.
        if (!state.enabled)
            return false;
        // What a command said in the prompt pane stays until the next one.
        SetPrompt(Text(IDS_IDLE_PROMPT));
        target->OnCmdMsg(id);
        // The command may have opened or closed windows, so the menu set, buttons and title are
        // worked out afresh, and `target` is not used any more.
        UpdateCommandUI();
        return true;
    }
    return false;
}

void CMainFrame::ShowMenu(bool documentMenu)
{
    // The flag alone is not enough: on the first call it may already equal the wanted value while
    // the menu bar is still empty.
    if (documentMenuShown == documentMenu && !menuBar()->actions().isEmpty())
        return;
    documentMenuShown = documentMenu;
    // This takes the menus out of the bar without deleting them; they belong to the frame and are
    // added again at a later switch.
    menuBar()->clear();
    for (QMenu* m : documentMenu ? menu129 : menu128)
        menuBar()->addMenu(m);
}

void CMainFrame::UpdateCommandUI()
{
    if (!mdiArea)
        return;
    // Minimized windows count and hidden ones do not, so the document menus go once no window is
    // left to be seen.
    bool anyWindow = false;
    for (QMdiSubWindow* w : mdiArea->subWindowList())
        anyWindow = anyWindow || !w->isHidden();
    ShowMenu(anyWindow);
    for (QAction* action : mainToolBar->actions()) {
        const int id = CommandOf(action);
        // Separators have id 0 and are passed over.
        if (id > 0)
            action->setEnabled(QueryCommand(id).enabled);
    }
    UpdateFrameTitle();
}

// Further calls before the event loop runs again add nothing: they share the one update already
// posted.
void CMainFrame::UpdateCommandUILater()
{
    if (updatePending)
        return;
    updatePending = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the update, so that a request made during it posts a new one and is not
        // lost.
        updatePending = false;
        UpdateCommandUI();
    });
}

void CMainFrame::CheckDiskWhenSettled()
{
    if (!diskSettle) {
        diskSettle = new QTimer(this);
        diskSettle->setSingleShot(true);
        diskSettle->setInterval(kDiskSettleMs);
        connect(diskSettle, &QTimer::timeout, this, [this] { CheckDiskLater(); });
    }
    // Starting a running timer begins its interval anew, so a burst of calls leads to one check,
    // kDiskSettleMs after the last of them.
    diskSettle->start();
}

void CMainFrame::CheckDiskLater()
{
    if (diskCheckPending)
        return;
    diskCheckPending = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared first, because the retry below goes through CheckDiskLater again and would
        // otherwise be turned away.
        diskCheckPending = false;
        // Long work reads the document: the check comes once it is over.
        if (LongWorkRunning()) {
            // Asks again at this interval for as long as the work lasts.
            QTimer::singleShot(kLongWorkPumpMs, this, [this] { CheckDiskLater(); });
            return;
        }
        // A program in front of this one, or a dialog of ours, waits: the
        // question comes when the user is back in the window.
        if (!isActiveWindow() || QApplication::activeModalWidget())
            return;
        // Only the active view's document is asked about; another one has its turn when its window
        // is activated. A check given up because the frame was not active is asked for again by
        // the WindowActivate event.
        if (CBynexView* view = ActiveView())
            AskAboutDiskChange(*view);
    });
}

void CMainFrame::PrepareMenu(QMenu* menu)
{
    // Both lists are rebuilt before the loop, so that newly made recent-file items also get their
    // enabled state. Window list items carry no command id, so the loop leaves the check marks set
    // by UpdateWindowList as they are.
    UpdateRecentFiles(menu);
    UpdateWindowList(menu);
    for (QAction* action : menu->actions()) {
        const int id = CommandOf(action);
        if (id <= 0)
            continue;
        const CommandState state = QueryCommand(id);
        action->setEnabled(state.enabled);
        // A click flips the mark of a checkable action by itself; this puts the command's real
        // state back before the menu is seen.
        if (action->isCheckable())
            action->setChecked(state.checked);
    }
}

void CMainFrame::UpdateRecentFiles(QMenu* menu)
{
    // This one action is never deleted: it shows the first recent file and marks where the list
    // belongs. Menus that do not contain it are left alone.
    QAction* placeholder = actions.at(ID_FILE_MRU_FILE1);
    if (!menu->actions().contains(placeholder))
        return;
    // actions() returns a copy of the list, so deleting an action, which also takes it out of the
    // menu, does not disturb the loop. The lower bound leaves the placeholder out.
    for (QAction* action : menu->actions())
        if (CommandOf(action) > ID_FILE_MRU_FILE1 && CommandOf(action) <= ID_FILE_MRU_LAST)
            delete action;
    const QStringList& files = App().recentFiles.Files();
    if (files.isEmpty()) {
        placeholder->setText(QStringLiteral("Recent File"));
        return;
    }
    // Found after the old entries are gone, so it is the item that follows the whole list. If the
    // placeholder is last it stays null, and insertAction then appends.
    QAction* before = nullptr;
    const QList<QAction*> items = menu->actions();
    const qsizetype at = items.indexOf(placeholder);
    if (at + 1 < items.size())
        before = items[at + 1];
    for (qsizetype i = 0; i < files.size(); ++i) {
        // The path is filled in last, so a % in a file name is not taken for a place to fill. The
        // second file gets "&2 " and its path.
        const QString text
            = QStringLiteral("&%1 %2").arg(i + 1).arg(MenuEscaped(QDir::toNativeSeparators(files[i])));
        if (i == 0) {
            placeholder->setText(text);
            continue;
        }
        // Not made with MakeAction: these actions are deleted when the menu next opens, and
        // `actions` would be left with dangling pointers. The ids are consecutive, so the third
        // file (i = 2) has ID_FILE_MRU_FILE1 + 2.
        auto* action = new QAction(text, menu);
        const int id = ID_FILE_MRU_FILE1 + static_cast<int>(i);
        action->setData(id);
        action->setStatusTip(QString::fromUtf8(CommandPrompt(id)));
        connect(action, &QAction::triggered, this, [this, id] { RouteCommand(id); });
        menu->insertAction(before, action);
    }
}

void CMainFrame::UpdateWindowList(QMenu* menu)
{
    // The menu that holds the New Window command is the one that gets the list.
    if (!menu->actions().contains(actions.at(ID_WINDOW_NEW)))
        return;
    for (QAction* action : menu->actions())
        if (action->property(kWindowListItem).toBool())
            delete action;
    const QList<QMdiSubWindow*> windows = mdiArea->subWindowList();
    if (windows.isEmpty())
        return;
    QAction* separator = menu->addSeparator();
    separator->setProperty(kWindowListItem, true);
    for (qsizetype i = 0; i < windows.size() && i < kMaxListedWindows; ++i) {
        QMdiSubWindow* window = windows[i];
        // Qt replaces "[*]" in title bars only, so it is done by hand here: "a.bin[*]" becomes
        // "a.bin*" when modified and "a.bin" when not.
        QString title
            = window->windowTitle().replace(QStringLiteral("[*]"), window->isWindowModified() ? "*" : "");
        QAction* item = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(MenuEscaped(title)));
        item->setProperty(kWindowListItem, true);
        item->setCheckable(true);
        item->setChecked(window == mdiArea->currentSubWindow());
        connect(item, &QAction::triggered, this, [this, window] { mdiArea->setActiveSubWindow(window); });
    }
    // Windows past the ninth have no item of their own and are reached through the dialog, which
    // lists them all.
    if (windows.size() > kMaxListedWindows) {
        QAction* more = menu->addAction(QStringLiteral("&More Windows..."));
        more->setProperty(kWindowListItem, true);
        connect(more, &QAction::triggered, this, &CMainFrame::ShowMoreWindows);
    }
}

void CMainFrame::ShowMoreWindows()
{
    // titles[i] belongs to windows[i]; the index found in one is used in the other below.
    const QList<QMdiSubWindow*> windows = mdiArea->subWindowList();
    QStringList titles;
    for (QMdiSubWindow* w : windows)
        titles << w->windowTitle().replace(QStringLiteral("[*]"), w->isWindowModified() ? "*" : "");
    QInputDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Select Window"));
    dialog.setLabelText(QStringLiteral("&Select Window:"));
    dialog.setComboBoxItems(titles);
    // Without a current window indexOf gives -1, for which value() returns an empty string.
    dialog.setTextValue(titles.value(windows.indexOf(mdiArea->currentSubWindow())));
    if (RunModal(dialog) != QDialog::Accepted)
        return;
    const qsizetype chosen = titles.indexOf(dialog.textValue());
    if (chosen >= 0)
        mdiArea->setActiveSubWindow(windows[chosen]);
}

void CMainFrame::UpdateFrameTitle()
{
    QString title = Text(IDS_APP_TITLE);
    bool modified = false;
    if (CChildFrame* child = ActiveChild()) {
        // A maximized child's title is added by the window area itself.
        if (!child->isMaximized())
            title += QStringLiteral(" - ") + child->windowTitle();
        modified = child->isWindowModified();
    }
    setWindowTitle(title);
    // Qt puts the modified mark where the title has "[*]"; windowTitle() returns that placeholder
    // unreplaced, so a child title added above brings its own along.
    setWindowModified(modified);
}

void CMainFrame::KeepPlacement()
{
    CapturePlacement(*this, App().windowPlacement);
}

void CMainFrame::UpdateIndicators()
{
    // The labels do not exist until LoadFrame has made them.
    if (!indicators[0])
        return;
    const KeyLockState locks = QueryKeyLocks();
    const bool on[3] = { locks.capsLock, locks.numLock, locks.scrollLock };
    const int ids[3] = { IDS_INDICATOR_CAPS, IDS_INDICATOR_NUM, IDS_INDICATOR_SCROLL };
    // When the state of the keys cannot be told, the panes are blank instead of showing a guess.
    // The three arrays share one order.
    for (int i = 0; i < 3; ++i)
        indicators[i]->setText(locks.known && on[i] ? Text(ids[i]) : QString());
}

// Returns null for an id that has no action made by MakeAction; recent files after the first are
// among these.
QAction* CMainFrame::CommandAction(int id) const
{
    auto it = actions.find(id);
    return it == actions.end() ? nullptr : it->second;
}

QString CMainFrame::PromptText() const
{
    return prompt->text();
}

QString CMainFrame::IndicatorText(int pane) const
{
    return indicators[pane]->text();
}

// Gives the set that is in the menu bar now.
std::vector<QMenu*> CMainFrame::MenuPopups() const
{
    return documentMenuShown ? menu129 : menu128;
}

void CMainFrame::SetPrompt(const QString& text)
{
    prompt->setText(text);
}

// Opens a second window on the active child's document, which both windows then share.
void CMainFrame::OnWindowNew()
{
    CChildFrame* child = ActiveChild();
    if (!child)
        return;
    CDocTemplate& docTemplate = App().DocTemplate();
    CChildFrame* frame = docTemplate.CreateNewFrame(child->Document());
    docTemplate.InitialUpdateFrame(frame);
}

void CMainFrame::OnWindowCascade()
{
    mdiArea->cascadeSubWindows();
}

void CMainFrame::OnWindowTile()
{
    mdiArea->tileSubWindows();
}

void CMainFrame::OnWindowArrange()
{
    // Lines up the minimized windows along the bottom of the window area.
    int x = 0;
    // y is the bottom edge of the current row; rows are stacked upwards from the bottom of the
    // area.
    int y = mdiArea->viewport()->height();
    int rowHeight = 0;
    for (QMdiSubWindow* w : mdiArea->subWindowList()) {
        if (!w->isMinimized())
            continue;
        // In an area 500 wide, windows 160 wide go to x = 0, 160 and 320; the fourth would end at
        // 640 and starts the row above. The test for x > 0 keeps a window wider than the area from
        // wrapping off a row that is still empty.
        if (x > 0 && x + w->width() > mdiArea->viewport()->width()) {
            x = 0;
            y -= rowHeight;
            rowHeight = 0;
        }
        rowHeight = std::max(rowHeight, w->height());
        // Windows of different heights line up at their bottom edges, as each one's own height is
        // taken from y.
        w->move(x, y - w->height());
        x += w->width();
    }
}

void CMainFrame::OnHelpFinder()
{
    // The window is made on first use; later calls bring the existing one to the front.
    if (!helpWindow)
        helpWindow = new CHelpWindow(this);
    helpWindow->show();
    helpWindow->raise();
    helpWindow->activateWindow();
}

void CMainFrame::OnViewToolbar()
{
    // isHidden tells whether the bar itself was switched off; isVisible would also be false
    // whenever the frame is not shown.
    mainToolBar->setVisible(mainToolBar->isHidden());
}

void CMainFrame::OnViewStatusBar()
{
    mainStatusBar->setVisible(mainStatusBar->isHidden());
}

void CMainFrame::OnViewInspector()
{
    inspector->setVisible(inspector->isHidden());
    // Read back after the switch, so the setting holds the new state; LoadFrame uses it to show or
    // hide the dock.
    App().settings.showInspector = inspector->isHidden() ? 0 : 1;
}

// The setting is the state here, shared by the document windows: it is flipped first and then
// applied to each of them, hidden ones included.
void CMainFrame::OnViewOverview()
{
    App().settings.showOverview = App().settings.showOverview != 0 ? 0 : 1;
    for (QMdiSubWindow* w : mdiArea->subWindowList())
        if (auto* child = qobject_cast<CChildFrame*>(w))
            child->ShowOverview(App().settings.showOverview != 0);
}

// The keyboard goes round the active document's view and the docks shown.
void CMainFrame::OnNextPane()
{
    MovePaneFocus({ ActiveView(), inspector, structure }, 1);
}

void CMainFrame::OnPrevPane()
{
    MovePaneFocus({ ActiveView(), inspector, structure }, -1);
}

void CMainFrame::OnViewStructure()
{
    structure->setVisible(structure->isHidden());
    App().settings.showStructure = structure->isHidden() ? 0 : 1;
}

void CMainFrame::OnUpdateViewToolbar(CommandState& state)
{
    state.checkable = true;
    state.checked = !mainToolBar->isHidden();
}

void CMainFrame::OnUpdateViewStatusBar(CommandState& state)
{
    state.checkable = true;
    state.checked = !mainStatusBar->isHidden();
}

void CMainFrame::OnUpdateViewInspector(CommandState& state)
{
    state.checkable = true;
    state.checked = !inspector->isHidden();
}

void CMainFrame::OnUpdateViewOverview(CommandState& state)
{
    state.checkable = true;
    state.checked = App().settings.showOverview != 0;
}

void CMainFrame::OnUpdateViewStructure(CommandState& state)
{
    state.checkable = true;
    state.checked = !structure->isHidden();
}

void CMainFrame::OnStructureOpen()
{
    // The dock is shown first, so that the outcome of the command can be seen even if the dock was
    // switched off.
    ShowStructure();
    structure->OpenDescription();
}

namespace {
// The description a command of the Structure menu chooses; empty for none.
QString DescriptionOfCommand(int id)
{
    // The ids run parallel to the list of built-in descriptions: ID_STRUCTURE_ELF is index 0, the
    // id two above it index 2. A change to the order of one needs the same change in the other;
    // at() throws if the list is too short.
    return id == ID_STRUCTURE_NONE
        ? QString()
        : BuiltInDescriptions().at(static_cast<std::size_t>(id - ID_STRUCTURE_ELF));
}
} // namespace

void CMainFrame::OnStructureChoose(int id)
{
    ShowStructure();
    structure->UseDescription(DescriptionOfCommand(id));
}

// Stores the setting too, so a dock opened by a structure command counts as switched on, just as
// from the View menu.
void CMainFrame::ShowStructure()
{
    structure->show();
    App().settings.showStructure = 1;
}

void CMainFrame::OnUpdateStructure(CommandState& state)
{
    state.enabled = ActiveView() != nullptr;
}

void CMainFrame::OnUpdateStructureChoose(int id, CommandState& state)
{
    state.enabled = ActiveView() != nullptr;
    state.checkable = true;
    // The mark goes to the item whose key equals the one the dock uses. Without an active view no
    // item is marked, whatever the dock still holds.
    state.checked = state.enabled && structure->DescriptionKey() == DescriptionOfCommand(id);
}

bool CMainFrame::OnCmdMsg(int id)
{
    return DispatchCommand(FrameCommands(), *this, id);
}

bool CMainFrame::OnUpdateCmd(int id, CommandState& state)
{
    // Uses the same table as OnCmdMsg, so an id added to FrameCommands is known to both.
    return UpdateCommand(FrameCommands(), *this, id, state);
}

bool CMainFrame::event(QEvent* event)
{
    if (event->type() == QEvent::StatusTip) {
        // Handled here and not passed on, because QMainWindow would show the tip as a temporary
        // status bar message, which covers the prompt label.
        const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
        // While a menu is open, an item without a prompt (or no item at all)
        // leaves the pane blank; "Ready" comes back when the menu closes.
        const bool menuOpen = qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr;
        SetPrompt(tip.isEmpty() && !menuOpen ? Text(IDS_IDLE_PROMPT) : tip);
        return true;
    }
    if (event->type() == QEvent::WindowActivate) {
        // The lock keys may have been pressed while another program had the keyboard.
        UpdateIndicators();
        CheckDiskLater();
    }
    return QMainWindow::event(event);
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    // The toolbar shows neither tool tips nor status prompts.
    if (event->type() == QEvent::ToolTip || event->type() == QEvent::StatusTip)
        return watched == mainToolBar || (watched->parent() == mainToolBar);
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    CDocTemplate& docTemplate = App().DocTemplate();
    // The questions about unsaved documents all come before anything is closed, so giving up at
    // this point leaves the windows as they were.
    if (!docTemplate.SaveAllModified()) {
        event->ignore();
        return;
    }
    // Taken while the frame is still on the screen and its documents are still open.
    KeepPlacement();
    docTemplate.CloseAllDocuments();
    if (helpWindow)
        helpWindow->close();
    event->accept();
}
