#include "view/ViewAnnouncer.h"

#include <QAccessible>

#include <utility>

#include "core/doc/CaretBytes.h"
#include "doc/BynexDoc.h"
#include "view/BynexView.h"

namespace tavix {
ViewAnnouncer::ViewAnnouncer(CBynexView& view)
    : QObject(&view)
    , view(view)
    , told(Take())
{
    settle.setSingleShot(true);
    settle.setInterval(kSettleMs);
    connect(&settle, &QTimer::timeout, this, &ViewAnnouncer::Tell);
    connect(&view, &CBynexView::statusUpdated, this, &ViewAnnouncer::OnStatusUpdated);
    connect(view.GetDocument(), &CBynexDoc::bytesChanged, this, &ViewAnnouncer::OnBytesChanged);
    // The view is named after its document.
    connect(view.GetDocument(), &CBynexDoc::titleChanged, this, [this] {
        if (!QAccessible::isActive())
            return;
        QAccessibleEvent renamed(&this->view, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
    });
}

ViewAnnouncer::Snapshot ViewAnnouncer::Take() const
{
    const ViewState& s = view.State();
    return { s.layout.caretOffset, s.selection.selectionActive, s.selection.selStart, s.selection.selEnd,
        { s.edit.insertMode, s.edit.editColumn, view.GetDocument()->readOnly } };
}

std::string ViewAnnouncer::Where(const Snapshot& now) const
{
    if (now.selectionActive)
        return SelectionAnnouncement(now.selStart, now.selEnd);
    return CaretAnnouncement(
        view.GetDocument()->Data(), now.caret, now.modes.editColumn, view.Settings().charSetFont);
}

QString ViewAnnouncer::Text() const
{
    return text.isEmpty() ? QString::fromStdString(Where(Take())) : text;
}

void ViewAnnouncer::OnStatusUpdated()
{
    if (!QAccessible::isActive())
        return;
    // Every key restarts the wait, so that a burst is told once.
    if (typedAt >= 0 || !(Take() == told))
        settle.start();
}

void ViewAnnouncer::OnBytesChanged(const DocChange& change, QObject* origin)
{
    // One byte written by this view's keys is told as typed.
    if (origin == &view && change.inserted == 1 && QAccessible::isActive())
        typedAt = change.pos;
}

void ViewAnnouncer::Tell()
{
    const Snapshot now = Take();
    std::string said = ModeAnnouncement(told.modes, now.modes);
    std::string what;
    if (typedAt >= 0) {
        const CaretBytes<1> typed = ReadCaretBytes<1>(view.GetDocument()->Data(), typedAt);
        if (typed.readable == 1)
            what = ByteAnnouncement(typed.bytes[0], now.modes.editColumn, view.Settings().charSetFont);
    } else if (now.caret != told.caret || now.selectionActive != told.selectionActive
        || now.selStart != told.selStart || now.selEnd != told.selEnd
        || now.modes.editColumn != told.modes.editColumn) {
        what = Where(now);
    }
    if (!what.empty())
        said += (said.empty() ? "" : " ") + what;
    const Snapshot previous = std::exchange(told, now);
    typedAt = -1;
    if (said.empty() || !QAccessible::isActive())
        return;
    // The view's text (and description) is what it told last: a screen
    // reader hears the new text inserted. No description event is sent: the
    // desktop bridge of Qt 6.4 passes it on without the text.
    const QString before = text.isEmpty() ? QString::fromStdString(Where(previous)) : text;
    text = QString::fromStdString(said);
    QAccessibleTextUpdateEvent replaced(&view, 0, before, text);
    QAccessible::updateAccessibility(&replaced);
    QAccessibleValueChangeEvent moved(&view, QVariant::fromValue<qlonglong>(now.caret));
    QAccessible::updateAccessibility(&moved);
}
} // namespace tavix
