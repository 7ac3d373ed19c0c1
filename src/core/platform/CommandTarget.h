#pragma once

#include <functional>
#include <vector>

namespace tavix {
// Command routing. Every object on a command's route (active view, its
// document, the child frame, the main frame, the application) is a
// CommandTarget with a static table of the commands it handles. A command
// that no object on the route handles is disabled.

struct CommandState {
    bool enabled = true;
    bool checkable = false;
    bool checked = false;
};

class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    // Runs the command's handler; false when this object has none.
    virtual bool OnCmdMsg(int id) = 0;
    // Fills the command's state; false when this object has no handler.
    virtual bool OnUpdateCmd(int id, CommandState& state) = 0;
};

// One row of a command table: a command number (or an inclusive range of
// them), the handler, and an optional enable test.
template <class T> struct CommandEntry {
    CommandEntry(int id, std::function<void(T&)> run, std::function<void(T&, CommandState&)> update = {})
        : firstId(id)
        , lastId(id)
        , handler([run](T& t, int) { run(t); })
        , update(std::move(update))
    {
    }
    CommandEntry(int firstId, int lastId, std::function<void(T&, int)> run,
        std::function<void(T&, CommandState&)> update = {})
        : firstId(firstId)
        , lastId(lastId)
        , handler(std::move(run))
        , update(std::move(update))
    {
    }

    int firstId;
    int lastId;
    std::function<void(T&, int)> handler;
    std::function<void(T&, CommandState&)> update;
};

template <class T> using CommandMap = std::vector<CommandEntry<T>>;

template <class T> const CommandEntry<T>* FindCommand(const CommandMap<T>& map, int id)
{
    for (const CommandEntry<T>& e : map)
        if (id >= e.firstId && id <= e.lastId)
            return &e;
    return nullptr;
}

template <class T> bool DispatchCommand(const CommandMap<T>& map, T& target, int id)
{
    const CommandEntry<T>* e = FindCommand(map, id);
    if (!e)
        return false;
    e->handler(target, id);
    return true;
}

template <class T> bool UpdateCommand(const CommandMap<T>& map, T& target, int id, CommandState& state)
{
    const CommandEntry<T>* e = FindCommand(map, id);
    if (!e)
        return false;
    if (e->update)
        e->update(target, state);
    return true;
}
} // namespace tavix
