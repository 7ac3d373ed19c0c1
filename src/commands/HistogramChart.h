#pragma once

#include <QWidget>

#include "core/commands/ByteHistogram.h"

namespace tavix {
// A bar chart of the 256 counts of a histogram, value 00 on the left; the
// scale is linear or logarithmic. Hovering over a bar tells its value and
// count; so does the current bar, which the arrow keys (Home, End, Page Up
// and Page Down by 16) or a click choose, as the chart's description for
// assistive technology.
class HistogramChart : public QWidget {
    Q_OBJECT
public:
    explicit HistogramChart(const ByteHistogram& histogram, QWidget* parent = nullptr);
    QSize sizeHint() const override { return { 2 * 256 + 2, 200 }; }
    QSize minimumSizeHint() const override { return { 256 + 2, 80 }; }

    void SetLogScale(bool on);
    bool LogScale() const { return logScale; }
    // The value whose bar lies under x, or -1 outside the bars.
    int ValueAt(int x) const;
    // The bar the keys move, -1 before the chart first had the focus.
    int Current() const { return current; }
    void SetCurrent(int value);
    // "0x41 (65): 12 times".
    QString BarText(int value) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    // The height of `count`'s bar as a share of the tallest, 0 to 1.
    double BarShare(std::uint64_t count) const;

    ByteHistogram histogram;
    std::uint64_t highest = 0;
    bool logScale = false;
    int current = -1;
};
} // namespace tavix
