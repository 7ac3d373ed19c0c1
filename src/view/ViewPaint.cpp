#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <qdrawutil.h>

#include <algorithm>

#include "core/view/Highlights.h"
#include "core/view/LineComposition.h"
#include "doc/BynexDoc.h"
#include "platform/QtColor.h"
#include "view/BynexView.h"

using namespace tavix;

// Painting of the data area: one pass over the visible lines, each drawn
// whole with its selection, grid, bookmark frames and marker cell, so that a
// paint of any region leaves correct pixels whatever was painted before.

namespace {
constexpr char kLineBufferError[]
    = "Error: could not allocate line buffer.\nPlease save your changes and restart tavix.";

QColor Inverted(const QColor& c)
{
    return QColor(255 - c.red(), 255 - c.green(), 255 - c.blue());
}

// Pixel inversion works on raster devices only: the PDF engine claims blend
// modes but prints a difference fill as a plain white one.
bool CanInvert(QPainter& p)
{
    return p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Raster
        && p.paintEngine()->hasFeature(QPaintEngine::BlendModes);
}

// Pixel inversion of a rectangle.
void InvertPixels(QPainter& p, const QRect& r)
{
    const QPainter::CompositionMode mode = p.compositionMode();
    p.setCompositionMode(QPainter::CompositionMode_Difference);
    p.fillRect(r, Qt::white);
    p.setCompositionMode(mode);
}

// A one-pixel frame just inside r.
void FrameRect(QPainter& p, const QRect& r, const QColor& color)
{
    p.fillRect(r.left(), r.top(), r.width(), 1, color);
    p.fillRect(r.left(), r.bottom(), r.width(), 1, color);
    p.fillRect(r.left(), r.top(), 1, r.height(), color);
    p.fillRect(r.right(), r.top(), 1, r.height(), color);
}
} // namespace

void CBynexView::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    OnDraw(p, event->rect());
    // The caret lies over everything, inverted.
    const QRect caret = CaretRect();
    if (caretBlinkOn && !caret.isEmpty() && caret.intersects(event->rect()))
        InvertPixels(p, caret);
}

void CBynexView::OnDraw(QPainter& p, const QRect& area)
{
    const LayoutState& l = state.layout;
    PlaceCaret();

    paintTextColor = ToQColor(settings.textColor);
    paintBackColor = ToQColor(settings.backColor);
    paintSelTextColor = ToQColor(settings.selTextColor);
    paintSelBackColor = ToQColor(settings.selBackColor);

    const std::int64_t lastLine = std::min(l.topLine + l.visibleLines, l.lineCount - 1);
    const int cw = l.charWidth;
    const int lh = l.lineHeight;
    const int right = l.clientWidth - 2;
    const int bottom = l.clientHeight - 2;
    const int belowTop = static_cast<int>(lastLine - l.topLine + 1) * lh + 2;
    if (belowTop < bottom)
        p.fillRect(QRect(QPoint(2, belowTop), QPoint(right - 1, bottom - 1)), paintBackColor);
    // From the line length, not the scroll range: printing keeps the screen's range.
    const int rightLeft = (l.lineLength - l.firstColumn) * cw + 2;
    if (rightLeft < right)
        p.fillRect(QRect(QPoint(rightLeft, 2), QPoint(right - 1, bottom - 1)), paintBackColor);

    // Composition follows the offset width and character set of this moment,
    // whatever lineLength says.
    const LineFormat format{ BytesPerLine(), OffsetLength(), l.offsetGap, l.hexCharGap,
        settings.charSetFont };
    const std::int32_t length = ComposedLineLength(format);
    if (length < 0 || (lineBuffer.Capacity() < length && !lineBuffer.SetCapacity(length))) {
        DrawAllocationError(p);
        UpdateStatus();
        return;
    }

    p.setFont(screenFont);
    paintAscent = QFontMetrics(screenFont, p.device()).ascent();
    cells.Prepare(screenFont, settings.charSetFont);
    if (lh > 0) {
        const std::int64_t first = l.topLine + std::max(0, (area.top() - 2) / lh);
        const std::int64_t last = std::min(lastLine, l.topLine + std::max(0, (area.bottom() - 2) / lh));
        for (std::int64_t line = first; line <= last; ++line)
            DrawLine(p, line, format);
    }
    DrawFrame(p);
    UpdateStatus();
}

void CBynexView::DrawLine(QPainter& p, std::int64_t line, const LineFormat& format)
{
    const LayoutState& l = state.layout;
    const std::int64_t size = DocSize();
    const std::int32_t bpl = format.bytesPerLine;
    if (line < 0 || line < l.topLine || line > l.topLine + l.visibleLines)
        return;
    char* text = reinterpret_cast<char*>(lineBuffer.Data());
    if (!ComposeLine(document->Data(), line, format, text, lineBuffer.Capacity()))
        return;

    const int cw = l.charWidth;
    const int lh = l.lineHeight;
    const int fc = l.firstColumn;
    const int y = static_cast<int>(line - l.topLine) * lh + 2;
    const int baseline = y + paintAscent;
    const std::int32_t hexStart = HexStart(format.offsetLength, l.offsetGap);
    const std::int32_t gapStart = hexStart + 3 * bpl;
    const std::int32_t charStart = gapStart + l.hexCharGap;
    const std::int64_t lineStart = line * bpl;
    const SelectionState& s = state.selection;
    const std::int64_t lo = std::min(s.selStart, s.selEnd);
    const std::int64_t hi = std::max(s.selStart, s.selEnd);
    auto selected = [&](std::int64_t pos) { return s.selectionActive && lo <= pos && pos <= hi; };

    // The colours of the line's bytes: the selection over the highlight
    // layer's stretches over the view's own.
    const tavix::HighlightLayer& layer = document->Highlights();
    if (!layer.Empty())
        layer.Resolve(lineStart, bpl, lineCells);
    using Colors = CellColors;
    const Colors plain{ paintBackColor, paintTextColor };
    // Each byte's colours are worked out once: the hex pair, the space after
    // it and the character all read them.
    lineColors.resize(static_cast<std::size_t>(std::max(bpl, 0)));
    for (std::int32_t i = 0; i < bpl; ++i) {
        Colors& colors = lineColors[static_cast<std::size_t>(i)];
        if (selected(lineStart + i))
            colors = { paintSelBackColor, paintSelTextColor };
        else if (layer.Empty())
            colors = plain;
        else {
            const HighlightCell& c = lineCells[static_cast<std::size_t>(i)];
            colors = { c.back ? ToQColor(*c.back) : paintBackColor,
                c.text ? ToQColor(*c.text) : paintTextColor };
        }
    }
    auto colorsOf = [&](std::int32_t i) -> const Colors& { return lineColors[static_cast<std::size_t>(i)]; };
    // The space after a pair takes the selection's colours when the pair is
    // selected, a tint's when the next pair has the same, and never past the
    // last pair of a line.
    auto gapColorsOf = [&](std::int32_t i, const Colors& pair) {
        if (i == bpl - 1)
            return plain;
        if (selected(lineStart + i))
            return pair;
        const Colors& next = colorsOf(i + 1);
        return next.back == pair.back && !selected(lineStart + i + 1) ? pair : plain;
    };

    // Cells are gathered into runs of one colour pair; each run fills its
    // background and draws its glyphs at their cells.
    struct Run {
        int col = 0;
        int n = 0;
        Colors colors;
    } run;
    auto flush = [&] {
        if (run.n == 0)
            return;
        const int x = (run.col - fc) * cw + 2;
        p.fillRect(x, y, run.n * cw, lh, run.colors.back);
        cells.Draw(p, x, baseline, cw, text + run.col, run.n, run.colors.text);
        run.n = 0;
    };
    auto add = [&](int col, int n, const Colors& colors) {
        if (run.n > 0 && colors == run.colors && col == run.col + run.n) {
            run.n += n;
            return;
        }
        flush();
        run = { col, n, colors };
    };

    if (fc < hexStart)
        add(fc, hexStart - fc, plain);
    for (std::int32_t i = 0; i < bpl; ++i) {
        const std::int32_t c = hexStart + 3 * i;
        if (fc < c + 3 && fc + l.visibleColumns >= c) {
            const Colors& pair = colorsOf(i);
            add(c, 2, pair);
            add(c + 2, 1, gapColorsOf(i, pair));
        }
    }
    if (fc < charStart)
        add(gapStart, l.hexCharGap, plain);
    for (std::int32_t i = 0; i < bpl; ++i) {
        const std::int32_t c = charStart + i;
        if (fc <= c && c <= fc + l.visibleColumns)
            add(c, 1, colorsOf(i));
    }
    flush();

    // Grid lines through the cell before each group of four, and the double
    // line before the character column.
    // They are filled one pixel wide rather than stroked, so that at any
    // device pixel ratio they cover exactly their pixel column.
    gridLines.clear();
    for (std::int32_t k = 0; k <= bpl / 4; ++k) {
        const int x = (hexStart + 12 * k - fc) * cw - cw / 2 + 2;
        gridLines.emplace_back(x, y, 1, lh);
    }
    const int x1 = (charStart - fc) * cw;
    gridLines.emplace_back(x1, y, 1, lh);
    gridLines.emplace_back(x1 + 2, y, 1, lh);
    p.setPen(Qt::NoPen);
    p.setBrush(ToQColor(settings.separatorColor));
    p.drawRects(gridLines.data(), static_cast<int>(gridLines.size()));
    p.setBrush(Qt::NoBrush);

    const QColor bookmarkColor = ToQColor(settings.bookmarkColor);
    const BookmarkList& bookmarks = Bookmarks();
    for (std::int32_t k = 0; k < bookmarks.bookmarkCount && k < kMaxBookmarks; ++k) {
        const std::int64_t b = bookmarks.bookmarks[k].offset;
        if (b < lineStart || b > lineStart + bpl - 1 || b > size - 1)
            continue;
        const auto i = static_cast<int>(b % bpl);
        FrameRect(p, QRect((hexStart + 3 * i - fc) * cw + 2, y, 2 * cw + 2, lh), bookmarkColor);
        FrameRect(p, QRect((charStart + i - fc) * cw + 2, y, cw, lh), bookmarkColor);
    }
    DrawMarker(p, line, y, text, hexStart, charStart);
}

// The caret's byte inverted in the column the caret is not in.
void CBynexView::DrawMarker(
    QPainter& p, std::int64_t line, int y, const char* text, std::int32_t hexStart, std::int32_t charStart)
{
    const LayoutState& l = state.layout;
    const std::int32_t bpl = BytesPerLine();
    if (state.selection.selectionActive || l.caretOffset / bpl != line)
        return;
    const auto i = static_cast<std::int32_t>(l.caretOffset % bpl);
    const int cw = l.charWidth;
    const bool inHex = state.edit.editColumn == 0;
    const std::int32_t col = inHex ? charStart + i : hexStart + 3 * i;
    const QRect r((col - l.firstColumn) * cw + 2, y, inHex ? cw : 2 * cw + 2, l.lineHeight);
    if (CanInvert(p)) {
        InvertPixels(p, r);
        return;
    }
    // Devices without pixel inversion get the cell in the inverted colours.
    p.fillRect(r, Inverted(paintBackColor));
    cells.Draw(p, r.left(), y + paintAscent, cw, text + col, inHex ? 1 : 2, Inverted(paintTextColor));
}

void CBynexView::DrawFrame(QPainter& p)
{
    qDrawWinPanel(&p, QRect(0, 0, state.layout.clientWidth, state.layout.clientHeight), palette(), true);
}

void CBynexView::DrawAllocationError(QPainter& p)
{
    const LayoutState& l = state.layout;
    p.fillRect(QRect(0, 0, l.clientWidth, l.clientHeight), paintBackColor);
    p.setFont(screenFont);
    p.setPen(paintTextColor);
    p.drawText(QRect(2, 2, l.clientWidth, l.clientHeight), Qt::AlignLeft | Qt::AlignTop,
        QString::fromLatin1(kLineBufferError));
}
