/*
 * Ties captions, keys and toolbar places to the command numbers of CommandIds.h. Each public
 * function builds its table in a local static on the first call and returns a reference to that
 * one object, so callers share it and nothing is copied. Both menu bars draw on kSeparator and
 * HelpPopup. The three key tables are separate lists, and no key text occurs twice across them. A
 * key after the tab in a caption is plain text here, so changing a key means editing both the
 * caption and the key table's row.
 */
#include "core/res/MenuResources.h"

#include "core/res/CommandIds.h"

namespace tavix {
namespace {
// The caption is null, so a reader of the items has to test id for 0 before it touches text.
constexpr MenuItemRes kSeparator{ nullptr, 0 };

// Returns a new popup by value, so each menu bar holds its own copy. A change made here reaches
// both bars.
MenuPopupRes HelpPopup()
{
    return { "&Help",
        { { "&Help Topics", ID_HELP_FINDER }, kSeparator,
            { "&About Kelvor Software Hex Editor...", ID_APP_ABOUT } } };
}
} // namespace

// Every item here also stands in DocumentMenu129 with the same caption and number, so a renamed
// item has to be changed in both. Save, Print and the Edit popup are among those that only the
// other bar has.
const MenuRes& MainMenu128()
{
    // The vectors live until the program's statics are destroyed, so a destructor that runs later
    // must not use the reference.
    static const MenuRes menu = {
        { "&File",
            { { "&New\tCtrl+N", ID_FILE_NEW }, { "&Open...\tCtrl+O", ID_FILE_OPEN }, kSeparator,
                { "P&rint Setup...", ID_FILE_PRINT_SETUP }, kSeparator, { "Recent File", ID_FILE_MRU_FILE1 },
                kSeparator, { "E&xit", ID_APP_EXIT } } },
        { "&View",
            { { "&Toolbar", ID_VIEW_TOOLBAR }, { "&Status Bar", ID_VIEW_STATUS_BAR },
                { "&Inspector", ID_VIEW_INSPECTOR }, { "O&verview", ID_VIEW_OVERVIEW },
                { "Str&ucture", ID_VIEW_STRUCTURE }, kSeparator, { "&Options", ID_VIEW_OPTIONS } } },
        HelpPopup(),
    };
    return menu;
}

// Two rows stand at the head of a range: Recent File carries only 57616 of 57616 to 57631, and Go
// to Bookmark has its own number, 32774, instead of one of 40066 to 40074.
const MenuRes& DocumentMenu129()
{
    // The Structure popup lists the built-in formats in the order of their numbers, ELF at 40141
    // to gzip at 40147. Keep the two in step when adding one.
    static const MenuRes menu = {
        { "&File",
            { { "&New\tCtrl+N", ID_FILE_NEW }, { "&Open...\tCtrl+O", ID_FILE_OPEN },
                { "&Insert file...\tCtrl+Shift+I", ID_INSERT_FILE }, { "&Close", ID_FILE_CLOSE },
                { "&Save\tCtrl+S", ID_FILE_SAVE }, { "Save &As...", ID_FILE_SAVE_AS },
                { "Save selec&tion as...\tCtrl+Shift+O", ID_SAVE_SELECTION_AS },
                { "Re&vert\tCtrl+Shift+R", ID_REVERT }, { "&Export as hexdump...", ID_EXPORT_HEXDUMP },
                { "Co&mpare with...", ID_FILE_COMPARE }, kSeparator, { "&Print...\tCtrl+P", ID_FILE_PRINT },
                { "Print Previe&w", ID_FILE_PRINT_PREVIEW }, { "P&rint Setup...", ID_FILE_PRINT_SETUP },
                kSeparator, { "Recent File", ID_FILE_MRU_FILE1 }, kSeparator, { "E&xit", ID_APP_EXIT } } },
        { "&Edit",
            { { "&Undo\tCtrl+Z", ID_EDIT_UNDO }, { "&Redo\tCtrl+Y", ID_EDIT_REDO }, kSeparator,
                { "Cu&t\tCtrl+X", ID_EDIT_CUT }, { "&Copy\tCtrl+C", ID_EDIT_COPY },
                { "&Paste\tCtrl+V", ID_EDIT_PASTE }, { "P&aste Special", ID_EDIT_PASTE_SPECIAL },
                { "C&lear\tDel", ID_EDIT_CLEAR }, { "&Select All\tCtrl+A", ID_EDIT_SELECT_ALL },
                { "Select &block...\tCtrl+E", ID_SELECT_BLOCK }, { "&Go To...\tCtrl+G", ID_GO_TO },
                { "Ne&xt change\tF8", ID_NEXT_CHANGE }, { "Previous c&hange\tShift+F8", ID_PREVIOUS_CHANGE },
                kSeparator, { "&Find\tCtrl+F", ID_EDIT_FIND }, { "Find &Next\tF3", ID_EDIT_REPEAT },
                { "&Replace\tCtrl+H", ID_EDIT_REPLACE }, { "Appen&d...", ID_APPEND }, kSeparator,
                { "Man&ipulate bits...\tCtrl+B", ID_MANIPULATE_BITS },
                { "Get floating point &value...\tCtrl+L", ID_GET_FLOAT_VALUE },
                { "File pr&operties...\tAlt+Enter", ID_FILE_PROPERTIES }, { "Chec&ksums...", ID_CHECKSUMS },
                { "S&tatistics...", ID_STATISTICS } } },
        { "&View",
            { { "Toggle h&ex/character editing\tTAB", ID_VIEW_TOGGLE_HEX_CHAR },
                { "Toggle keyboard I&nsert/Overwrite mode\tIns", ID_TOGGLE_INSERT_MODE },
                { "Read-only mode on/off\tAlt+R", ID_READ_ONLY_MODE }, kSeparator,
                { "&Toolbar", ID_VIEW_TOOLBAR }, { "&Status Bar", ID_VIEW_STATUS_BAR },
                { "&Inspector", ID_VIEW_INSPECTOR }, { "O&verview", ID_VIEW_OVERVIEW },
                { "Str&ucture", ID_VIEW_STRUCTURE }, kSeparator, { "&Options", ID_VIEW_OPTIONS } } },
        { "&Structure",
            { { "&Open description...", ID_STRUCTURE_OPEN }, kSeparator,
                { "&ELF object file", ID_STRUCTURE_ELF }, { "&PNG image", ID_STRUCTURE_PNG },
                { "&ZIP archive", ID_STRUCTURE_ZIP }, { "&GIF image", ID_STRUCTURE_GIF },
                { "&BMP image", ID_STRUCTURE_BMP }, { "&WAV audio (RIFF)", ID_STRUCTURE_WAV },
                { "g&zip file", ID_STRUCTURE_GZIP }, kSeparator, { "&No description", ID_STRUCTURE_NONE } } },
        { "&Bookmarks",
            { { "&Add bookmark...\tCtrl+W", ID_ADD_BOOKMARK },
                { "&Remove bookmark...\tAlt+W", ID_REMOVE_BOOKMARK },
                { "&Clear all bookmarks\tCtrl+Shift+W", ID_CLEAR_BOOKMARKS },
                { "Go to Bookmark", ID_GOTO_BOOKMARK }, kSeparator,
                { "&Mark selection...\tCtrl+Shift+M", ID_MARK_SELECTION },
                { "&List marks...", ID_LIST_MARKS }, { "&Export...", ID_EXPORT_MARKS },
                { "&Import...", ID_IMPORT_MARKS } } },
        { "&Window",
            { { "&New Window", ID_WINDOW_NEW }, { "&Cascade", ID_WINDOW_CASCADE },
                { "&Tile", ID_WINDOW_TILE_HORZ }, { "&Arrange Icons", ID_WINDOW_ARRANGE } } },
        HelpPopup(),
    };
    return menu;
}

// Several keys may send one command, as Ctrl+C and Ctrl+Insert both copy, so a search from command
// to key can find more than one row. The F6 pair sends pane commands that no menu or toolbar row
// here carries.
const std::vector<AcceleratorRes>& AcceleratorTable128()
{
    static const std::vector<AcceleratorRes> table = {
        { "Ctrl+A", ID_EDIT_SELECT_ALL },
        { "Ctrl+C", ID_EDIT_COPY },
        { "Ctrl+Insert", ID_EDIT_COPY },
        { "Ctrl+X", ID_EDIT_CUT },
        { "Delete", ID_EDIT_CUT },
        { "Shift+Delete", ID_EDIT_CUT },
        { "Ctrl+V", ID_EDIT_PASTE },
        { "Shift+Insert", ID_EDIT_PASTE },
        { "Ctrl+Z", ID_EDIT_UNDO },
        { "Alt+Backspace", ID_EDIT_UNDO },
        { "Ctrl+N", ID_FILE_NEW },
        { "Ctrl+O", ID_FILE_OPEN },
        { "Ctrl+S", ID_FILE_SAVE },
        { "Ctrl+P", ID_FILE_PRINT },
        { "Ctrl+Shift+I", ID_INSERT_FILE },
        { "Ctrl+Shift+O", ID_SAVE_SELECTION_AS },
        { "F6", ID_NEXT_PANE },
        { "Shift+F6", ID_PREV_PANE },
    };
    return table;
}

// Captions may spell a key differently: the menu shows Ins where the row here needs the key name
// Insert. Redo has a second key, Ctrl+Shift+Z, that its caption does not show.
const std::vector<AcceleratorRes>& MenuKeyAccelerators()
{
    static const std::vector<AcceleratorRes> table = {
        { "Ctrl+E", ID_SELECT_BLOCK },
        { "Ctrl+G", ID_GO_TO },
        { "Ctrl+F", ID_EDIT_FIND },
        { "F3", ID_EDIT_REPEAT },
        { "Ctrl+H", ID_EDIT_REPLACE },
        { "Ctrl+B", ID_MANIPULATE_BITS },
        { "Ctrl+L", ID_GET_FLOAT_VALUE },
        { "Alt+Return", ID_FILE_PROPERTIES },
        { "Alt+Enter", ID_FILE_PROPERTIES },
        { "Insert", ID_TOGGLE_INSERT_MODE },
        { "Alt+R", ID_READ_ONLY_MODE },
        { "Ctrl+W", ID_ADD_BOOKMARK },
        { "Alt+W", ID_REMOVE_BOOKMARK },
        { "Ctrl+Shift+W", ID_CLEAR_BOOKMARKS },
        { "Ctrl+Shift+R", ID_REVERT },
        { "Ctrl+Y", ID_EDIT_REDO },
        { "Ctrl+Shift+Z", ID_EDIT_REDO },
    };
    return table;
}

// Ctrl+0 is the one route in these tables to ID_VIEW_ZOOM_RESET.
const std::vector<AcceleratorRes>& OwnAccelerators()
{
    static const std::vector<AcceleratorRes> table = {
        { "Ctrl+0", ID_VIEW_ZOOM_RESET },
        { "F8", ID_NEXT_CHANGE },
        { "Shift+F8", ID_PREVIOUS_CHANGE },
        { "Ctrl+Shift+M", ID_MARK_SELECTION },
    };
    return table;
}

// Zero can serve as the separator because no CommandId has that value. The first group is New,
// Open and Save, closed by the first 0.
const std::vector<int>& ToolbarButtons128()
{
    // One list serves with either menu bar, although Save, the clipboard commands and the two
    // print commands have no row in MainMenu128.
    static const std::vector<int> buttons = {
        ID_FILE_NEW,
        ID_FILE_OPEN,
        ID_FILE_SAVE,
        0,
        ID_EDIT_CUT,
        ID_EDIT_COPY,
        ID_EDIT_PASTE,
        0,
        ID_FILE_PRINT,
        ID_FILE_PRINT_PREVIEW,
        0,
        ID_VIEW_OPTIONS,
        0,
        ID_APP_ABOUT,
    };
    return buttons;
}
} // namespace tavix
