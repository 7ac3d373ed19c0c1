/*
 * Presents the hex view to assistive technology through Qt's text and value interfaces. Once the
 * factory is installed, Qt asks it for an interface by class name, and the object it returns holds
 * no state of its own: each query reads the widget, its document or its announcer afresh. The text
 * offsets therefore index the announcement, not the document's bytes; the caret's offset is
 * reported as the value.
 */
#include "view/ViewAccessible.h"

#include "doc/BynexDoc.h"
#include "platform/Text.h"
#include "view/BynexView.h"
#include "view/ViewAnnouncer.h"

namespace tavix {
ViewAccessible::ViewAccessible(CBynexView* view)
    : QAccessibleWidget(view, QAccessible::EditableText)
{
}

CBynexView* ViewAccessible::View() const
{
    return static_cast<CBynexView*>(widget());
}

QString ViewAccessible::Told() const
{
    return View()->Announcer().Text();
}

QString ViewAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name: return View()->GetDocument()->GetTitle();
    case QAccessible::Description: return Told();
    case QAccessible::Help: return Text(IDS_ACC_HEX_VIEW);
    case QAccessible::Value: return QString::number(View()->State().layout.caretOffset);
    default: return QAccessibleWidget::text(t);
    }
}

QAccessible::State ViewAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = View()->GetDocument()->readOnly;
    s.editable = !s.readOnly;
    return s;
}

void* ViewAccessible::interface_cast(QAccessible::InterfaceType t)
{
    // The caller gets a bare void*, so each cast must first adjust the pointer to the requested
    // base; returning plain this would point at the wrong subobject.
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (t == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

void ViewAccessible::selection(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

QString ViewAccessible::text(int startOffset, int endOffset) const
{
    const QString told = Told();
    if (startOffset < 0 || endOffset < startOffset)
        return {};
    // mid() cuts an end past the text: with 10 characters, 4 to 20 asks for 16 and yields the last
    // 6.
    return told.mid(startOffset, endOffset - startOffset);
}

int ViewAccessible::characterCount() const
{
    return static_cast<int>(Told().size());
}

QRect ViewAccessible::characterRect(int) const
{
    // Every character of the text stands for the caret's cell.
    const QRect caret = View()->CaretRect();
    return caret.isEmpty() ? QRect() : QRect(View()->mapToGlobal(caret.topLeft()), caret.size());
}

QString ViewAccessible::attributes(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

QVariant ViewAccessible::currentValue() const
{
    return QVariant::fromValue<qlonglong>(View()->State().layout.caretOffset);
}

QVariant ViewAccessible::maximumValue() const
{
    // The size itself is included, as the caret may stand just past the last byte: 16 bytes give 0
    // to 16.
    return QVariant::fromValue<qlonglong>(View()->DocSize());
}

QVariant ViewAccessible::minimumValue() const
{
    return QVariant::fromValue<qlonglong>(0);
}

QVariant ViewAccessible::minimumStepSize() const
{
    return QVariant::fromValue<qlonglong>(1);
}

namespace {
QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    // The name check is what makes the downcast valid; null leaves other widgets to Qt's remaining
    // factories.
    if (object && object->isWidgetType() && className == QLatin1String("CBynexView"))
        return new ViewAccessible(static_cast<CBynexView*>(object));
    return nullptr;
}
} // namespace

void InstallViewAccessible()
{
    // The static's initializer runs once, so repeated calls install a single factory.
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}
} // namespace tavix
