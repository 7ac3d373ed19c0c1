#pragma once

#include <vector>

namespace tavix {
// The menus, the accelerator table and the toolbar as data: the frame builds
// its widgets from these tables, and the tests compare them item by item.

// One menu item: its text (with & mnemonic and a tab before the key text)
// and command number; id 0 is a separator.
struct MenuItemRes {
    const char* text;
    int id;
};

struct MenuPopupRes {
    const char* text;
    std::vector<MenuItemRes> items;
};

using MenuRes = std::vector<MenuPopupRes>;

// Menu 128: no document is open. Menu 129: a document window is active.
const MenuRes& MainMenu128();
const MenuRes& DocumentMenu129();

// A key and the command it sends. Keys are written in the portable key
// sequence form ("Ctrl+Shift+I", "Alt+Return").
struct AcceleratorRes {
    const char* key;
    int id;
};

// The accelerator table, serving every window of the application.
const std::vector<AcceleratorRes>& AcceleratorTable128();
// The keys written in the menu texts, which run their commands as well.
const std::vector<AcceleratorRes>& MenuKeyAccelerators();
// Keys of commands that have no menu item.
const std::vector<AcceleratorRes>& OwnAccelerators();

// The toolbar's buttons in order; id 0 is a separator.
const std::vector<int>& ToolbarButtons128();
} // namespace tavix
