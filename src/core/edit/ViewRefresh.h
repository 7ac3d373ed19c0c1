#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace tavix {
// What a keyboard or mouse rule asks of the widget after it changed the view
// state: which scroll bar positions to update and, in order, which lines to
// repaint. Single-line repaints keep a caret move cheap; the caret's line is
// always the last one repainted because the marker cell is drawn last.
struct ViewRefresh {
    enum class Step : std::uint8_t {
        Repaint, // Repaint(line); -1 repaints every line
        ScrollDown, // move the text pixels down by one line
        ScrollUp, // move the text pixels up by one line
        DrawMarker, // draw the marker cell once more
    };
    struct Action {
        Step step;
        std::int64_t line;
        bool operator==(const Action&) const = default;
    };

    bool vScroll = false; // UpdateVScrollPos
    bool hScroll = false; // UpdateHScrollPos

    void Repaint(std::int64_t line) { Add({ Step::Repaint, line }); }
    // Room for more steps than any one rule makes.
    void Add(Action a)
    {
        if (count < static_cast<std::int32_t>(actions.size()))
            actions[static_cast<std::size_t>(count++)] = a;
    }
    // Appends another refresh (its scroll updates and steps, in order).
    void Append(const ViewRefresh& other)
    {
        vScroll = vScroll || other.vScroll;
        hScroll = hScroll || other.hScroll;
        for (const Action& a : other.Actions())
            Add(a);
    }
    std::span<const Action> Actions() const { return { actions.data(), static_cast<std::size_t>(count) }; }

private:
    std::array<Action, 12> actions{};
    std::int32_t count = 0;
};
} // namespace tavix
