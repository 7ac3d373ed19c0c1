/*
 * Draws a document as a column of coloured bands and turns clicks on it into scrolling. DrawBands
 * picks one slice for each pixel row through RowSummary and keeps the colours in a cached image,
 * redone when the model's slices or the widget's size change. paintEvent stretches that image and
 * lays the marks over it from the view's current state, so a moved caret costs a repaint but no
 * new bands. The tooltip asks RowSummary again, so it describes the slice whose colour is seen.
 */
#include "overview/OverviewStrip.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

#include "core/overview/StripMapping.h"
#include "core/res/StringTable.h"
#include "doc/BynexDoc.h"
#include "overview/OverviewHits.h"
#include "overview/OverviewModel.h"
#include "platform/QtColor.h"
#include "platform/Text.h"
#include "view/BynexView.h"

namespace tavix {
namespace {
// The colour of a band: a hue per kind, brighter with more entropy.
QRgb BandColor(const SliceSummary& s, const QPalette& palette)
{
    // Entropy is held to 0..8 and maps to a brightness of 90 to 255; 4.0 gives 90 + 82 = 172. The
    // floor of 90 keeps the hue visible at low entropy.
    const auto bright = [&s](int hue, int saturation) {
        const int value = 90 + static_cast<int>(165 * std::clamp(s.entropy, 0.0f, 8.0f) / 8);
        return QColor::fromHsv(hue, saturation, value).rgb();
    };
    switch (s.kind) {
    case SliceKind::Pending: return palette.color(QPalette::Window).rgb();
    case SliceKind::Unreadable: return QColor(255, 0, 255).rgb();
    case SliceKind::Zeros: return QColor(40, 40, 40).rgb();
    case SliceKind::Text: return bright(120, 200);
    case SliceKind::LowEntropy: return bright(215, 190);
    case SliceKind::HighEntropy: return bright(15, 230);
    }
    return 0;
}

// The slice a row shows: an unreadable one first, else the one with the
// most entropy, so that a short compressed stretch never vanishes.
const SliceSummary* RowSummary(const std::vector<SliceSummary>& slices, const RowSlices& row)
{
    // Stays null when the range is empty (last below first); both callers test for that.
    const SliceSummary* shown = nullptr;
    for (std::int64_t i = row.first; i <= row.last; ++i) {
        const SliceSummary& s = slices[static_cast<std::size_t>(i)];
        if (s.kind == SliceKind::Unreadable)
            return &s;
        // Any slice takes the place of a pending one, even at equal entropy; otherwise a tie keeps
        // the earlier slice. Of the entropies 2.0, 7.5 and 3.0 the row shows 7.5.
        if (!shown || s.entropy > shown->entropy || shown->kind == SliceKind::Pending)
            shown = &s;
    }
    return shown;
}

// A new kind needs a case here and in BandColor: without one it is named as pending here and gets
// the colour value 0 there.
int KindText(SliceKind kind)
{
    switch (kind) {
    case SliceKind::Pending: return IDS_SLICE_PENDING;
    case SliceKind::Unreadable: return IDS_SLICE_UNREADABLE;
    case SliceKind::Zeros: return IDS_SLICE_ZEROS;
    case SliceKind::Text: return IDS_SLICE_TEXT;
    case SliceKind::LowEntropy: return IDS_SLICE_LOW;
    case SliceKind::HighEntropy: return IDS_SLICE_HIGH;
    }
    return IDS_SLICE_PENDING;
}
} // namespace

OverviewStrip::OverviewStrip(CBynexView* view)
    : QWidget(view)
    , view(view)
    , model(OverviewModel::Of(view->GetDocument()))
    , hits(new OverviewHits(view->GetDocument(), this))
{
    // Qt no longer clears the background, so paintEvent has to cover the whole rect, which the
    // stretched bands do.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::PointingHandCursor);
    // A picture for the mouse; the same places are reached by Go to.
    setAccessibleName(Text(IDS_ACC_OVERVIEW));
    // The bands are a cache of the slices, so they are redone before the repaint is asked for;
    // update() alone would show the old ones.
    connect(model, &OverviewModel::slicesChanged, this, [this] {
        DrawBands();
        update();
    });
    connect(view, &CBynexView::statusUpdated, this, &OverviewStrip::FollowView);
    connect(hits, &OverviewHits::hitsChanged, this, qOverload<>(&QWidget::update));
}

void OverviewStrip::ShowHitsOf(const SearchPattern& pattern)
{
    hits->Search(pattern);
}

// Holds what paintEvent takes from the view to place its marks; a new mark needs its value here
// too, or FollowView will not notice it moving. The document's size counts because it scales the
// offsets to rows.
std::array<std::int64_t, 8> OverviewStrip::MarkKey() const
{
    const ViewState& s = view->State();
    const BookmarkList& marks = view->Bookmarks();
    std::int64_t bookmarkSum = marks.bookmarkCount;
    for (std::int32_t i = 0; i < marks.bookmarkCount; ++i)
        bookmarkSum = bookmarkSum * 31 + marks.bookmarks[static_cast<std::size_t>(i)].offset;
    // Without an active selection both ends are -1, so leftover selection values cause no repaint.
    return { s.layout.topLine, s.layout.visibleLines, s.layout.caretOffset, s.layout.bytesPerLine,
        s.selection.selectionActive ? s.selection.selStart : -1,
        s.selection.selectionActive ? s.selection.selEnd : -1, bookmarkSum, view->DocSize() };
}

void OverviewStrip::FollowView()
{
    const auto key = MarkKey();
    if (key == shownMarks)
        return;
    shownMarks = key;
    update();
}

void OverviewStrip::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    DrawBands();
}

void OverviewStrip::DrawBands()
{
    // A QImage of height 0 is null and cannot take pixels, hence at least one row.
    const int h = std::max(1, height());
    if (bands.height() != h)
        bands = QImage(1, h, QImage::Format_RGB32);
    const SliceLayout& layout = model->Layout();
    const std::vector<SliceSummary>& slices = model->Slices();
    const QRgb empty = palette().color(QPalette::Window).rgb();
    for (int y = 0; y < h; ++y) {
        const SliceSummary* s = RowSummary(slices, SlicesOfRow(layout, y, h));
        bands.setPixel(0, y, s ? BandColor(*s, palette()) : empty);
    }
}

void OverviewStrip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(rect(), bands);
    const std::int64_t size = view->DocSize();
    if (size == 0)
        return;
    const int h = height();
    const int w = width();
    const ViewState& s = view->State();
    const std::int64_t bpl = std::max(1, s.layout.bytesPerLine);
    const auto row = [&](std::int64_t offset) { return RowOfOffset(offset, h, size); };

    // The selection: a bar along the left edge.
    if (s.selection.selectionActive) {
        // Either end may be the larger one. A QRect built from two points includes both corners,
        // so the bar is three pixels wide and a selection inside one row still fills that row.
        const std::int64_t a = std::min(s.selection.selStart, s.selection.selEnd);
        const std::int64_t b = std::max(s.selection.selStart, s.selection.selEnd);
        p.fillRect(QRect(QPoint(0, row(a)), QPoint(2, row(b))), ToQColor(view->Settings().selBackColor));
    }
    // Matches of the last search: ticks beside the selection's bar.
    const SliceLayout& hitLayout = hits->Layout();
    // Hit indices belong to the hits' own layout, so they are scaled by its size rather than the
    // view's.
    const std::vector<std::uint8_t>& found = hits->Hits();
    for (std::size_t i = 0; i < found.size(); ++i)
        if (found[i])
            p.fillRect(
                QRect(3, RowOfOffset(hitLayout.Start(static_cast<std::int64_t>(i)), h, hitLayout.size), 4, 2),
                QColor(255, 200, 0));
    // Bookmarks: ticks along the right edge.
    const BookmarkList& marks = view->Bookmarks();
    for (std::int32_t i = 0; i < marks.bookmarkCount; ++i)
        p.fillRect(QRect(w - 5, row(marks.bookmarks[static_cast<std::size_t>(i)].offset) - 1, 5, 3),
            ToQColor(view->Settings().bookmarkColor));
    // The part the view shows: a frame, at least three rows high.
    const std::int64_t first = s.layout.topLine * bpl;
    const std::int64_t last = std::min(size, (s.layout.topLine + s.layout.visibleLines) * bpl) - 1;
    const int top = row(first);
    // When the top line starts past the end of the document, last falls below first; taking the
    // larger keeps the frame from turning upside down.
    const int bottom = std::max(row(std::max(first, last)), top + 2);
    p.setPen(QPen(QColor(255, 255, 255), 1));
    p.drawRect(QRect(QPoint(0, top), QPoint(w - 1, bottom)));
    // The caret: a line across.
    p.fillRect(QRect(0, row(s.layout.caretOffset), w, 1), palette().color(QPalette::Highlight));
}

void OverviewStrip::ScrollTo(int y)
{
    const std::int64_t size = view->DocSize();
    if (size == 0 || height() <= 0)
        return;
    const ViewState& s = view->State();
    // The top row stands for the start and the bottom row for the end, so
    // that a drag to either end shows the first or the last page; the place
    // clicked comes to the middle of the view.
    const int last = std::max(1, height() - 1);
    const std::int64_t offset = OffsetAtRow(std::clamp(y, 0, last), last, size);
    view->ScrollToLine(offset / std::max(1, s.layout.bytesPerLine) - s.layout.visibleLines / 2);
}

void OverviewStrip::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        ScrollTo(event->position().toPoint().y());
}

void OverviewStrip::mouseMoveEvent(QMouseEvent* event)
{
    // On a move, button() is NoButton; the held ones are in buttons().
    if (event->buttons() & Qt::LeftButton)
        ScrollTo(event->position().toPoint().y());
}

bool OverviewStrip::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const SliceLayout& layout = model->Layout();
    const RowSlices rows = SlicesOfRow(layout, help->pos().y(), height());
    const SliceSummary* s = RowSummary(model->Slices(), rows);
    if (!s) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    const std::int64_t start = layout.Start(rows.first);
    // The offsets span all slices of the row, while kind and entropy are those of the one shown.
    // The end is inclusive: slices 2 and 3 of 0x1000 bytes each give 2000 to 3fff.
    const std::int64_t end = layout.Start(rows.last) + layout.Length(rows.last) - 1;
    QString text = Text(IDS_OVERVIEW_TIP)
                       .arg(start, 0, 16)
                       .arg(end, 0, 16)
                       .arg(QString::fromUtf8(LoadString(KindText(s->kind))))
                       .arg(static_cast<double>(s->entropy), 0, 'f', 2);
    if (!s->exact && s->kind != SliceKind::Pending)
        text += Text(IDS_OVERVIEW_SAMPLED);
    QToolTip::showText(help->globalPos(), text, this);
    return true;
}
} // namespace tavix
