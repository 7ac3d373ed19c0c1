/*
 * Picks the next pane among those visible and enabled, wrapping round at both ends, then the tab
 * stop inside it.
 */
#include "app/PaneFocus.h"

#include <QApplication>

namespace tavix {
namespace {
QWidget* FirstTabStop(QWidget* pane)
{
    if (pane->focusPolicy() & Qt::TabFocus)
        return pane;
    // The focus chain is a ring that can leave the pane, hence the ancestor test and the stop on
    // coming back.
    for (QWidget* w = pane->nextInFocusChain(); w && w != pane; w = w->nextInFocusChain())
        if (pane->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled())
            return w;
    return pane;
}
} // namespace

void MovePaneFocus(const std::vector<QWidget*>& panes, int step)
{
    std::vector<QWidget*> open;
    for (QWidget* p : panes)
        if (p && p->isVisible() && p->isEnabled())
            open.push_back(p);
    if (open.empty())
        return;
    const QWidget* focus = QApplication::focusWidget();
    const int count = static_cast<int>(open.size());
    int at = -1;
    for (int i = 0; i < count; ++i)
        if (focus && (open[i] == focus || open[i]->isAncestorOf(focus)))
            at = i;
    // With 3 panes, step -1 from 0 gives (-1 + 3) % 3 = 2; % alone would keep the minus sign.
    const int next = at < 0 ? 0 : ((at + step) % count + count) % count;
    FirstTabStop(open[static_cast<std::size_t>(next)])->setFocus(Qt::TabFocusReason);
}
} // namespace tavix
