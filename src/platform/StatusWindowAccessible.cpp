/*
 * Presents a status window to Qt's accessibility layer as a bar with one child per part. The
 * factory makes the bar's interface; the bar creates its children on demand, registers them and
 * keeps their ids until it is destroyed. Children hold no text or position of their own but ask
 * the window each time, so changes to the parts need no copying here.
 */
#include "platform/StatusWindowAccessible.h"

#include "platform/StatusWindow.h"
#include "platform/Text.h"

namespace tavix {
namespace {
// One part of a status window.
class StatusPartAccessible : public QAccessibleInterface {
public:
    StatusPartAccessible(StatusWindow* window, int part)
        : statusWindow(window)
        , part(part)
    {
    }

    bool isValid() const override
    {
        // A child can outlive its part when SetParts shortens the list, so the index is checked on
        // each call; the guarded pointer covers a destroyed window.
        return statusWindow && part < static_cast<int>(statusWindow->Parts().size());
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override
    {
        return statusWindow ? statusWindow->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(statusWindow);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        // Empty pieces are dropped, so "\tLn 3" is named "Ln 3" without a leading space.
        if (t == QAccessible::Name)
            return statusWindow->PartText(part)
                .split(QLatin1Char('\t'), Qt::SkipEmptyParts)
                .join(QLatin1Char(' '));
        // Parts count from 0 in the code and from 1 in the description.
        if (t == QAccessible::Description)
            return Text(IDS_ACC_STATUS_PART).arg(part + 1);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override { }
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect r = statusWindow->PartRect(part);
        return r.isEmpty() ? QRect() : QRect(statusWindow->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        s.invisible = !statusWindow || !statusWindow->isVisible();
        return s;
    }

private:
    QPointer<StatusWindow> statusWindow;
    int part;
};

QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    // Qt tries the class names up the inheritance chain, so a subclass of the window gets here
    // too. The name match is what makes the cast valid; null lets Qt try elsewhere.
    if (object && object->isWidgetType() && className == QLatin1String("tavix::StatusWindow"))
        return new StatusWindowAccessible(static_cast<StatusWindow*>(object));
    return nullptr;
}
} // namespace

StatusWindowAccessible::StatusWindowAccessible(StatusWindow* window)
    : QAccessibleWidget(window, QAccessible::StatusBar)
{
}

StatusWindowAccessible::~StatusWindowAccessible()
{
    // The children have no QObject whose destruction would make Qt drop them, so they are removed
    // from its registry here.
    for (const QAccessible::Id id : parts)
        QAccessible::deleteAccessibleInterface(id);
}

StatusWindow* StatusWindowAccessible::Window() const
{
    return static_cast<StatusWindow*>(widget());
}

QString StatusWindowAccessible::text(QAccessible::Text t) const
{
    // A name set on the widget takes precedence over the default one.
    if (t == QAccessible::Name && Window()->accessibleName().isEmpty())
        return Text(IDS_ACC_STATUS_LINE);
    return QAccessibleWidget::text(t);
}

int StatusWindowAccessible::childCount() const
{
    return static_cast<int>(Window()->Parts().size());
}

QAccessibleInterface* StatusWindowAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // Fills the list without holes, so that parts[i] stays the id of part i: asking first for
    // child 2 creates 0, 1 and 2. Ids past a shortened list are kept and used again if it grows.
    while (static_cast<int>(parts.size()) <= index)
        parts.push_back(QAccessible::registerAccessibleInterface(
            new StatusPartAccessible(Window(), static_cast<int>(parts.size()))));
    return QAccessible::accessibleInterface(parts[static_cast<std::size_t>(index)]);
}

int StatusWindowAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // Compares identity, so it finds only children that child() has already made.
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (QAccessible::accessibleInterface(parts[i]) == child)
            return static_cast<int>(i);
    return -1;
}

QAccessibleInterface* StatusWindowAccessible::childAt(int x, int y) const
{
    // Accessibility points are in screen coordinates, PartRect in the window's own. A point in the
    // gap between parts hits no child.
    const QPoint at = Window()->mapFromGlobal(QPoint(x, y));
    for (int i = 0; i < childCount(); ++i)
        if (Window()->PartRect(i).contains(at))
            return child(i);
    return nullptr;
}

void InstallStatusWindowAccessible()
{
    // The static's initializer runs once, so constructing more status windows does not install the
    // factory again.
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}
} // namespace tavix
