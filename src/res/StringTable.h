#pragma once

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

    // Document
    IDS_LOAD_ERROR_CAPTION = 2210,
    IDS_LOAD_OPEN_ERROR = 2211, // errno in hexadecimal, the path
    IDS_LOAD_NO_MEMORY = 2212,
    IDS_LOAD_READ_ERROR = 2213,
};

// The text of a string id; an empty string for an unknown id.
const char* LoadString(int id);
// The status prompt of a command: its string's text before the first "\n".
const char* CommandPrompt(int commandId);
