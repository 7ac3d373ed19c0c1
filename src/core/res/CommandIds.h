#pragma once

namespace tavix {
// Every command number the menus, the toolbar and the keys send.
enum CommandId : int {
    ID_VIEW_TOGGLE_HEX_CHAR = 40014,
    ID_EXPORT_HEXDUMP = 40023,
    ID_APPEND = 40045,
    ID_MANIPULATE_BITS = 40046,
    ID_TOGGLE_INSERT_MODE = 40049,
    ID_FILE_PROPERTIES = 40052,
    ID_GET_FLOAT_VALUE = 40053,
    ID_SELECT_BLOCK = 40058,
    ID_ADD_BOOKMARK = 40065,
    ID_GOTO_BOOKMARK_1 = 40066, // 40066-40074: go to bookmark 1 to 9
    ID_GOTO_BOOKMARK_9 = 40074,
    ID_REMOVE_BOOKMARK = 40077,
    ID_CLEAR_BOOKMARKS = 40078,
    ID_READ_ONLY_MODE = 40092,
    ID_SAVE_SELECTION_AS = 40103,
    ID_REVERT = 40104,
    ID_INSERT_FILE = 40105,
    ID_GO_TO = 40106,
    ID_EDIT_REDO = 40110, // ours: the platform has no redo command
    ID_VIEW_ZOOM_RESET = 40111, // ours: the font size back to its default
    ID_VIEW_INSPECTOR = 40120, // ours: the data inspector
    ID_CHECKSUMS = 40121, // ours
    ID_VIEW_OVERVIEW = 40122, // ours: the map beside the scroll bars
    ID_STATISTICS = 40123, // ours: the byte histogram
    ID_VIEW_STRUCTURE = 40124, // ours: the structure dock
    ID_FILE_COMPARE = 40130, // ours: compare with another document
    ID_NEXT_CHANGE = 40150, // ours: changed bytes and marks kept with the file
    ID_PREVIOUS_CHANGE = 40151,
    ID_MARK_SELECTION = 40152,
    ID_LIST_MARKS = 40153,
    ID_EXPORT_MARKS = 40154,
    ID_IMPORT_MARKS = 40155,
    // ours: the Structure menu; the built-in descriptions follow each other
    ID_STRUCTURE_OPEN = 40140,
    ID_STRUCTURE_ELF = 40141,
    ID_STRUCTURE_PNG = 40142,
    ID_STRUCTURE_ZIP = 40143,
    ID_STRUCTURE_GIF = 40144,
    ID_STRUCTURE_BMP = 40145,
    ID_STRUCTURE_WAV = 40146,
    ID_STRUCTURE_GZIP = 40147,
    ID_STRUCTURE_NONE = 40148,
    ID_VIEW_OPTIONS = 32772,
    ID_GOTO_BOOKMARK = 32774,

    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_CLOSE = 57602,
    ID_FILE_SAVE = 57603,
    ID_FILE_SAVE_AS = 57604,
    ID_FILE_PRINT_SETUP = 57606,
    ID_FILE_PRINT = 57607,
    ID_FILE_PRINT_DIRECT = 57608,
    ID_FILE_PRINT_PREVIEW = 57609,
    ID_FILE_MRU_FILE1 = 57616, // 57616-57631: recent files
    ID_FILE_MRU_LAST = 57631,
    ID_EDIT_CLEAR = 57632,
    ID_EDIT_COPY = 57634,
    ID_EDIT_CUT = 57635,
    ID_EDIT_FIND = 57636,
    ID_EDIT_PASTE = 57637,
    ID_EDIT_PASTE_SPECIAL = 57639,
    ID_EDIT_REPEAT = 57640,
    ID_EDIT_REPLACE = 57641,
    ID_EDIT_SELECT_ALL = 57642,
    ID_EDIT_UNDO = 57643,
    ID_WINDOW_NEW = 57648,
    ID_WINDOW_ARRANGE = 57649,
    ID_WINDOW_CASCADE = 57650,
    ID_WINDOW_TILE_HORZ = 57651,
    ID_APP_ABOUT = 57664,
    ID_APP_EXIT = 57665,
    ID_HELP_FINDER = 57667,
    ID_CONTEXT_HELP = 57669,
    ID_HELP = 57670,
    ID_DEFAULT_HELP = 57671,
    ID_NEXT_PANE = 57680,
    ID_PREV_PANE = 57681,
    ID_VIEW_TOOLBAR = 59392,
    ID_VIEW_STATUS_BAR = 59393,
};
} // namespace tavix
