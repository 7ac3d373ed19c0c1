/*
 * Turns numeric ids into fixed texts. A constant array is copied into a hash map on first use,
 * LoadString reads that map, and CommandPrompt caches the part of a text that serves as a prompt.
 */
#include "res/StringTable.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <unordered_map>

namespace {
struct Entry {
    int id;
    const char* text;
};

// Grouped by subsystem; each group keeps its ids in ascending order.
constexpr Entry kStrings[] = {
    // Application shell
    {IDS_OPTIONS_CAPTION, "Options"},
    {IDS_REGISTRY_KEY, "Kelvor Software Inc."},
    {32772, "Edit Options\nOptions"},
    {32774, "Go to bookmark\tBookmark"},
    {IDS_APP_TITLE, "Kelvor Software Hex Editor"},
    {IDS_IDLE_PROMPT, "Ready"},
    // Number fields of dialogs
    {IDS_PARSE_INT, "Please enter an integer."},
    {IDS_PARSE_INT_RANGE, "Please enter an integer between %1 and %2."},
};

const std::unordered_map<int, const char*>& Table()
{
    static const std::unordered_map<int, const char*> table = [] {
        std::unordered_map<int, const char*> t;
        // emplace leaves an existing key alone, so of two entries with the same id the first would
        // win.
        for (const Entry& e : kStrings)
            t.emplace(e.id, e.text);
        return t;
    }();
    return table;
}
}  // namespace

const char* LoadString(int id)
{
    auto it = Table().find(id);
    return it == Table().end() ? "" : it->second;
}

const char* CommandPrompt(int commandId)
{
    // Owns the cut texts: entries are never erased and a rehash does not move them, so returned
    // pointers stay valid.
    static std::unordered_map<int, std::string> prompts;
    auto it = prompts.find(commandId);
    if (it == prompts.end()) {
        std::string text = LoadString(commandId);
        // Without a "\n" the whole text stays; "Edit Options\nOptions" gives "Edit Options".
        text = text.substr(0, text.find('\n'));
        it = prompts.emplace(commandId, std::move(text)).first;
    }
    return it->second.c_str();
}
