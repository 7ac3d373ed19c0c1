/*
 * Turns message and command numbers into the program's English texts and fills values into them.
 * kStrings holds the rows, a compile-time check refuses an id used twice, and Table indexes the
 * rows by id on the first lookup. LoadString reads that index and returns a text as written.
 * FormatText puts arguments in place of the markers %1 to %9, so a text with markers goes through
 * LoadString first and FormatText second. CommandPrompt cuts a command's text at its first line
 * break and keeps the shortened copy. LoadString and CommandPrompt return pointers to storage
 * owned here, which no caller frees.
 */
#include "core/res/StringTable.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <unordered_map>

#include "core/res/CommandIds.h"

namespace tavix {
namespace {
// Both members are plain values, so kStrings can be a compile-time constant and IdsAreUnique can
// read it inside the compiler. A std::string member would end that, because the longer texts need
// heap memory, which a constexpr array cannot keep. The rows are filled in by position, so the
// order of the two members is part of the table's format.
struct Entry {
    // Message numbers (IDS_) and command numbers (ID_) share this one key space, so a new message
    // number must also differ from every command number that has a row. The colour names compute
    // their ids as IDS_COLOR_NAME_FIRST + 1 to + 18; those numbers are taken too, though the rows
    // show no constant of their own for them.
    int id;
    // Points to a string literal, which lasts for the whole run. Callers pass arguments by
    // position, so a reworded text has to keep the meaning of each marker: IDS_OVERVIEW_TIP needs
    // four, the start offset, the end offset, the kind of data and the bits per byte. Where the
    // text writes 0x before a marker, the argument must be bare hexadecimal digits. Many command
    // rows hold a longer prompt, a line break and a short name, and CommandPrompt depends on that
    // order.
    const char* text;
};

// Grouped by subsystem; each group keeps its ids in ascending order.
constexpr Entry kStrings[] = {
    // Data commands
    { IDS_HEXDUMP_EMPTY_FILE, "Can't hexdump empty file." },
    { IDS_HEXDUMP_NOT_MULTIPLE, "Offsets must be multiples of\nthe number of bytes per line." },
    { IDS_HEXDUMP_SAVED, "Hexdump saved." },
    { IDS_HEXDUMP_NOT_SAVED, "Could not save Hexdump." },
    { IDS_NO_MEMORY_FOR_CLIPBOARD, "Not enough memory for copy to clipboard." },
    { IDS_INSERT_INTO_ITSELF, "Can't insert file into itself." },
    { IDS_INSERT_FAILED, "Could not insert data" },
    { IDS_READ_FAILED, "Could not read data from file" },
    { IDS_NO_MEMORY_FOR_READ, "Not enough memory to read data from file" },
    { IDS_FILE_SIZE_FAILED, "Error checking file size" },
    { IDS_OPEN_FAILED, "Error opening file" },
    { IDS_SAVE_SELECTION_FAILED, "Could not save file." },
    { IDS_NO_MEMORY_FOR_APPEND, "Not enough memory for appending." },
    { IDS_FILE_EMPTY, "File is empty." },
    { IDS_BYTE_NOT_IN_FILE, "Must choose byte in the file." },
    { IDS_OFFSET_NOT_VALID, "Offset not valid." },
    { IDS_END_BEFORE_START, "End offset is smaller than start offset" },
    { IDS_GOTO_NOT_VALID,
        "Please enter an offset: a decimal number, x or 0x and a hexadecimal number, or + or - and a number "
        "to move from the caret." },
    { IDS_GOTO_BEFORE_START, "The offset lies before the start of the data." },
    { IDS_GOTO_PAST_END, "The offset lies past the end of the data." },
    { IDS_NO_CLIPBOARD_ACCESS, "Cannot get access to clipboard" },

    // Bookmarks
    { IDS_BOOKMARK_INVALID, "Bookmark points to invalid position." },
    { IDS_BOOKMARK_EMPTY_FILE, "Can not set bookmark in empty file." },
    { IDS_BOOKMARK_TAKEN, "There already is a bookmark on that position." },
    { IDS_BOOKMARK_BAD_POSITION, "Can not set bookmark at that position." },
    { IDS_BOOKMARK_NO_MORE, "Can not set any more bookmarks." },
    { IDS_BOOKMARK_NOT_RECOGNIZED, "Start offset not recognized." },
    { IDS_BOOKMARK_NONE_TO_REMOVE, "No bookmarks to remove." },
    { IDS_BOOKMARK_SELECT_ONE, "Please select a bookmark to remove" },
    { IDS_BOOKMARK_CLEAR_ALL, "Are you sure you want to clear all bookmarks?" },
    { IDS_BOOKMARK_NAME_MISSING, "Please enter a bookmark name!" },
    { IDS_BOOKMARK_GOTO_CAPTION, "Go to bookmark" },

    // Editing: clipboard and paste
    { IDS_PASTE_QUESTION,
        "Would you like to insert the clipboard data?  If you respond \"No\" the selection will "
        "be overwritten." },
    { IDS_CUT_FAILED, "Could not cut data" },
    { IDS_CUT_PAST_END, "Can't cut more bytes than are present" },
    { IDS_COPY_NO_MEMORY, "Not enough memory for copying" },
    { IDS_OVERWRITE_NO_SPACE, "Not enough space for overwriting" },
    { IDS_INSERT_NO_MEMORY, "Not enough memory for inserting" },
    { IDS_INSERT_ZERO_LENGTH, "Tried to insert zero-length array" },
    { IDS_PASTE_SPECIAL_NO_SPACE, "Not enough space for overwriting." },
    { IDS_PASTE_SPECIAL_NO_MEMORY, "Not enough memory for inserting." },

    // Search
    { IDS_NOT_FOUND, "Not found: %1" },
    { IDS_SEARCH_NO_MEMORY, "Not enough memory to search." },
    { IDS_SEARCH_UNREADABLE,
        "The search stopped at bytes of the file that can no longer be read; what lies beyond them was not "
        "searched." },
    { IDS_FIELD_FIND_WHAT, "Find what" },
    { IDS_FIELD_REPLACE_WITH, "Replace with" },
    { IDS_PATTERN_EMPTY, "%1 holds nothing to search for." },
    { IDS_PATTERN_ODD_DIGITS,
        "%1: the digits from character %2 on do not make whole bytes; each byte is two hexadecimal "
        "digits." },
    { IDS_PATTERN_NOT_HEX, "%1: \"%3\" at character %2 is not a hexadecimal digit." },
    { IDS_PATTERN_HALF_WILDCARD, "%1: the ? at character %2 is half a byte; ?? stands for any byte." },
    { IDS_PATTERN_WILDCARD_IN_REPLACEMENT,
        "%1: the ? at character %2 is a wildcard; a replacement must give every byte." },
    { IDS_NUMBER_NOT_VALID,
        "%1: \"%3\" at character %2 does not belong in a number; enter a decimal value, or an integer "
        "in hexadecimal after 0x." },
    { IDS_NUMBER_OUT_OF_RANGE, "%1: %2 does not fit in %3, which holds %4." },
    { IDS_COUNT_ONE, "1 match in the document." },
    { IDS_COUNT_MANY, "%1 matches in the document." },
    { IDS_REPLACED_ONE, "1 occurrence replaced." },
    { IDS_REPLACED_MANY, "%1 occurrences replaced." },
    { IDS_PROGRESS_COUNTING, "Counting..." },

    // The data inspector and the checksums
    { IDS_INSPECTOR_NOT_A_VALUE, "%1: \"%2\" is not a value of this row.\nPlease enter %3." },
    { IDS_PROGRESS_CHECKSUMS, "Computing the checksums..." },
    { IDS_CHECKSUMS_NOT_READ,
        "The checksums could not be computed: some of the bytes can no longer be read from the file." },

    // The overview
    { IDS_OVERVIEW_TIP, "Offsets 0x%1 to 0x%2\n%3, %4 bits per byte" },
    { IDS_OVERVIEW_SAMPLED, " (from a sample)" },
    { IDS_SLICE_PENDING, "Not counted yet" },
    { IDS_SLICE_UNREADABLE, "Unreadable" },
    { IDS_SLICE_ZEROS, "Zeros" },
    { IDS_SLICE_TEXT, "Text" },
    { IDS_SLICE_LOW, "Low entropy" },
    { IDS_SLICE_HIGH, "High entropy (compressed or encrypted)" },

    // Statistics
    { IDS_PROGRESS_STATISTICS, "Counting the bytes..." },
    { IDS_STATISTICS_NOT_READ,
        "The statistics could not be computed: some of the bytes can no longer be read from the file." },
    { IDS_STATISTICS_CAPTION, "Statistics" },
    { IDS_RANGE_WHOLE, "The whole document: %1 bytes" },
    { IDS_RANGE_SELECTION, "The selection, offsets 0x%1 to 0x%2: %3 bytes" },
    { IDS_STATISTICS_ENTROPY, "Entropy: %1 bits per byte" },
    { IDS_STATISTICS_MOST, "Most frequent: 0x%1, %2 times" },
    { IDS_STATISTICS_LEAST, "Least frequent: 0x%1, %2 times" },
    { IDS_STATISTICS_LOG_SCALE, "&Logarithmic scale" },
    { IDS_STATISTICS_COPY_CSV, "Copy as &CSV" },
    { IDS_STATISTICS_BAR_TIP, "0x%1 (%2): %3 times" },
    // The structure dock
    { IDS_STRUCTURE_TITLE, "Structure" },
    { IDS_STRUCTURE_OPEN, "Open description..." },
    { IDS_STRUCTURE_OPEN_CAPTION, "Open Description" },
    { IDS_STRUCTURE_FILTER, "Kaitai Struct descriptions (*.ksy);;All Files (*)" },
    { IDS_STRUCTURE_NO_DESCRIPTION,
        "Open a description of the format to see the structure of the document." },
    { IDS_STRUCTURE_NO_DOCUMENT, "No document is open." },
    { IDS_STRUCTURE_PARSING, "Parsing..." },
    { IDS_STRUCTURE_BAD_DESCRIPTION, "The description could not be read:\n%1" },
    { IDS_STRUCTURE_FAULT, "The data does not fit the description:\n%1" },
    { IDS_STRUCTURE_CANCEL, "Cancel" },
    { IDS_STRUCTURE_COLUMN_NAME, "Name" },
    { IDS_STRUCTURE_COLUMN_OFFSET, "Offset" },
    { IDS_STRUCTURE_COLUMN_SIZE, "Size" },
    { IDS_STRUCTURE_COLUMN_TYPE, "Type" },
    { IDS_STRUCTURE_COLUMN_VALUE, "Value" },
    { IDS_ACC_OFFSET, "Offset 0x%1: %2" },
    { IDS_ACC_END_OF_DATA, "End of data" },
    { IDS_ACC_UNREADABLE, "unreadable" },
    { IDS_ACC_SELECTED, "Selected 0x%1 to 0x%2, %3 bytes" },
    { IDS_ACC_SELECTED_ONE, "Selected 0x%1 to 0x%2, 1 byte" },
    { IDS_ACC_INSERT_MODE, "Insert mode" },
    { IDS_ACC_OVERWRITE_MODE, "Overwrite mode" },
    { IDS_ACC_HEX_COLUMN, "Hex column" },
    { IDS_ACC_CHAR_COLUMN, "Character column" },
    { IDS_ACC_READ_ONLY, "Read-only" },
    { IDS_ACC_WRITABLE, "Writable" },
    { IDS_ACC_SPACE, "space" },
    { IDS_ACC_NO_BREAK_SPACE, "no-break space" },
    { IDS_ACC_CONTROL, "control" },
    { IDS_ACC_HEX_VIEW, "Hex view" },
    { IDS_ACC_STATUS_LINE, "Status line" },
    { IDS_ACC_STATUS_PART, "Status part %1" },
    { IDS_ACC_NUMBER_WIDTH, "Number width" },
    { IDS_ACC_BYTE_ORDER, "Byte order" },
    { IDS_ACC_COPY_CHECKSUM, "Copy %1" },
    { IDS_ACC_HISTOGRAM, "Histogram of the byte values" },
    { IDS_ACC_OVERVIEW, "Overview of the data" },
    { IDS_COLOR_NAME_FIRST, "Black" },
    { IDS_COLOR_NAME_FIRST + 1, "Maroon" },
    { IDS_COLOR_NAME_FIRST + 2, "Green" },
    { IDS_COLOR_NAME_FIRST + 3, "Olive" },
    { IDS_COLOR_NAME_FIRST + 4, "Navy" },
    { IDS_COLOR_NAME_FIRST + 5, "Purple" },
    { IDS_COLOR_NAME_FIRST + 6, "Teal" },
    { IDS_COLOR_NAME_FIRST + 7, "Silver" },
    { IDS_COLOR_NAME_FIRST + 8, "Money green" },
    { IDS_COLOR_NAME_FIRST + 9, "Sky blue" },
    { IDS_COLOR_NAME_FIRST + 10, "Cream" },
    { IDS_COLOR_NAME_FIRST + 11, "Medium grey" },
    { IDS_COLOR_NAME_FIRST + 12, "Grey" },
    { IDS_COLOR_NAME_FIRST + 13, "Red" },
    { IDS_COLOR_NAME_FIRST + 14, "Lime" },
    { IDS_COLOR_NAME_FIRST + 15, "Yellow" },
    { IDS_COLOR_NAME_FIRST + 16, "Blue" },
    { IDS_COLOR_NAME_FIRST + 17, "Fuchsia" },
    { IDS_COLOR_NAME_FIRST + 18, "Aqua" },
    { IDS_COLOR_NAME_LAST, "White" },
    { IDS_STRUCTURE_CHOSEN, "Description: %1" },
    { IDS_STRUCTURE_MATCHED, "Description: %1, matched to this file. The Structure menu chooses another." },
    { IDS_STRUCTURE_PARSING_AGAIN,
        "The document is being parsed again after a change. Type the value again once the tree shows it." },
    { IDS_STRUCTURE_NOT_A_VALUE, "%1: \"%2\" is not %3." },

    // Number fields of dialogs
    { IDS_PARSE_INT, "Please enter an integer." },
    { IDS_PARSE_INT_RANGE, "Please enter an integer between %1 and %2." },

    // Printing
    { IDS_PRINT_FAILED, "The print job could not be started." },

    // Application shell
    { IDS_OPTIONS_CAPTION, "Options" },
    { IDS_REGISTRY_KEY, "Kelvor Software Inc." },
    { IDS_DOC_NAME, "Bynex" },
    { IDS_ABOUT_CAPTION, "About Kelvor Software Hex Editor" },
    { IDS_ABOUT_VERSION, "Kelvor Software Hex Editor\nVersion 1.0" },
    { IDS_ABOUT_NOTICE, "Made by Kelvor Software Inc.\nFree to use, share and change." },
    { ID_VIEW_OPTIONS, "Edit Options\nOptions" },
    { ID_GOTO_BOOKMARK, "Go to bookmark\tBookmark" },
    { ID_GO_TO, "Move the caret to an offset\nGo To" },
    { ID_VIEW_INSPECTOR, "Show or hide the data inspector beside the windows\nInspector" },
    { ID_VIEW_STRUCTURE, "Show or hide the structure of the document by a description\nStructure" },
    { ID_STRUCTURE_OPEN,
        "Read a Kaitai Struct description and show the document's structure by it\nOpen description" },
    { ID_STRUCTURE_ELF, "Show the document as an ELF object file\nELF" },
    { ID_STRUCTURE_PNG, "Show the document as a PNG image\nPNG" },
    { ID_STRUCTURE_ZIP, "Show the document as a ZIP archive\nZIP" },
    { ID_STRUCTURE_GIF, "Show the document as a GIF image\nGIF" },
    { ID_STRUCTURE_BMP, "Show the document as a BMP image\nBMP" },
    { ID_STRUCTURE_WAV, "Show the document as WAV audio\nWAV" },
    { ID_STRUCTURE_GZIP, "Show the document as a gzip file\ngzip" },
    { ID_STRUCTURE_NONE, "Show no structure for the document\nNo description" },
    { ID_CHECKSUMS, "Compute checksums of the selection, or of the whole document\nChecksums" },
    { ID_VIEW_OVERVIEW,
        "Show or hide the map of the whole document beside each window's scroll bar\nOverview" },
    { ID_STATISTICS, "Count the byte values of the selection, or of the whole document\nStatistics" },
    { ID_FILE_COMPARE, "Compare the document with another open document or a file\nCompare" },
    { ID_NEXT_CHANGE, "Move the caret to the next run of changed bytes\nNext change" },
    { ID_PREVIOUS_CHANGE, "Move the caret to the previous run of changed bytes\nPrevious change" },
    { ID_MARK_SELECTION, "Mark the selection as a named range with a colour and a note\nMark selection" },
    { ID_LIST_MARKS,
        "List the bookmarks and marked ranges, to go to, rename, recolour or remove one\nMarks" },
    { ID_EXPORT_MARKS, "Write the bookmarks and marked ranges to a file\nExport marks" },
    { ID_IMPORT_MARKS, "Read bookmarks and marked ranges from a file\nImport marks" },
    { IDS_APP_TITLE, "Kelvor Software Hex Editor" },
    { IDS_IDLE_PROMPT, "Ready" },
    // Prompts of the shell's standard commands
    { ID_FILE_NEW, "Start a new, empty document\nNew" },
    { ID_FILE_OPEN, "Open a file from disk\nOpen" },
    { ID_FILE_CLOSE, "Close the active document\nClose" },
    { ID_FILE_SAVE, "Write the active document to its file\nSave" },
    { ID_FILE_SAVE_AS, "Write the active document to a file under a new name\nSave As" },
    { ID_FILE_PRINT_SETUP, "Choose the printer and the page setup\nPrint Setup" },
    { ID_FILE_PRINT, "Print the active document\nPrint" },
    { ID_FILE_PRINT_DIRECT, "Print the active document at once\nPrint" },
    { ID_FILE_PRINT_PREVIEW, "Show the printed pages on screen\nPrint Preview" },
    { ID_FILE_MRU_FILE1, "Open this recently used file" },
    { ID_FILE_MRU_FILE1 + 1, "Open this recently used file" },
    { ID_FILE_MRU_FILE1 + 2, "Open this recently used file" },
    { ID_FILE_MRU_FILE1 + 3, "Open this recently used file" },
    { ID_EDIT_CLEAR, "Clear the selected bytes\nClear" },
    { ID_EDIT_COPY, "Copy the selected bytes to the clipboard\nCopy" },
    { ID_EDIT_CUT, "Move the selected bytes to the clipboard\nCut" },
    { ID_EDIT_FIND, "Search for bytes or text\nFind" },
    { ID_EDIT_PASTE, "Insert the clipboard's contents\nPaste" },
    { ID_EDIT_PASTE_SPECIAL, "Paste the clipboard's contents with choices\nPaste Special" },
    { ID_EDIT_REPEAT, "Search again for the last search text\nFind Next" },
    { ID_EDIT_REPLACE, "Replace found bytes with others\nReplace" },
    { ID_EDIT_SELECT_ALL, "Select all bytes of the document\nSelect All" },
    { ID_EDIT_UNDO, "Take back the last change\nUndo" },
    { ID_EDIT_REDO, "Make the change taken back again\nRedo" },
    { ID_WINDOW_NEW, "Open another window on the active document\nNew Window" },
    { ID_WINDOW_ARRANGE, "Line up the minimized windows at the bottom\nArrange Icons" },
    { ID_WINDOW_CASCADE, "Stack the windows so that they overlap\nCascade" },
    { ID_WINDOW_TILE_HORZ, "Place the windows side by side without overlap\nTile" },
    { ID_APP_ABOUT, "Show the program's name, version and notice\nAbout" },
    { ID_APP_EXIT, "Leave the editor, offering to save changed documents\nExit" },
    { ID_HELP_FINDER, "Show the list of commands and keys\nHelp Topics" },
    { ID_CONTEXT_HELP, "Show help on a command\nHelp" },
    { ID_HELP, "Show the list of commands and keys\nHelp" },
    { ID_DEFAULT_HELP, "Show the list of commands and keys\nHelp" },
    { ID_NEXT_PANE, "Move to the next part of the window\nNext Pane" },
    { ID_PREV_PANE, "Move to the previous part of the window\nPrevious Pane" },
    { ID_VIEW_TOOLBAR, "Show or hide the toolbar\nToolbar" },
    { ID_VIEW_STATUS_BAR, "Show or hide the status bar\nStatus Bar" },
    { IDS_INDICATOR_CAPS, "CAP" },
    { IDS_INDICATOR_NUM, "NUM" },
    { IDS_INDICATOR_SCROLL, "SCRL" },
    { IDS_FAILED_TO_OPEN, "The file %1 could not be opened:\n%2." },
    { IDS_FAILED_TO_SAVE, "The file %1 could not be saved:\n%2.\nThe file on disk has not been changed." },
    { IDS_ASK_TO_SAVE, "Save the changes to %1?" },
    { IDS_SAVE_AS_CAPTION, "Save As" },
    { IDS_OPEN_CAPTION, "Open" },
    { IDS_ALL_FILES_FILTER, "All Files (*)" },
    { IDS_CREATE_PROMPT, "The file %1 does not exist.\nDo you want to create it?" },
    // Document
    { IDS_LOAD_ERROR_CAPTION, "Load error" },
    { IDS_LOAD_OPEN_ERROR, "Error code 0x%x occured while opening file %s." },
    { IDS_LOAD_NO_MEMORY, "Not enough memory to load file." },
    { IDS_LOAD_READ_ERROR, "Error while reading from file." },
    { IDS_HISTORY_NO_MEMORY, "Not enough memory" },
    { IDS_HISTORY_TRIMMED, "The oldest changes can no longer be undone: their bytes took too much memory." },
    // Long work
    { IDS_PROGRESS_CANCEL, "Cancel" },
    { IDS_PROGRESS_SEARCHING, "Searching..." },
    { IDS_PROGRESS_REPLACING, "Replacing..." },
    { IDS_PROGRESS_SAVING, "Saving..." },
    { IDS_PROGRESS_EXPORTING, "Writing the hexdump..." },
    { IDS_PROGRESS_PASTING, "Pasting..." },
    { IDS_PROGRESS_INSERTING, "Inserting the file..." },
    { IDS_PROGRESS_COPYING, "Copying to the clipboard..." },
    { IDS_CLIPBOARD_TOO_LARGE,
        "The selection of %1 bytes is too large for the clipboard, whose text takes at most %2 "
        "characters (a byte takes one to seven).\nUse File > Save selection as to write it to a file." },
    { IDS_HEXDUMP_TOO_LARGE_FOR_CLIPBOARD,
        "This hexdump of %1 characters is too large for the clipboard, which takes at most %2.\n"
        "Export it to a file instead." },
    { IDS_SAVE_NO_COPY,
        "The file %1 could not be saved:\nits folder takes no new files, so it is saved in place, and that "
        "needs a copy of its old contents in %3, which could not be made:\n%2.\n"
        "The file on disk has not been changed." },
    { IDS_SAVE_NOT_PUT_BACK,
        "The file %1 could not be saved:\n%2.\nIts old contents could not be put back either; a copy of them "
        "is kept in %3." },
    // The file changed on disk
    { IDS_DISK_CHANGED, "%1 has been changed by another program. Reload it?" },
    { IDS_DISK_CHANGED_MODIFIED,
        "%1 has been changed by another program. Reload it?\nThe changes you made here and have not saved "
        "would be lost." },
    { IDS_DISK_GONE,
        "%1 has been deleted or renamed by another program.\nThe document stays open; saving it writes the "
        "file anew." },
    { IDS_DISK_OVERWRITE,
        "%1 has been changed by another program since it was opened or saved here.\nOverwrite it with this "
        "document?" },
    { IDS_DISK_SAVE_GONE,
        "%1 is no longer there: it was deleted or renamed, or its folder or its disk went away.\nWrite it "
        "anew at that path?" },
    { IDS_DISK_CHANGED_IN_PLACE,
        "%1 has been changed by another program while it was read from the disk on demand.\nIts bytes "
        "read from now on would not go with those read before, so they are shown blank and the document "
        "cannot be saved. Revert to the file as it is now?" },
    { IDS_DISK_CHANGED_IN_PLACE_MODIFIED,
        "%1 has been changed by another program while it was read from the disk on demand.\nIts bytes "
        "read from now on would not go with those read before, so they are shown blank and the document "
        "cannot be saved. Revert to the file as it is now?\nThe changes you made here and have not saved "
        "would be lost." },
    { IDS_FILE_READ_FAULT,
        "The file %1 can no longer be read:\n%2.\nThe bytes that cannot be read are shown blank, and the "
        "document cannot be saved while they are missing." },
    { IDS_SAVE_READ_ON_DEMAND,
        "The file %1 could not be saved:\nits folder takes no new files, so it would have to be written in "
        "place, but its bytes are still read from it.\nSave it in another folder. The file on disk has not "
        "been changed." },
    { IDS_SAVE_SOURCE_CHANGED,
        "The file %1 could not be saved:\nthe file this document reads its unchanged bytes from was changed "
        "by "
        "another program while it was open, so they may be a mix of old and new bytes.\nRevert the document "
        "to read the file as it is now. The file on disk has not been changed." },
    { IDS_INSERTED_FILE_CHANGED,
        "The file %1, whose bytes were inserted into a document, was changed by another program while it "
        "was open.\nIts bytes are shown blank, and the document cannot be saved until it is reverted." },
    { IDS_SAVE_INSERTED_CHANGED,
        "The file %1 could not be saved:\nthe file %2, whose bytes were inserted into this document, was "
        "changed by another program while it was open, so they may be a mix of old and new bytes.\nRevert "
        "the document to read the files as they are now. The file on disk has not been changed." },
    { IDS_SAVE_KEEP_READ_ON_DEMAND,
        "The file %1 could not be saved:\nit has other names (hard links), or an owner, group or "
        "attributes that a new file cannot keep, or its folder does not let it be replaced, so it would "
        "have to be written in place, but its bytes are still read from it.\nSave it under another name. "
        "The file on disk has not been changed." },
    { IDS_SAVE_KEEP_NO_COPY,
        "The file %1 could not be saved:\nit is saved in place, to keep its other names, its owner or its "
        "attributes, and that needs a copy of its old contents in %3, which could not be made:\n%2.\n"
        "The file on disk has not been changed." },
    { IDS_OPEN_NOT_A_FILE,
        "%1 could not be opened:\nit is %2, not a file or a disk, and a document cannot be read from it." },
    { IDS_SAVE_NOT_A_FILE,
        "The file %1 could not be saved:\nit is %2, not a file or a disk, and a document is not written "
        "over it. Nothing has been changed." },
    { IDS_KIND_CHARACTER_DEVICE, "a character device" },
    { IDS_KIND_PIPE, "a named pipe" },
    { IDS_KIND_SOCKET, "a socket" },
    { IDS_KIND_SPECIAL, "a special file" },
    { IDS_SAVE_DISK_SIZE,
        "The disk %1 could not be saved:\nthe document is not the disk's size, and a disk's size cannot "
        "change.\nNothing has been written." },
    { IDS_SAVE_DISK_MOVED,
        "The disk %1 could not be saved:\nbytes were inserted or removed, which moves the disk's own "
        "bytes; a disk is written only where its bytes were overwritten.\nNothing has been written." },
    { IDS_SAVE_DISK_FAILED,
        "The disk %1 could not be saved:\n%2.\nSome of the changed bytes may have been written." },

    // The dialogs' own texts
    { IDS_DLG_GOTO_TITLE, "Go To" },
    { IDS_DLG_GOTO_OFFSET, "&Offset: (prefix x or 0x for hex; + or - to move from the caret)" },
    { IDS_DLG_ADD_BOOKMARK_TITLE, "Add bookmark" },
    { IDS_DLG_ADD_BOOKMARK_OFFSET, "Offset of bookmark: (prefix x for hex)" },
    { IDS_DLG_ADD_BOOKMARK_NAME, "Name of bookmark:" },
    { IDS_DLG_REMOVE_BOOKMARK_TITLE, "Remove bookmark" },
    { IDS_DLG_REMOVE_BOOKMARK_LIST, "&Select bookmark:" },
    { IDS_DLG_SELECT_BLOCK_TITLE, "Select Block" },
    { IDS_DLG_SELECT_BLOCK_START, "Offset of &start of selection: (prefix x for hex)" },
    { IDS_DLG_SELECT_BLOCK_END, "Offset of end of selection: (prefix x for hex)" },
    { IDS_DLG_APPEND_TITLE, "Append" },
    { IDS_DLG_APPEND_COUNT, "Append how many bytes to end of file:" },
    { IDS_DLG_EXPORT_TITLE, "Export hexdump" },
    { IDS_DLG_EXPORT_TO, "Export hexdump to:" },
    { IDS_DLG_EXPORT_TO_FILE, "Export to file" },
    { IDS_DLG_EXPORT_TO_CLIPBOARD, "Export to clipboard" },
    { IDS_DLG_EXPORT_NOTATION, "Use hexadecimal notation without prefix." },
    { IDS_DLG_EXPORT_START, "Start at line with offset:" },
    { IDS_DLG_EXPORT_END, "Up to and including line with offset:" },
    { IDS_DLG_BITS_TITLE, "Manipulate bits" },
    { IDS_DLG_BITS_BIT, "Bit %1" },
    { IDS_DLG_CHECKSUMS_TITLE, "Checksums" },
    { IDS_DLG_CHECKSUMS_COPY, "Copy" },
    { IDS_DLG_ABOUT_OK, "OK" },
    { IDS_DLG_PASTE_TITLE, "Paste with dialogue" },
    { IDS_DLG_PASTE_TEXT, "&Clipboard content (text):" },
    { IDS_DLG_PASTE_TIMES, "&Paste data how many times:" },
    { IDS_DLG_PASTE_SKIP, " S&kip how many bytes between inserts/overwrites" },
    { IDS_DLG_PASTE_MODE, "Paste mode" },
    { IDS_DLG_PASTE_OVERWRITE, "&Overwrite" },
    { IDS_DLG_PASTE_INSERT, "&Insert" },
    { IDS_DLG_PASTE_VALUES_AS_TEXT, "Paste coded binary &values as text" },
    { IDS_DLG_FIND_TITLE, "Find" },
    { IDS_DLG_REPLACE_TITLE, "Replace" },
    { IDS_DLG_FIND_WHAT, "Fi&nd what:" },
    { IDS_DLG_REPLACE_WITH, "Re&place with:" },
    { IDS_DLG_FIND_MODE, "&Mode:" },
    { IDS_DLG_FIND_MODE_TEXT, "Text" },
    { IDS_DLG_FIND_MODE_HEX, "Hex bytes" },
    { IDS_DLG_FIND_MODE_NUMBER, "Number" },
    { IDS_DLG_FIND_WIDTH_8, "8-bit integer" },
    { IDS_DLG_FIND_WIDTH_16, "16-bit integer" },
    { IDS_DLG_FIND_WIDTH_32, "32-bit integer" },
    { IDS_DLG_FIND_WIDTH_64, "64-bit integer" },
    { IDS_DLG_FIND_WIDTH_FLOAT, "32-bit float" },
    { IDS_DLG_FIND_WIDTH_DOUBLE, "64-bit float" },
    { IDS_DLG_FIND_WHOLE_WORD, "Match &whole word only" },
    { IDS_DLG_FIND_MATCH_CASE, "Match &case" },
    { IDS_DLG_FIND_DIRECTION, "Direction" },
    { IDS_DLG_FIND_UP, "&Up" },
    { IDS_DLG_FIND_DOWN, "&Down" },
    { IDS_DLG_FIND_NEXT, "&Find Next" },
    { IDS_DLG_FIND_REPLACE, "&Replace" },
    { IDS_DLG_FIND_REPLACE_ALL, "Replace &All" },
    { IDS_DLG_FIND_COUNT, "Coun&t" },
    { IDS_DLG_FIND_CANCEL, "Cancel" },
    { IDS_OPT_GENERAL, "General" },
    { IDS_OPT_DISPLAY, "Display" },
    { IDS_OPT_COLORS, "Colors" },
    { IDS_OPT_PATH_NO_MEMORY, "Not enough memory to keep the text editor path." },
    { IDS_OPT_AUTO_ADJUST,
        "&Automatically adjust number of bytes per line (uncheck this if you want to use your own choice for "
        "bytes per line)" },
    { IDS_OPT_BROWSER_PATH, "Pa&th and filename of the Internet browser:" },
    { IDS_OPT_LINE_BYTES, "&Number of bytes to display per line:" },
    { IDS_OPT_OFFSET_DIGITS, "&Display length of offset in how many characters:" },
    { IDS_OPT_READ_ONLY, "&Set read-only mode on opening files" },
    { IDS_OPT_EDITOR_PATH, "&Path and filename of the text editor to call:" },
    { IDS_OPT_CHAR_SET, " Character Set " },
    { IDS_OPT_ANSI, "&ANSI" },
    { IDS_OPT_OEM, "&OEM" },
    { IDS_OPT_BYTE_ORDER, "Choose binary mode" },
    { IDS_OPT_LITTLE_ENDIAN, "&Little-endian (Intel)" },
    { IDS_OPT_BIG_ENDIAN, "&Big-endian (Motorola)" },
    { IDS_OPT_SIGN, " Display data at caret position as " },
    { IDS_OPT_SIGNED, "&Signed" },
    { IDS_OPT_UNSIGNED, "&Unsigned" },
    { IDS_OPT_FONT_POINTS, "&Font size in points:" },
    { IDS_OPT_TEXT_COLOR, "&Text Color:" },
    { IDS_OPT_BACK_COLOR, "&Background Color:" },
    { IDS_OPT_SEPARATOR_COLOR, "&Separator Color:" },
    { IDS_OPT_SEL_TEXT_COLOR, "Se&lection Color:" },
    { IDS_OPT_SEL_BACK_COLOR, "S&election Background Color:" },
    { IDS_OPT_BOOKMARK_COLOR, "Book&mark Color:" },
    { IDS_OPT_FIELD_COLOR, "Structure &Field Color:" },
    { IDS_OPT_OTHER_FIELD_COLOR, "&Next Field Color:" },
    { IDS_OPT_RESET_COLORS, "&Reset to Defaults" },
    { IDS_OPT_OTHER_COLOR, "Other..." },
    { IDS_OPT_COMPARE_CHANGED_COLOR, "Compare: Chan&ged Color:" },
    { IDS_OPT_COMPARE_INSERTED_COLOR, "Compare: Inserte&d Color:" },
    { IDS_OPT_COMPARE_REMOVED_COLOR, "Compare: Rem&oved Color:" },

    // Comparing two documents
    { IDS_COMPARE_CAPTION, "Compare %1 with %2" },
    { IDS_COMPARE_CHOOSE, "Compare %1 with:" },
    { IDS_COMPARE_OTHER_FILE, "A file..." },
    { IDS_COMPARE_BYTES, "Byte for byte" },
    { IDS_COMPARE_ALIGNED, "Aligned" },
    { IDS_COMPARE_NEXT, "&Next" },
    { IDS_COMPARE_PREVIOUS, "&Previous" },
    { IDS_COMPARE_COPY_RIGHT, "Copy to &right" },
    { IDS_COMPARE_COPY_LEFT, "Copy to &left" },
    { IDS_COMPARE_EXPORT, "&Export..." },
    { IDS_COMPARE_CANCEL, "Cancel" },
    { IDS_COMPARE_DIFFERENCE, "Difference %1 of %2" },
    { IDS_COMPARE_IDENTICAL, "Files are identical" },
    { IDS_COMPARE_COUNT, "%1 differences" },
    { IDS_COMPARE_COUNT_ONE, "1 difference" },
    { IDS_COMPARE_READ_FAILED,
        "The compare stopped: %1 cannot be read at offset %2. The differences found before it are listed." },
    { IDS_COMPARE_NO_MEMORY, "There is not enough memory to compare the documents." },
    { IDS_COMPARE_CANCELLED, "Cancelled: the differences found so far are listed." },
    { IDS_COMPARE_COLUMN_OFFSET_A, "Offset A" },
    { IDS_COMPARE_COLUMN_LENGTH_A, "Length A" },
    { IDS_COMPARE_COLUMN_OFFSET_B, "Offset B" },
    { IDS_COMPARE_COLUMN_LENGTH_B, "Length B" },
    { IDS_COMPARE_COLUMN_KIND, "Kind" },
    { IDS_COMPARE_CHANGED, "changed" },
    { IDS_COMPARE_INSERTED, "inserted" },
    { IDS_COMPARE_REMOVED, "removed" },
    { IDS_COMPARE_EXPORT_CAPTION, "Export differences" },
    { IDS_COMPARE_EXPORT_FAILED, "The differences could not be written to %1." },
    { IDS_COMPARE_SCANNING, "Comparing... %1 differences so far" },
    { IDS_COMPARE_SCANNING_ONE, "Comparing... 1 difference so far" },
    { IDS_COMPARE_ALONE, "There is no other document open: choose a file to compare with." },

    // Changed bytes and marks kept with their files
    { IDS_MARKS_EARLIER,
        "The marks kept for this file belong to an earlier version of it; the bookmark list offers them." },
    { IDS_MARKS_SKIPPED, "%1 kept marks were skipped: they were not readable or lay outside the data." },
    { IDS_MARKS_UNREADABLE, "The kept marks of this file are not readable and were skipped." },
    { IDS_MARKS_NOT_KEPT,
        "The bookmarks and marked ranges could not be kept: their folder cannot be written." },
    { IDS_DLG_MARK_TITLE, "Mark selection" },
    { IDS_DLG_MARK_NAME, "&Name:" },
    { IDS_DLG_MARK_COLOR, "&Color:" },
    { IDS_DLG_MARK_NOTE, "N&ote:" },
    { IDS_MARK_NAME_MISSING, "Please enter a name for the range!" },
    { IDS_MARK_NO_SELECTION, "Select the bytes to mark first." },
    { IDS_DLG_MARKS_TITLE, "Bookmarks and marked ranges" },
    { IDS_DLG_MARKS_GOTO, "&Go to" },
    { IDS_DLG_MARKS_RENAME, "&Rename..." },
    { IDS_DLG_MARKS_RECOLOR, "C&olor..." },
    { IDS_DLG_MARKS_REMOVE, "Remo&ve" },
    { IDS_DLG_MARKS_EARLIER, "Use &earlier marks" },
    { IDS_DLG_MARKS_NEW_NAME, "New name:" },
    { IDS_DLG_EXPORT_MARKS, "Export marks" },
    { IDS_DLG_IMPORT_MARKS, "Import marks" },
    { IDS_MARKS_FILTER, "Marks (*.json);;All files (*)" },
    { IDS_MARKS_EXPORT_FAILED, "The marks could not be written to %1." },
    { IDS_MARKS_IMPORT_FAILED, "%1 holds no marks that can be read." },
    { IDS_NO_NEXT_CHANGE, "No changed bytes after the caret." },
    { IDS_NO_PREVIOUS_CHANGE, "No changed bytes before the caret." },
    { IDS_OPT_KEEP_MARKS, "&Keep bookmarks and marked ranges with their files" },
    { IDS_OPT_CHANGED_COLOR, "C&hanged Color:" },
    { IDS_OPT_INSERTED_COLOR, "&Inserted Color:" },
    { IDS_DLG_MARKS_LIST, "&Marks:" },
    { IDS_MARK_PROMPT, "%1: %2" },
    { IDS_MARKS_LIST_BOOKMARK, "Bookmark 0x%1: %2" },
    { IDS_MARKS_LIST_RANGE, "Range 0x%1-0x%2: %3" },
};

// Two texts under one id would leave one of them never shown.
constexpr bool IdsAreUnique()
{
    // Compares each row only with the rows after it, since the pairs with earlier rows have been
    // tried already: for rows A, B and C the pairs are AB, AC and BC. This works for any order of
    // the rows. The work grows with the square of the table, so twice the rows cost about four
    // times the comparisons, and they count towards the compiler's limit on steps in a constant
    // expression.
    for (std::size_t i = 0; i < std::size(kStrings); ++i)
        for (std::size_t j = i + 1; j < std::size(kStrings); ++j)
            if (kStrings[i].id == kStrings[j].id)
                return false;
    // Reached only when no pair matched. A table of a single row would come here without one
    // comparison.
    return true;
}
// Stops the build on a clash. Without it, Table would keep the first of the two rows and drop the
// second without a sign. The check compares numbers, not names, so it also catches two differently
// named constants of equal value, which is easy to miss when reading the rows. The same text under
// two ids is allowed, as with IDS_STRUCTURE_CANCEL and IDS_PROGRESS_CANCEL.
static_assert(IdsAreUnique(), "two strings share an id");

// Gives the index from id to text that LoadString searches. Since the lookup goes by hash, it does
// not rely on the order of the rows in kStrings, and a row may move to another group without
// effect. The ids are copied into the index but the texts are not: its values are the same
// pointers that kStrings holds.
const std::unordered_map<int, const char*>& Table()
{
    // The lambda runs once, during the first call, and the language makes other threads that
    // arrive meanwhile wait for it to end. Building on demand also means that a lookup made while
    // another file's static objects are being constructed finds a full index. A map at namespace
    // scope might not have been filled by then. kStrings needs no such care, being a compile-time
    // constant.
    static const std::unordered_map<int, const char*> table = [] {
        // A local map that can still be changed; once it has become the const table, no code can
        // add a row.
        std::unordered_map<int, const char*> t;
        // emplace leaves a key that is already present alone, so the first row would win over a
        // later one. Because the ids are known to be unique, every row gets in and the index has
        // exactly as many entries as kStrings.
        for (const Entry& e : kStrings)
            t.emplace(e.id, e.text);
        // Handed over in place or by a move, so the finished entries are not copied.
        return t;
    }();
    // Calls after the first do no more than return this reference, so LoadString can call the
    // function twice in one lookup at little cost.
    return table;
}
} // namespace

// Returns the row's own literal, with markers and line breaks as they stand: for IDS_DISK_CHANGED
// the caller gets the text with %1 still in it. The result is never null, so it can be passed
// straight to FormatText or used to construct a std::string. It stays valid for the whole run, and
// the caller must neither free nor write it.
const char* LoadString(int id)
{
    // find is used because the [] operator would insert an entry for an unknown id, and for that
    // reason it is not available on a const map.
    auto it = Table().find(id);
    // An id without a row gives the empty text. No row of kStrings is itself empty, so a caller
    // that has to know whether an id has a text can test the first character for zero.
    return it == Table().end() ? "" : it->second;
}

// Builds the result in one pass over format. A marker may occur in any order, more than once or
// not at all, and arguments without a marker are ignored. With IDS_COMPARE_DIFFERENCE, "Difference
// %1 of %2", and the arguments "3" and "12", the result is "Difference 3 of 12". The arguments are
// finished strings, so the caller turns numbers into text first, in the base the message expects.
// format must not be null, because the loop reads through it at once.
std::string FormatText(const char* format, std::initializer_list<std::string> args)
{
    // Stays empty for an empty format, whatever arguments come with it.
    std::string out;
    // Runs to the terminating zero, one byte at a time. A UTF-8 character of several bytes still
    // passes through whole, since none of its bytes can equal the percent sign.
    for (const char* p = format; *p; ++p) {
        // Looking at p[1] stays inside the text: p[0] is not the terminator here, so p[1] is at
        // worst the terminator, which fails the digit test. The digit tests come before the
        // subtraction, which then gives an index from 0 to 8. With two arguments %2 has index 1
        // and is replaced, while %3 has index 2, is not below the size and stays visible in the
        // result. Only one digit is read, so %12 means %1 followed by the character 2.
        if (p[0] == '%' && p[1] >= '1' && p[1] <= '9' && static_cast<std::size_t>(p[1] - '1') < args.size()) {
            // An initializer_list has no index operator, hence the step from begin(). The argument
            // goes to out and is not scanned again, so a file named a%2.bin keeps its name even
            // when there is a second argument. Filling a text in two calls, one after the other,
            // would lose this, because the second call would read the first call's arguments as
            // part of its format.
            out += *(args.begin() + (p[1] - '1'));
            // Steps onto the digit, and the loop's own increment then steps past it. In "%1 of" p
            // moves from the percent sign to the 1 here and to the space after that. Without this
            // line the digit would be copied as well, and the argument 3 would come out as "31
            // of".
            ++p;
        } else {
            // Takes ordinary characters and any percent sign that starts no usable marker. There
            // is no escape for a marker: in "%%1" the first sign is copied and the %1 after it is
            // still replaced. Forms such as %x and %s are not markers here, so they come out as
            // written.
            out += *p;
        }
    }
    // The caller owns this string, unlike the pointers from LoadString and CommandPrompt, and has
    // to keep it alive while it uses its c_str().
    return out;
}

// Gives the part of a command's text before its first line break: for ID_FILE_NEW that is "Start a
// new, empty document", without the short name "New". LoadString still gives both parts. Markers
// are not filled in. The function does not check that the number is a command's, so a message id
// would be cut in the same way, and IDS_HEXDUMP_NOT_MULTIPLE would end after "multiples of".
const char* CommandPrompt(int commandId)
{
    // Owns the shortened texts that the returned pointers lead to. No entry is ever changed or
    // erased, and an unordered_map leaves its elements in place when it grows, so earlier pointers
    // stay valid. A container that moves its elements would break them, since a short string may
    // keep its characters inside the object itself. Unlike Table's map, this one is written to
    // after its construction and without a lock, so calls have to come from one thread at a time.
    static std::unordered_map<int, std::string> prompts;
    // Not const, because the same iterator is set to the new entry when this search finds nothing.
    auto it = prompts.find(commandId);
    // The cutting is done only on the first request for each command. A number without a text gets
    // an entry too, an empty one, so it is handled just once as well.
    if (it == prompts.end()) {
        // Makes a copy because the shortened text needs its terminator in a new place and a
        // literal must not be written to. This relies on LoadString returning the empty text for
        // an unknown id, as a std::string must not be constructed from a null pointer.
        std::string text = LoadString(commandId);
        // For ID_FILE_NEW the break is at index 27, so the 27 characters before it are kept. When
        // there is no break, find returns npos, which substr takes as "up to the end". The
        // one-line text of ID_FILE_MRU_FILE1 therefore stays whole, and an empty text stays empty.
        text = text.substr(0, text.find('\n'));
        // Inserting may make the map rehash, which invalidates iterators, so the position is taken
        // from emplace's result and the old one is not used again. The second half of that result,
        // whether a new entry was made, can be ignored: the search above has just shown that the
        // key is absent.
        it = prompts.emplace(commandId, std::move(text)).first;
    }
    // Points into the map's entry and not into the local text, which no longer exists here. The
    // pointer holds until the program's statics are destroyed at exit, and repeated calls for one
    // command return the same address.
    return it->second.c_str();
}
} // namespace tavix
