/*
 * Draws a status bar split into sunken parts, from right edges and texts kept in two vectors.
 * SetParts holds both at the same length, which lets paintEvent index the texts by edge.
 */
#include "platform/StatusWindow.h"

#include <QPainter>
#include <QStringList>
#include <qdrawutil.h>

namespace tavix {
namespace {
constexpr int kBorder = 2; // sunken frame around each part
constexpr int kPadding = 3; // text inset inside a part
} // namespace

StatusWindow::StatusWindow(QWidget* parent)
    : QWidget(parent)
    , edges{ -1 }
    , texts(1)
{
    // Qt then does not clear the background, so paintEvent must fill the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void StatusWindow::SetParts(const std::vector<int>& rightEdges)
{
    edges = rightEdges.empty() ? std::vector<int>{ -1 } : rightEdges;
    // Remaining parts keep their texts, and new ones start empty.
    texts.resize(edges.size());
    update();
}

void StatusWindow::SetPartText(int part, const QString& text)
{
    if (part < 0 || part >= static_cast<int>(texts.size()) || texts[part] == text)
        return;
    texts[part] = text;
    update();
}

QString StatusWindow::PartText(int part) const
{
    return part >= 0 && part < static_cast<int>(texts.size()) ? texts[part] : QString();
}

QSize StatusWindow::sizeHint() const
{
    return { 100, fontMetrics().height() + 2 * (kBorder + kPadding) - 2 };
}

void StatusWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.setPen(palette().color(QPalette::WindowText));
    int left = 0;
    for (std::size_t i = 0; i < edges.size(); ++i) {
        // A negative edge reaches to the widget's right side. At width 300 the edges 100 and -1
        // give frames 98 and 198 pixels wide, from 0 and 100.
        const int right = edges[i] < 0 ? width() : std::min(edges[i], width());
        if (right <= left)
            continue;
        const QRect part(left, 0, right - left - kBorder, height());
        qDrawShadePanel(&p, part, palette(), true, 1);
        const QRect text = part.adjusted(kPadding, 0, -kPadding, 0);
        // Tabs separate left, centred and right text: two tabs before a word put it at the right.
        // Pieces after the third are not drawn.
        const QStringList pieces = texts[i].split(QLatin1Char('\t'));
        const int align[] = { Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight };
        for (int k = 0; k < pieces.size() && k < 3; ++k)
            if (!pieces[k].isEmpty())
                p.drawText(text, align[k] | Qt::AlignVCenter | Qt::TextSingleLine, pieces[k]);
        left = right;
    }
}
} // namespace tavix
