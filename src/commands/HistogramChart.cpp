/*
 * Draws 256 byte counts as bars that mouse and keyboard can query. The constructor finds the
 * highest count once, and BarShare scales each bar against it. Keys, clicks and the first focus go
 * through SetCurrent, which updates the accessible description and repaints; a tooltip only looks
 * up the bar under the pointer with ValueAt. Painting and ValueAt both leave out a one-pixel
 * frame, so a change to one layout must be made in the other.
 */
#include "commands/HistogramChart.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>

#include "core/res/StringTable.h"
#include "platform/Text.h"

namespace tavix {
HistogramChart::HistogramChart(const ByteHistogram& histogram, QWidget* parent)
    : QWidget(parent)
    , histogram(histogram)
    , highest(*std::max_element(histogram.counts.begin(), histogram.counts.end()))
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

void HistogramChart::SetCurrent(int value)
{
    // Steps beyond an end stop there: Page Down from 250 asks for 266 and gets 255.
    current = std::clamp(value, 0, 255);
    setAccessibleDescription(BarText(current));
    update();
}

QString HistogramChart::BarText(int value) const
{
    // Each arg fills the lowest numbered marker left, so the order is hexadecimal, decimal, count.
    return Text(IDS_STATISTICS_BAR_TIP)
        .arg(value, 2, 16, QLatin1Char('0'))
        .arg(value)
        .arg(histogram.counts[static_cast<std::size_t>(value)]);
}

void HistogramChart::keyPressEvent(QKeyEvent* event)
{
    const int at = std::max(current, 0);
    switch (event->key()) {
    case Qt::Key_Left: SetCurrent(at - 1); break;
    case Qt::Key_Right: SetCurrent(at + 1); break;
    case Qt::Key_PageUp: SetCurrent(at - 16); break;
    case Qt::Key_PageDown: SetCurrent(at + 16); break;
    case Qt::Key_Home: SetCurrent(0); break;
    case Qt::Key_End: SetCurrent(255); break;
    default: QWidget::keyPressEvent(event);
    }
}

void HistogramChart::mousePressEvent(QMouseEvent* event)
{
    if (const int v = ValueAt(event->position().toPoint().x()); v >= 0)
        SetCurrent(v);
    QWidget::mousePressEvent(event);
}

void HistogramChart::focusInEvent(QFocusEvent* event)
{
    if (current < 0)
        SetCurrent(0);
    QWidget::focusInEvent(event);
}

void HistogramChart::SetLogScale(bool on)
{
    logScale = on;
    update();
}

int HistogramChart::ValueAt(int x) const
{
    const int inner = width() - 2;
    if (inner <= 0 || x < 1 || x >= width() - 1)
        return -1;
    // At a width of 514, inner is 512 and each bar has two pixels: x = 131 gives 130 * 256 / 512 =
    // 65.
    return std::min(255, (x - 1) * 256 / inner);
}

double HistogramChart::BarShare(std::uint64_t count) const
{
    // An empty histogram has a highest count of 0, which must not become a divisor.
    if (count == 0 || highest == 0)
        return 0;
    if (!logScale)
        return static_cast<double>(count) / static_cast<double>(highest);
    // log(1 + count), so that a single occurrence still shows.
    return std::log1p(static_cast<double>(count)) / std::log1p(static_cast<double>(highest));
}

void HistogramChart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Base));
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    const int inner = width() - 2;
    const int h = height() - 2;
    const QColor bar = palette().color(QPalette::Highlight);
    for (int v = 0; v < 256; ++v) {
        const int left = 1 + v * inner / 256;
        const int right = 1 + (v + 1) * inner / 256;
        // With h = 198 and a highest count of 1000, a count of 1 rounds to no bar on the linear
        // scale but gets 20 pixels on the logarithmic one.
        const int top = 1 + h - static_cast<int>(std::lround(BarShare(histogram.counts[v]) * h));
        if (top < 1 + h)
            p.fillRect(QRect(left, top, std::max(1, right - left), 1 + h - top), bar);
    }
    // The current bar's column is framed while the keys move it.
    if (hasFocus() && current >= 0) {
        const int left = 1 + current * inner / 256;
        const int right = 1 + (current + 1) * inner / 256;
        p.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DotLine));
        p.drawRect(QRect(left, 1, std::max(1, right - left) - 1, h - 1));
    }
}

bool HistogramChart::event(QEvent* event)
{
    // Everything else must reach QWidget::event, which calls the paint, key, mouse and focus
    // handlers above.
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const int v = ValueAt(help->pos().x());
    if (v < 0) {
        QToolTip::hideText();
        return true;
    }
    QToolTip::showText(help->globalPos(), BarText(v), this);
    return true;
}
} // namespace tavix
