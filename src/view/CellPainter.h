#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRawFont>

#include <array>
#include <cstdint>
#include <vector>

class QPainter;

namespace tavix {
// Draws runs of character cells, each glyph exactly at its cell's left edge
// whatever the font's own advance, from a glyph table built once per font
// and character set. Bytes stand for the characters of the view's set.
class CellPainter {
public:
    void Prepare(const QFont& font, std::int32_t charSetFont);

    // Draws n cells from `cells` at x (the first cell's left edge) on the
    // baseline, charWidth pixels apart, in `color`; backgrounds are not drawn.
    void Draw(QPainter& p, int x, int baseline, int charWidth, const char* cells, int n, const QColor& color);

private:
    QFont font;
    std::int32_t charSet = -1;
    QRawFont raw;
    std::array<quint32, 256> glyphs{};
    std::array<char16_t, 256> chars{};
    std::vector<quint32> runGlyphs;
    std::vector<QPointF> runPositions;
};
} // namespace tavix
