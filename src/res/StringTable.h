#pragma once

// The editor's fixed texts, looked up by number. Numbers below 57344 are the
// application's own messages; the others are the shell's standard texts.
enum StringId : int {
    // Application shell
    IDS_OPTIONS_CAPTION = 2029,
    IDS_REGISTRY_KEY = 2054,
    IDS_APP_TITLE = 57344,
    IDS_IDLE_PROMPT = 57345,
    // Number fields of dialogs
    IDS_PARSE_INT = 61712,
    IDS_PARSE_INT_RANGE = 61713,
};

// The text of a string id; an empty string for an unknown id.
const char* LoadString(int id);
// The status prompt of a command: its string's text before the first "\n".
const char* CommandPrompt(int commandId);
