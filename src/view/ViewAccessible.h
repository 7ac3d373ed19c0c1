#pragma once

#include <QAccessibleWidget>

class CBynexView;

namespace tavix {
// The hex view as assistive technology sees it: an editable text named
// after its document, whose description and text are what the view told
// last (the caret and its byte, the selection, a mode) and whose value is
// the caret's offset. Nothing here reads more than a byte of the data.
class ViewAccessible : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleValueInterface {
public:
    explicit ViewAccessible(CBynexView* view);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    // The text interface, over the text told last.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override { }
    void removeSelection(int) override { }
    void setSelection(int, int, int) override { }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override { }
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint&) const override { return 0; }
    void scrollToSubstring(int, int) override { }
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // The value interface: the caret's offset, 0 to the document's size.
    QVariant currentValue() const override;
    void setCurrentValue(const QVariant&) override { }
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    CBynexView* View() const;
    QString Told() const;
};

// Lets assistive technology see every hex view; once per program.
void InstallViewAccessible();
} // namespace tavix
