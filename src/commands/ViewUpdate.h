#pragma once

class CBynexView;

// What a command asks of its view when it is done, in this order: lay out
// again (the size or the caret changed), keep the selection end in view,
// update the vertical thumb, repaint every line. Other views of a changed
// document lay themselves out again as well.
struct ViewUpdate {
    bool recalcLayout = false;
    bool scrollToSelEnd = false;
    bool updateVScrollPos = false;
    bool repaintAll = false;
    bool otherViews = false;

    static ViewUpdate Repaint() { return { false, false, false, true, false }; }
    static ViewUpdate DataChanged(bool sizeChanged) { return { sizeChanged, false, false, true, true }; }
    bool operator==(const ViewUpdate&) const = default;
};

void ApplyViewUpdate(CBynexView& view, const ViewUpdate& update);
