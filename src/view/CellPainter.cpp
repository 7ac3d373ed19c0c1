/*
 * Turns bytes into glyphs on a fixed grid. Prepare fills two 256-entry tables, a character and a
 * raw glyph index per byte, and Draw reads them, so Prepare must run first and again whenever the
 * font or set changes. Draw gathers table glyphs into one run and sends the rest through drawText
 * at once.
 */
#include "view/CellPainter.h"

#include <QGlyphRun>
#include <QPaintDevice>
#include <QPainter>

#include "core/view/LineComposition.h"

namespace tavix {
void CellPainter::Prepare(const QFont& f, std::int32_t charSetFont)
{
    // Repeated calls, one per paint, cost nothing until the font or the set differs.
    if (charSet == charSetFont && font == f)
        return;
    font = f;
    charSet = charSetFont;
    raw = QRawFont::fromFont(font);
    for (int b = 0; b < 256; ++b) {
        chars[b] = DisplayGlyph(static_cast<std::uint8_t>(b), charSetFont);
        // Index 0 marks a byte without a raw glyph, which Draw then draws as text.
        glyphs[b] = 0;
        if (raw.isValid()) {
            const QChar c(chars[b]);
            quint32 index = 0;
            int count = 1;
            if (raw.glyphIndexesForChars(&c, 1, &index, &count) && count == 1)
                glyphs[b] = index;
        }
    }
}

void CellPainter::Draw(
    QPainter& p, int x, int baseline, int charWidth, const char* cells, int n, const QColor& color)
{
    p.setPen(color);
    // Raw glyphs on raster devices; printers and previews get the font itself.
    const int type = p.device()->devType();
    const bool rasterDevice
        = type == QInternal::Widget || type == QInternal::Image || type == QInternal::Pixmap;
    runGlyphs.clear();
    runPositions.clear();
    for (int k = 0; k < n; ++k) {
        const auto b = static_cast<std::uint8_t>(cells[k]);
        const int cx = x + k * charWidth;
        if (b == ' ')
            continue;
        if (rasterDevice && glyphs[b] != 0) {
            runGlyphs.push_back(glyphs[b]);
            runPositions.emplace_back(cx, baseline);
        } else {
            p.setFont(font);
            p.drawText(QPointF(cx, baseline), QString(QChar(chars[b])));
        }
    }
    if (runGlyphs.empty())
        return;
    QGlyphRun run;
    run.setRawFont(raw);
    // setRawData does not copy, so both vectors must stay unchanged until drawGlyphRun returns.
    run.setRawData(runGlyphs.data(), runPositions.data(), static_cast<int>(runGlyphs.size()));
    p.drawGlyphRun(QPointF(0, 0), run);
}
} // namespace tavix
