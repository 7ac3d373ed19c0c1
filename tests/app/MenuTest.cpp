/*
 * Compares the popups and toolbar of the running main window with literal tables of texts and
 * command ids. ShownMenu copies the live Qt menus into plain Popup and Item values, and ExpectMenu
 * checks that copy against a table, position by position. The menu test takes one session through
 * three states: no document, a new document, and closed again. The toolbar test skips the tables
 * and reads the ids straight from the actions.
 */
#include <QAction>
#include <QMenu>
#include <QToolBar>

#include <gtest/gtest.h>

#include "AppSession.h"
#include "app/BynexApp.h"
#include "app/MainFrame.h"

namespace tavix {
namespace {
// The tables fill this by position, so the order of the fields matters. Their rows give only text
// and id and leave picture false.
struct Item {
    QString text; // empty: a separator
    int id;
    bool picture = false; // shown with an icon
};
struct Popup {
    QString title;
    std::vector<Item> items;
};

// Every separator, shown or expected, becomes this same value, so ExpectMenu needs no case for
// them. It must stay above the two tables: they copy it while being initialised, and objects in
// one source file are initialised in the order of their definitions.
const Item kSep{ QString(), 0 };

// Takes a snapshot by value, so the result stays valid when a later command changes the menus.
std::vector<Popup> ShownMenu()
{
    std::vector<Popup> popups;
    for (QMenu* menu : App().MainFrame()->MenuPopups()) {
        Popup popup{ menu->title(), {} };
        // The command id travels in the action's data. An icon counts as a picture only if the
        // action also shows it in menus; an icon meant for the toolbar alone leaves picture false.
        for (QAction* action : menu->actions())
            popup.items.push_back(action->isSeparator()
                    ? kSep
                    : Item{ action->text(), action->data().toInt(),
                        !action->icon().isNull() && action->isIconVisibleInMenu() });
        popups.push_back(popup);
    }
    return popups;
}

// A failed ASSERT returns from this helper only, so the calling test still goes on to its next
// command.
void ExpectMenu(const std::vector<Popup>& expected)
{
    const std::vector<Popup> shown = ShownMenu();
    // The sizes must agree before the loops run, because they index the shown menu with positions
    // taken from the expected one. The same holds for the items of each popup below.
    ASSERT_EQ(shown.size(), expected.size());
    for (std::size_t p = 0; p < expected.size(); ++p) {
        EXPECT_EQ(shown[p].title, expected[p].title);
        ASSERT_EQ(shown[p].items.size(), expected[p].items.size()) << expected[p].title.toStdString();
        for (std::size_t i = 0; i < expected[p].items.size(); ++i) {
            EXPECT_EQ(shown[p].items[i].text, expected[p].items[i].text)
                << expected[p].title.toStdString() << " " << i;
            EXPECT_EQ(shown[p].items[i].id, expected[p].items[i].id)
                << expected[p].items[i].text.toStdString();
            // Tested against false rather than the table's field: no menu item may show a picture.
            EXPECT_FALSE(shown[p].items[i].picture) << expected[p].items[i].text.toStdString();
        }
    }
}

// The menu without a document. In the texts, & marks the mnemonic letter, and what follows the tab
// is the key shown in the shortcut column.
const std::vector<Popup> kMenu128 = {
    { "&File",
        { { "&New\tCtrl+N", 57600 }, { "&Open...\tCtrl+O", 57601 }, kSep, { "P&rint Setup...", 57606 }, kSep,
            { "Recent File", 57616 }, kSep, { "E&xit", 57665 } } },
    { "&View",
        { { "&Toolbar", 59392 }, { "&Status Bar", 59393 }, { "&Inspector", 40120 }, { "O&verview", 40122 },
            { "Str&ucture", 40124 }, kSep, { "&Options", 32772 } } },
    { "&Help", { { "&Help Topics", 57667 }, kSep, { "&About Kelvor Software Hex Editor...", 57664 } } },
};

// The menu with a document open. Positions matter beyond this test: the shell tests fetch popups
// by index, such as 1 for Edit and 5 for Window, and expect the recent files from index 15 of
// File, where the Recent File row stands here.
const std::vector<Popup> kMenu129 = {
    { "&File",
        { { "&New\tCtrl+N", 57600 }, { "&Open...\tCtrl+O", 57601 },
            { "&Insert file...\tCtrl+Shift+I", 40105 }, { "&Close", 57602 }, { "&Save\tCtrl+S", 57603 },
            { "Save &As...", 57604 }, { "Save selec&tion as...\tCtrl+Shift+O", 40103 },
            { "Re&vert\tCtrl+Shift+R", 40104 }, { "&Export as hexdump...", 40023 },
            { "Co&mpare with...", 40130 }, kSep, { "&Print...\tCtrl+P", 57607 }, { "Print Previe&w", 57609 },
            { "P&rint Setup...", 57606 }, kSep, { "Recent File", 57616 }, kSep, { "E&xit", 57665 } } },
    { "&Edit",
        { { "&Undo\tCtrl+Z", 57643 }, { "&Redo\tCtrl+Y", 40110 }, kSep, { "Cu&t\tCtrl+X", 57635 },
            { "&Copy\tCtrl+C", 57634 }, { "&Paste\tCtrl+V", 57637 }, { "P&aste Special", 57639 },
            { "C&lear\tDel", 57632 }, { "&Select All\tCtrl+A", 57642 }, { "Select &block...\tCtrl+E", 40058 },
            { "&Go To...\tCtrl+G", 40106 }, { "Ne&xt change\tF8", 40150 },
            { "Previous c&hange\tShift+F8", 40151 }, kSep, { "&Find\tCtrl+F", 57636 },
            { "Find &Next\tF3", 57640 }, { "&Replace\tCtrl+H", 57641 }, { "Appen&d...", 40045 }, kSep,
            { "Man&ipulate bits...\tCtrl+B", 40046 }, { "Get floating point &value...\tCtrl+L", 40053 },
            { "File pr&operties...\tAlt+Enter", 40052 }, { "Chec&ksums...", 40121 },
            { "S&tatistics...", 40123 } } },
    { "&View",
        { { "Toggle h&ex/character editing\tTAB", 40014 },
            { "Toggle keyboard I&nsert/Overwrite mode\tIns", 40049 },
            { "Read-only mode on/off\tAlt+R", 40092 }, kSep, { "&Toolbar", 59392 }, { "&Status Bar", 59393 },
            { "&Inspector", 40120 }, { "O&verview", 40122 }, { "Str&ucture", 40124 }, kSep,
            { "&Options", 32772 } } },
    { "&Structure",
        { { "&Open description...", 40140 }, kSep, { "&ELF object file", 40141 }, { "&PNG image", 40142 },
            { "&ZIP archive", 40143 }, { "&GIF image", 40144 }, { "&BMP image", 40145 },
            { "&WAV audio (RIFF)", 40146 }, { "g&zip file", 40147 }, kSep, { "&No description", 40148 } } },
    { "&Bookmarks",
        { { "&Add bookmark...\tCtrl+W", 40065 }, { "&Remove bookmark...\tAlt+W", 40077 },
            { "&Clear all bookmarks\tCtrl+Shift+W", 40078 }, { "Go to Bookmark", 32774 }, kSep,
            { "&Mark selection...\tCtrl+Shift+M", 40152 }, { "&List marks...", 40153 },
            { "&Export...", 40154 }, { "&Import...", 40155 } } },
    { "&Window",
        { { "&New Window", 57648 }, { "&Cascade", 57650 }, { "&Tile", 57651 },
            { "&Arrange Icons", 57649 } } },
    { "&Help", { { "&Help Topics", 57667 }, kSep, { "&About Kelvor Software Hex Editor...", 57664 } } },
};

// The third check repeats the first table, so anything the document's menu leaves behind after
// closing would show up.
TEST(Menus, Menu128WithoutDocumentAnd129WithOne)
{
    AppSession session;
    ASSERT_TRUE(session.started);
    ExpectMenu(kMenu128);
    App().MainFrame()->RouteCommand(57600); // File New
    ExpectMenu(kMenu129);
    App().MainFrame()->RouteCommand(57602); // Close: back to the menu without a document
    ExpectMenu(kMenu128);
}

TEST(Menus, ToolbarButtonsInOrder)
{
    AppSession session;
    std::vector<int> ids;
    // Separators are written as 0, so the list checks the grouping too: ten buttons in five
    // groups, parted by four zeros.
    for (QAction* action : App().MainFrame()->ToolBar()->actions())
        ids.push_back(action->isSeparator() ? 0 : action->data().toInt());
    EXPECT_EQ(ids,
        (std::vector<int>{
            57600, 57601, 57603, 0, 57635, 57634, 57637, 0, 57607, 57609, 0, 32772, 0, 57664 }));
}
} // namespace
} // namespace tavix
