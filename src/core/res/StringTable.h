#pragma once

#include <initializer_list>
#include <string>

namespace tavix {
// The editor's fixed texts, looked up by number. Numbers below 57344 are the
// application's own messages; the others are the shell's standard texts.
enum StringId : int {
    // Application shell
    IDS_OPTIONS_CAPTION = 2029,
    IDS_REGISTRY_KEY = 2054,
    IDS_DOC_NAME = 2201, // name of untitled documents: "Bynex1", "Bynex2", ...
    IDS_ABOUT_CAPTION = 2202,
    IDS_ABOUT_VERSION = 2203,
    IDS_ABOUT_NOTICE = 2204,
    IDS_APP_TITLE = 57344,
    IDS_IDLE_PROMPT = 57345,

    // Data commands
    IDS_HEXDUMP_EMPTY_FILE = 2012,
    IDS_HEXDUMP_NOT_MULTIPLE = 2013,
    IDS_HEXDUMP_SAVED = 2014,
    IDS_HEXDUMP_NOT_SAVED = 2015,
    IDS_NO_MEMORY_FOR_CLIPBOARD = 2016,
    IDS_INSERT_INTO_ITSELF = 2017,
    IDS_INSERT_FAILED = 2018,
    IDS_READ_FAILED = 2019,
    IDS_NO_MEMORY_FOR_READ = 2020,
    IDS_FILE_SIZE_FAILED = 2021,
    IDS_OPEN_FAILED = 2022,
    IDS_SAVE_SELECTION_FAILED = 2023,
    IDS_NO_MEMORY_FOR_APPEND = 2024,
    IDS_FILE_EMPTY = 2025,
    IDS_BYTE_NOT_IN_FILE = 2026,
    IDS_OFFSET_NOT_VALID = 2030,
    IDS_END_BEFORE_START = 2031,
    IDS_GOTO_NOT_VALID = 2032,
    IDS_GOTO_BEFORE_START = 2033,
    IDS_GOTO_PAST_END = 2034,
    IDS_NO_CLIPBOARD_ACCESS = 2037,

    // Bookmarks
    IDS_BOOKMARK_INVALID = 2002,
    IDS_BOOKMARK_EMPTY_FILE = 2003,
    IDS_BOOKMARK_TAKEN = 2004,
    IDS_BOOKMARK_BAD_POSITION = 2005,
    IDS_BOOKMARK_NO_MORE = 2006,
    IDS_BOOKMARK_NOT_RECOGNIZED = 2007,
    IDS_BOOKMARK_NONE_TO_REMOVE = 2008,
    IDS_BOOKMARK_SELECT_ONE = 2009,
    IDS_BOOKMARK_CLEAR_ALL = 2010,
    IDS_BOOKMARK_NAME_MISSING = 2011,
    IDS_BOOKMARK_GOTO_CAPTION = 2043,

    // Editing: clipboard and paste
    IDS_PASTE_QUESTION = 2001,
    IDS_CUT_FAILED = 2046,
    IDS_CUT_PAST_END = 2047,
    IDS_COPY_NO_MEMORY = 2048,
    IDS_OVERWRITE_NO_SPACE = 2050,
    IDS_INSERT_NO_MEMORY = 2051,
    IDS_INSERT_ZERO_LENGTH = 2052,
    // Paste Special's own message boxes, shown with the error icon
    IDS_PASTE_SPECIAL_NO_SPACE = 2101,
    IDS_PASTE_SPECIAL_NO_MEMORY = 2102,

    // Search: the prompt pane after a search that found nothing, %1 the text
    IDS_NOT_FOUND = 2220,
    IDS_SEARCH_NO_MEMORY = 2221,
    IDS_SEARCH_UNREADABLE = 2236,
    // Hex bytes and Number fields: %1 the field's name, %2 the position
    IDS_FIELD_FIND_WHAT = 2222,
    IDS_FIELD_REPLACE_WITH = 2223,
    IDS_PATTERN_EMPTY = 2224,
    IDS_PATTERN_ODD_DIGITS = 2225,
    IDS_PATTERN_NOT_HEX = 2226,
    IDS_PATTERN_HALF_WILDCARD = 2227,
    IDS_PATTERN_WILDCARD_IN_REPLACEMENT = 2228,
    IDS_NUMBER_NOT_VALID = 2229,
    IDS_NUMBER_OUT_OF_RANGE = 2230,
    // The find dialog's result line after Count and Replace All
    IDS_COUNT_ONE = 2231,
    IDS_COUNT_MANY = 2232,
    IDS_REPLACED_ONE = 2233,
    IDS_REPLACED_MANY = 2234,
    IDS_PROGRESS_COUNTING = 2235, // the progress dialog of Count

    // The data inspector: %1 the row, %2 the text typed, %3 what the row takes
    IDS_INSPECTOR_NOT_A_VALUE = 2280,
    // The progress dialog of Checksums
    IDS_PROGRESS_CHECKSUMS = 2281,
    IDS_CHECKSUMS_NOT_READ = 2282,
    // The structure dock; the column headers follow each other
    IDS_STRUCTURE_TITLE = 2600,
    IDS_STRUCTURE_OPEN = 2601,
    IDS_STRUCTURE_OPEN_CAPTION = 2602,
    IDS_STRUCTURE_FILTER = 2603,
    IDS_STRUCTURE_NO_DESCRIPTION = 2604,
    IDS_STRUCTURE_NO_DOCUMENT = 2605,
    IDS_STRUCTURE_PARSING = 2606,
    IDS_STRUCTURE_BAD_DESCRIPTION = 2607, // %1 the file, line, column and reason
    IDS_STRUCTURE_FAULT = 2608, // %1 the field, offset and reason
    IDS_STRUCTURE_CANCEL = 2609,
    IDS_STRUCTURE_COLUMN_NAME = 2610,
    IDS_STRUCTURE_COLUMN_OFFSET = 2611,
    IDS_STRUCTURE_COLUMN_SIZE = 2612,
    IDS_STRUCTURE_COLUMN_TYPE = 2613,
    IDS_STRUCTURE_COLUMN_VALUE = 2614,
    IDS_STRUCTURE_CHOSEN = 2615, // %1 the description's title
    IDS_STRUCTURE_MATCHED = 2616, // %1 the description's title
    IDS_STRUCTURE_PARSING_AGAIN = 2617,
    IDS_STRUCTURE_NOT_A_VALUE = 2618, // %1 the field, %2 the text typed, %3 what it takes
    IDS_OPT_FIELD_COLOR = 2620, // the Colors page: the tints of a structure's fields
    IDS_OPT_OTHER_FIELD_COLOR = 2621,

    // What the accessibility interfaces tell: %1 the caret's offset in hex,
    // %2 its byte (or End of data, unreadable)
    IDS_ACC_OFFSET = 2700,
    IDS_ACC_END_OF_DATA = 2701,
    IDS_ACC_UNREADABLE = 2702,
    IDS_ACC_SELECTED = 2703, // %1 and %2 the ends in hex, %3 the bytes
    IDS_ACC_SELECTED_ONE = 2704,
    IDS_ACC_INSERT_MODE = 2705,
    IDS_ACC_OVERWRITE_MODE = 2706,
    IDS_ACC_HEX_COLUMN = 2707,
    IDS_ACC_CHAR_COLUMN = 2708,
    IDS_ACC_READ_ONLY = 2709,
    IDS_ACC_WRITABLE = 2710,
    IDS_ACC_SPACE = 2711,
    IDS_ACC_NO_BREAK_SPACE = 2712,
    IDS_ACC_CONTROL = 2713, // a control byte with no short name
    IDS_ACC_HEX_VIEW = 2714,
    IDS_ACC_STATUS_LINE = 2715,
    IDS_ACC_STATUS_PART = 2716, // %1 the part's number
    IDS_ACC_NUMBER_WIDTH = 2717,
    IDS_ACC_BYTE_ORDER = 2718,
    IDS_ACC_COPY_CHECKSUM = 2719, // %1 the checksum's name
    IDS_ACC_HISTOGRAM = 2740,
    IDS_ACC_OVERVIEW = 2741,
    // The names of the colour popup's first twenty colours, in its order
    IDS_COLOR_NAME_FIRST = 2720,
    IDS_COLOR_NAME_LAST = 2739,

    // The overview's tooltip: %1 and %2 the first and last offset, %3 the
    // kind, %4 the entropy
    IDS_OVERVIEW_TIP = 2290,
    IDS_OVERVIEW_SAMPLED = 2291,
    IDS_SLICE_PENDING = 2292,
    IDS_SLICE_UNREADABLE = 2293,
    IDS_SLICE_ZEROS = 2294,
    IDS_SLICE_TEXT = 2295,
    IDS_SLICE_LOW = 2296,
    IDS_SLICE_HIGH = 2297,

    // Statistics
    IDS_PROGRESS_STATISTICS = 2370,
    IDS_STATISTICS_NOT_READ = 2371,
    IDS_STATISTICS_CAPTION = 2372,
    // Which bytes Checksums and Statistics read
    IDS_RANGE_WHOLE = 2373, // %1 the bytes
    IDS_RANGE_SELECTION = 2374, // %1 and %2 the offsets, %3 the bytes
    IDS_STATISTICS_ENTROPY = 2375,
    IDS_STATISTICS_MOST = 2376, // %1 the value, %2 its count
    IDS_STATISTICS_LEAST = 2377,
    IDS_STATISTICS_LOG_SCALE = 2378,
    IDS_STATISTICS_COPY_CSV = 2379,
    IDS_STATISTICS_BAR_TIP = 2380, // %1 the value in hex, %2 in decimal, %3 its count

    // Number fields of dialogs
    IDS_PARSE_INT = 61712,
    IDS_PARSE_INT_RANGE = 61713,

    // Printing
    IDS_PRINT_FAILED = 61714,

    IDS_INDICATOR_CAPS = 59137,
    IDS_INDICATOR_NUM = 59138,
    IDS_INDICATOR_SCROLL = 59139,
    // The shell's standard messages: %1 a path, %2 the system's reason
    IDS_FAILED_TO_OPEN = 61440,
    IDS_FAILED_TO_SAVE = 61441,
    IDS_ASK_TO_SAVE = 61442,
    IDS_SAVE_AS_CAPTION = 61443,
    IDS_OPEN_CAPTION = 61444,
    IDS_ALL_FILES_FILTER = 61445,
    IDS_CREATE_PROMPT = 61446, // %1 the path

    // Document
    IDS_LOAD_ERROR_CAPTION = 2210,
    IDS_LOAD_OPEN_ERROR = 2211, // errno in hexadecimal, the path
    IDS_LOAD_NO_MEMORY = 2212,
    IDS_LOAD_READ_ERROR = 2213,
    // Saving in place: %1 the path, %2 the system's reason, %3 the copy
    // folder or the copy
    IDS_SAVE_NO_COPY = 2214,
    IDS_SAVE_NOT_PUT_BACK = 2215,
    // A step the undo history has no memory for
    IDS_HISTORY_NO_MEMORY = 2216,
    IDS_HISTORY_TRIMMED = 2217,
    // The file changed on disk: %1 the path
    IDS_DISK_CHANGED = 2240,
    IDS_DISK_CHANGED_MODIFIED = 2241,
    IDS_DISK_GONE = 2242,
    IDS_DISK_OVERWRITE = 2243,
    IDS_DISK_SAVE_GONE = 2244,
    IDS_DISK_CHANGED_IN_PLACE = 2245,
    IDS_DISK_CHANGED_IN_PLACE_MODIFIED = 2246,
    // A file read on demand: %1 the path, %2 the system's reason
    IDS_FILE_READ_FAULT = 2250,
    IDS_SAVE_READ_ON_DEMAND = 2251, // %1 the path
    IDS_SAVE_SOURCE_CHANGED = 2252, // %1 the path
    IDS_SAVE_KEEP_READ_ON_DEMAND = 2253, // %1 the path
    IDS_SAVE_KEEP_NO_COPY = 2254, // as IDS_SAVE_NO_COPY
    // An inserted file read on demand was written into: %1 its path
    IDS_INSERTED_FILE_CHANGED = 2255,
    IDS_SAVE_INSERTED_CHANGED = 2256, // %1 the path saved, %2 the inserted file's

    // Special files and disks: %1 the path, %2 what it is or the system's reason
    IDS_OPEN_NOT_A_FILE = 2300,
    IDS_SAVE_NOT_A_FILE = 2301,
    IDS_KIND_CHARACTER_DEVICE = 2302,
    IDS_KIND_PIPE = 2303,
    IDS_KIND_SOCKET = 2304,
    IDS_KIND_SPECIAL = 2305,
    IDS_SAVE_DISK_SIZE = 2306,
    IDS_SAVE_DISK_MOVED = 2307,
    IDS_SAVE_DISK_FAILED = 2308,

    // Long work: the progress dialog's button and what the work does
    IDS_PROGRESS_CANCEL = 2260,
    IDS_PROGRESS_SEARCHING = 2261,
    IDS_PROGRESS_REPLACING = 2262,
    IDS_PROGRESS_SAVING = 2263,
    IDS_PROGRESS_EXPORTING = 2264,
    IDS_PROGRESS_PASTING = 2265,
    IDS_PROGRESS_INSERTING = 2266,
    IDS_PROGRESS_COPYING = 2267,
    // A selection whose text the clipboard cannot take: %1 its size, %2 the
    // largest size it takes
    IDS_CLIPBOARD_TOO_LARGE = 2268,
    // The same for a hexdump: %1 its characters, %2 the most the clipboard takes
    IDS_HEXDUMP_TOO_LARGE_FOR_CLIPBOARD = 2269,

    // The dialogs' own texts: titles, labels, choices and buttons
    IDS_DLG_GOTO_TITLE = 2400,
    IDS_DLG_GOTO_OFFSET = 2401,
    IDS_DLG_ADD_BOOKMARK_TITLE = 2402,
    IDS_DLG_ADD_BOOKMARK_OFFSET = 2403,
    IDS_DLG_ADD_BOOKMARK_NAME = 2404,
    IDS_DLG_REMOVE_BOOKMARK_TITLE = 2405,
    IDS_DLG_REMOVE_BOOKMARK_LIST = 2406,
    IDS_DLG_SELECT_BLOCK_TITLE = 2407,
    IDS_DLG_SELECT_BLOCK_START = 2408,
    IDS_DLG_SELECT_BLOCK_END = 2409,
    IDS_DLG_APPEND_TITLE = 2410,
    IDS_DLG_APPEND_COUNT = 2411,
    IDS_DLG_EXPORT_TITLE = 2412,
    IDS_DLG_EXPORT_TO = 2413,
    IDS_DLG_EXPORT_TO_FILE = 2414,
    IDS_DLG_EXPORT_TO_CLIPBOARD = 2415,
    IDS_DLG_EXPORT_NOTATION = 2416,
    IDS_DLG_EXPORT_START = 2417,
    IDS_DLG_EXPORT_END = 2418,
    IDS_DLG_BITS_TITLE = 2419,
    IDS_DLG_BITS_BIT = 2420, // %1 the bit's number
    IDS_DLG_CHECKSUMS_TITLE = 2421,
    IDS_DLG_CHECKSUMS_COPY = 2422,
    IDS_DLG_ABOUT_OK = 2423,
    IDS_DLG_PASTE_TITLE = 2424,
    IDS_DLG_PASTE_TEXT = 2425,
    IDS_DLG_PASTE_TIMES = 2426,
    IDS_DLG_PASTE_SKIP = 2427,
    IDS_DLG_PASTE_MODE = 2428,
    IDS_DLG_PASTE_OVERWRITE = 2429,
    IDS_DLG_PASTE_INSERT = 2430,
    IDS_DLG_PASTE_VALUES_AS_TEXT = 2431,
    IDS_DLG_FIND_TITLE = 2440,
    IDS_DLG_REPLACE_TITLE = 2441,
    IDS_DLG_FIND_WHAT = 2442,
    IDS_DLG_REPLACE_WITH = 2443,
    IDS_DLG_FIND_MODE = 2444,
    // The modes, in the order of FindMode
    IDS_DLG_FIND_MODE_TEXT = 2445,
    IDS_DLG_FIND_MODE_HEX = 2446,
    IDS_DLG_FIND_MODE_NUMBER = 2447,
    // The widths, in the order of NumberWidth
    IDS_DLG_FIND_WIDTH_8 = 2448,
    IDS_DLG_FIND_WIDTH_16 = 2449,
    IDS_DLG_FIND_WIDTH_32 = 2450,
    IDS_DLG_FIND_WIDTH_64 = 2451,
    IDS_DLG_FIND_WIDTH_FLOAT = 2452,
    IDS_DLG_FIND_WIDTH_DOUBLE = 2453,
    IDS_DLG_FIND_WHOLE_WORD = 2454,
    IDS_DLG_FIND_MATCH_CASE = 2455,
    IDS_DLG_FIND_DIRECTION = 2456,
    IDS_DLG_FIND_UP = 2457,
    IDS_DLG_FIND_DOWN = 2458,
    IDS_DLG_FIND_NEXT = 2459,
    IDS_DLG_FIND_REPLACE = 2460,
    IDS_DLG_FIND_REPLACE_ALL = 2461,
    IDS_DLG_FIND_COUNT = 2462,
    IDS_DLG_FIND_CANCEL = 2463,
    // The Options sheet: its pages
    IDS_OPT_GENERAL = 2470,
    IDS_OPT_DISPLAY = 2471,
    IDS_OPT_COLORS = 2472,
    IDS_OPT_PATH_NO_MEMORY = 2473,
    // General
    IDS_OPT_AUTO_ADJUST = 2474,
    IDS_OPT_BROWSER_PATH = 2475,
    IDS_OPT_LINE_BYTES = 2476,
    IDS_OPT_OFFSET_DIGITS = 2477,
    IDS_OPT_READ_ONLY = 2478,
    IDS_OPT_EDITOR_PATH = 2479,
    // Display
    IDS_OPT_CHAR_SET = 2480,
    IDS_OPT_ANSI = 2481,
    IDS_OPT_OEM = 2482,
    IDS_OPT_BYTE_ORDER = 2483,
    IDS_OPT_LITTLE_ENDIAN = 2484,
    IDS_OPT_BIG_ENDIAN = 2485,
    IDS_OPT_SIGN = 2486,
    IDS_OPT_SIGNED = 2487,
    IDS_OPT_UNSIGNED = 2488,
    IDS_OPT_FONT_POINTS = 2489,
    // Colors
    IDS_OPT_TEXT_COLOR = 2490,
    IDS_OPT_BACK_COLOR = 2491,
    IDS_OPT_SEPARATOR_COLOR = 2492,
    IDS_OPT_SEL_TEXT_COLOR = 2493,
    IDS_OPT_SEL_BACK_COLOR = 2494,
    IDS_OPT_BOOKMARK_COLOR = 2495,
    IDS_OPT_RESET_COLORS = 2496,
    IDS_OPT_OTHER_COLOR = 2497,
    IDS_OPT_COMPARE_CHANGED_COLOR = 2800,
    IDS_OPT_COMPARE_INSERTED_COLOR = 2801,
    IDS_OPT_COMPARE_REMOVED_COLOR = 2802,

    // Comparing two documents
    IDS_COMPARE_CAPTION = 2803, // %1 and %2 the two titles
    IDS_COMPARE_CHOOSE = 2804, // %1 the active document's title
    IDS_COMPARE_OTHER_FILE = 2805,
    IDS_COMPARE_BYTES = 2806,
    IDS_COMPARE_ALIGNED = 2807,
    IDS_COMPARE_NEXT = 2808,
    IDS_COMPARE_PREVIOUS = 2809,
    IDS_COMPARE_COPY_RIGHT = 2810,
    IDS_COMPARE_COPY_LEFT = 2811,
    IDS_COMPARE_EXPORT = 2812,
    IDS_COMPARE_CANCEL = 2813,
    IDS_COMPARE_DIFFERENCE = 2814, // %1 the difference's number, %2 how many
    IDS_COMPARE_IDENTICAL = 2815,
    IDS_COMPARE_COUNT = 2816, // %1 how many
    IDS_COMPARE_READ_FAILED = 2817, // %1 the document, %2 the offset
    IDS_COMPARE_NO_MEMORY = 2818,
    IDS_COMPARE_CANCELLED = 2819,
    IDS_COMPARE_COLUMN_OFFSET_A = 2820,
    IDS_COMPARE_COLUMN_LENGTH_A = 2821,
    IDS_COMPARE_COLUMN_OFFSET_B = 2822,
    IDS_COMPARE_COLUMN_LENGTH_B = 2823,
    IDS_COMPARE_COLUMN_KIND = 2824,
    IDS_COMPARE_CHANGED = 2825,
    IDS_COMPARE_INSERTED = 2826,
    IDS_COMPARE_REMOVED = 2827,
    IDS_COMPARE_EXPORT_CAPTION = 2828,
    IDS_COMPARE_EXPORT_FAILED = 2829, // %1 the file
    IDS_COMPARE_SCANNING = 2830, // %1 how many so far
    IDS_COMPARE_ALONE = 2831,
    IDS_COMPARE_COUNT_ONE = 2832,
    IDS_COMPARE_SCANNING_ONE = 2833,

    // Changed bytes and marks kept with their files
    IDS_MARKS_EARLIER = 2750,
    IDS_MARKS_SKIPPED = 2751,
    IDS_MARKS_UNREADABLE = 2752,
    IDS_MARKS_NOT_KEPT = 2753,
    IDS_DLG_MARK_TITLE = 2754,
    IDS_DLG_MARK_NAME = 2755,
    IDS_DLG_MARK_COLOR = 2756,
    IDS_DLG_MARK_NOTE = 2757,
    IDS_MARK_NAME_MISSING = 2758,
    IDS_MARK_NO_SELECTION = 2759,
    IDS_DLG_MARKS_TITLE = 2760,
    IDS_DLG_MARKS_GOTO = 2761,
    IDS_DLG_MARKS_RENAME = 2762,
    IDS_DLG_MARKS_RECOLOR = 2763,
    IDS_DLG_MARKS_REMOVE = 2764,
    IDS_DLG_MARKS_EARLIER = 2765,
    IDS_DLG_MARKS_NEW_NAME = 2766,
    IDS_DLG_EXPORT_MARKS = 2767,
    IDS_DLG_IMPORT_MARKS = 2768,
    IDS_MARKS_FILTER = 2769,
    IDS_MARKS_EXPORT_FAILED = 2770,
    IDS_MARKS_IMPORT_FAILED = 2771,
    IDS_NO_NEXT_CHANGE = 2772,
    IDS_NO_PREVIOUS_CHANGE = 2773,
    IDS_OPT_KEEP_MARKS = 2774,
    IDS_OPT_CHANGED_COLOR = 2775,
    IDS_OPT_INSERTED_COLOR = 2776,
    IDS_DLG_MARKS_LIST = 2777,
    IDS_MARK_PROMPT = 2778,
    IDS_MARKS_LIST_BOOKMARK = 2779,
    IDS_MARKS_LIST_RANGE = 2780,
};

// The text of a string id; an empty string for an unknown id.
const char* LoadString(int id);
// `format` with %1, %2 ... replaced by `args`.
std::string FormatText(const char* format, std::initializer_list<std::string> args);
// The status prompt of a command: its string's text before the first "\n".
const char* CommandPrompt(int commandId);
} // namespace tavix
