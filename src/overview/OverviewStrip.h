#pragma once

#include <QImage>
#include <QWidget>

#include <array>
#include <cstdint>

class CBynexView;

namespace tavix {
class OverviewHits;
class OverviewModel;
struct SearchPattern;

// The narrow strip beside a view's vertical scroll bar that shows the whole
// document from top to bottom: a band per slice, coloured by its kind with
// its entropy as the brightness, and on top the part the view shows, the
// caret, the selection, the bookmarks and the slices with matches of the
// view's last search. A click or a drag scrolls the view
// there; the tooltip tells the offsets and the entropy under the mouse.
// It reads the view through its operations and repaints only itself.
class OverviewStrip : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 14;

    explicit OverviewStrip(CBynexView* view);
    QSize sizeHint() const override { return { kWidth, 0 }; }

    // Marks the slices that hold matches of `pattern`, the view's last search.
    void ShowHitsOf(const SearchPattern& pattern);
    const OverviewHits& Hits() const { return *hits; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The band of every pixel row, drawn again when the slices change.
    void DrawBands();
    // Repaints when the marks moved.
    void FollowView();
    // The marks the view's state gives, to tell when they move.
    std::array<std::int64_t, 8> MarkKey() const;
    void ScrollTo(int y);

    CBynexView* view;
    OverviewModel* model;
    OverviewHits* hits;
    QImage bands; // one pixel wide, a row per pixel row
    std::array<std::int64_t, 8> shownMarks{};
};
} // namespace tavix
