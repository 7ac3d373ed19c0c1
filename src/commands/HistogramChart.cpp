#include "commands/HistogramChart.h"

#include <QHelpEvent>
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
    return std::min(255, (x - 1) * 256 / inner);
}

double HistogramChart::BarShare(std::uint64_t count) const
{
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
        const int top = 1 + h - static_cast<int>(std::lround(BarShare(histogram.counts[v]) * h));
        if (top < 1 + h)
            p.fillRect(QRect(left, top, std::max(1, right - left), 1 + h - top), bar);
    }
}

bool HistogramChart::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const int v = ValueAt(help->pos().x());
    if (v < 0) {
        QToolTip::hideText();
        return true;
    }
    QToolTip::showText(help->globalPos(),
        Text(IDS_STATISTICS_BAR_TIP)
            .arg(v, 2, 16, QLatin1Char('0'))
            .arg(v)
            .arg(histogram.counts[static_cast<std::size_t>(v)]),
        this);
    return true;
}
} // namespace tavix
