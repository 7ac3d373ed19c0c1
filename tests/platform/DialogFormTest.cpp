/*
 * Builds a two-field form in a dialog that is never shown, then checks its title, the order of its
 * layout items, the label buddies, the Tab order and what the two buttons do.
 */
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "platform/DialogForm.h"

namespace tavix {
namespace {
// The widgets that Tab reaches, in order, from `first`.
QList<QWidget*> TabOrder(QWidget* first)
{
    QList<QWidget*> order;
    QWidget* w = first;
    // Qt keeps the focus chain as a ring, so the walk ends when it is back at its start. Testing
    // at the bottom lets the first widget be looked at too.
    do {
        if (w->focusPolicy() & Qt::TabFocus)
            order << w;
        w = w->nextInFocusChain();
    } while (w != first);
    return order;
}

TEST(DialogForm, FieldsUnderTheirLabelsThenOkAndCancel)
{
    QDialog dialog;
    DialogForm form(dialog, "Title");
    QLineEdit* first = form.AddField("&First:", "one");
    QLineEdit* second = form.AddField("Second:");
    form.AddButtons();
    EXPECT_EQ(dialog.windowTitle(), "Title");
    EXPECT_EQ(first->text(), "one");
    EXPECT_EQ(second->text(), "");

    QLayout* layout = dialog.layout();
    // Two labels, two fields and the button box, each field directly after its label.
    ASSERT_EQ(layout->count(), 5);
    auto* firstLabel = qobject_cast<QLabel*>(layout->itemAt(0)->widget());
    auto* secondLabel = qobject_cast<QLabel*>(layout->itemAt(2)->widget());
    ASSERT_TRUE(firstLabel && secondLabel);
    EXPECT_EQ(firstLabel->text(), "&First:");
    EXPECT_EQ(firstLabel->buddy(), first);
    EXPECT_EQ(layout->itemAt(1)->widget(), first);
    EXPECT_EQ(secondLabel->buddy(), second);
    EXPECT_EQ(layout->itemAt(3)->widget(), second);
    auto* buttons = qobject_cast<QDialogButtonBox*>(layout->itemAt(4)->widget());
    ASSERT_TRUE(buttons);

    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
    ASSERT_TRUE(ok && cancel);
    const QList<QWidget*> order = TabOrder(first);
    ASSERT_EQ(order.size(), 4);
    EXPECT_EQ(order[1], second);
    // Which button comes first depends on the platform's button layout, so either order is
    // accepted.
    EXPECT_TRUE((order[2] == ok && order[3] == cancel) || (order[2] == cancel && order[3] == ok));

    ok->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The dialog's result follows the latest click, so it can be reused for the second check.
    cancel->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}
} // namespace
} // namespace tavix
