/*
 * Keeps two parallel lists, right edges and texts, and paints each part from them as a sunken
 * panel with up to three aligned pieces of text. The setters change the lists and schedule a
 * repaint; painting and outside callers both take a part's place from PartRect, so they agree on
 * it.
 */
#include "platform/StatusWindow.h"

#include <QPainter>
#include <QStringList>
#include <qdrawutil.h>

#include <algorithm>

#include "platform/StatusWindowAccessible.h"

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
    // Qt no longer clears the background, so paintEvent has to fill the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    InstallStatusWindowAccessible();
}

void StatusWindow::SetParts(const std::vector<int>& rightEdges)
{
    // An empty list becomes one stretched part, so there is at least one. Texts of the parts that
    // remain are kept, and new parts start empty.
    edges = rightEdges.empty() ? std::vector<int>{ -1 } : rightEdges;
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

QRect StatusWindow::PartRect(int part) const
{
    if (part < 0 || part >= static_cast<int>(edges.size()))
        return {};
    // With edges 100 and -1 in a window 300 wide, part 0 is 98 wide from 0 and part 1 is 198 wide
    // from 100; the 2 pixels taken off leave a gap.
    const int left = part == 0 ? 0 : std::max(0, std::min(edges[part - 1], width()));
    const int right = edges[part] < 0 ? width() : std::min(edges[part], width());
    if (right <= left)
        return {};
    return { left, 0, right - left - kBorder, height() };
}

void StatusWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.setPen(palette().color(QPalette::WindowText));
    for (int i = 0; i < static_cast<int>(edges.size()); ++i) {
        const QRect part = PartRect(i);
        // Also skips a part 1 or 2 pixels wide, which the gap uses up.
        if (part.isEmpty())
            continue;
        qDrawShadePanel(&p, part, palette(), true, 1);
        const QRect text = part.adjusted(kPadding, 0, -kPadding, 0);
        const QStringList pieces = texts[i].split(QLatin1Char('\t'));
        const int align[] = { Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight };
        // "a\tb" puts a left and b in the centre; pieces after a third tab are not drawn.
        for (int k = 0; k < pieces.size() && k < 3; ++k)
            if (!pieces[k].isEmpty())
                p.drawText(text, align[k] | Qt::AlignVCenter | Qt::TextSingleLine, pieces[k]);
    }
}
} // namespace tavix
