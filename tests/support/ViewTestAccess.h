#pragma once

#include <QFont>
#include <QScrollBar>

#include <cstdint>

#include "core/base/ByteBuffer.h"
#include "core/bookmarks/BookmarkList.h"
#include "core/view/ViewState.h"
#include "platform/StatusWindow.h"
#include "view/BynexView.h"

namespace tavix {
// The tests' look inside a view: its state, to set up a case without the
// refresh a command would bring, and the parts whose pixels and texts they
// check. Commands use the view's operations instead.
struct ViewTestAccess {
    static ViewState& State(CBynexView& view) { return view.state; }
    // The document's bookmarks, to set up a case.
    static BookmarkList& Bookmarks(CBynexView& view) { return const_cast<BookmarkList&>(view.Bookmarks()); }
    static StatusWindow& StatusBar(const CBynexView& view) { return *view.statusBar; }
    static QScrollBar& VScrollBar(const CBynexView& view) { return *view.vScrollBar; }
    static QScrollBar& HScrollBar(const CBynexView& view) { return *view.hScrollBar; }
    static int ScrollTimerId(const CBynexView& view) { return view.scrollTimerId; }
    static bool Printing(const CBynexView& view) { return view.printing; }
    static const QFont& ScreenFont(const CBynexView& view) { return view.screenFont; }
    static const ByteBuffer& LineBuffer(const CBynexView& view) { return view.lineBuffer; }
    // The layout and paints the operations run themselves.
    static void Layout(CBynexView& view, int width, int height) { view.Layout(width, height); }
    static void RecalcLayout(CBynexView& view) { view.RecalcLayout(); }
    static void Repaint(CBynexView& view, std::int64_t line) { view.Repaint(line); }
    static void UpdateVScrollPos(CBynexView& view) { view.UpdateVScrollPos(); }
};
} // namespace tavix
