#pragma once

// The editor's fixed texts, looked up by number. Numbers below 57344 are the
// application's own messages; the others are the shell's standard texts.
enum StringId : int {
    // Application shell
    IDS_OPTIONS_CAPTION = 2029,
    IDS_REGISTRY_KEY = 2054,
    IDS_APP_TITLE = 57344,
    IDS_IDLE_PROMPT = 57345,

    // Editing: clipboard and paste
    IDS_PASTE_QUESTION = 2001,
    IDS_NO_CLIPBOARD_ACCESS = 2037,
    IDS_CUT_FAILED = 2046,
    IDS_CUT_PAST_END = 2047,
    IDS_COPY_NO_MEMORY = 2048,
    IDS_OVERWRITE_NO_SPACE = 2050,
    IDS_INSERT_NO_MEMORY = 2051,
    IDS_INSERT_ZERO_LENGTH = 2052,
};

// The text of a string id; an empty string for an unknown id.
const char* LoadString(int id);
// The status prompt of a command: its string's text before the first "\n".
const char* CommandPrompt(int commandId);
