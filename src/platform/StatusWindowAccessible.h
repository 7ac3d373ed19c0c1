#pragma once

#include <QAccessibleWidget>
#include <QPointer>

#include <vector>

namespace tavix {
class StatusWindow;

// The status window as assistive technology sees it: a status bar whose
// children are its parts, each a static text named by the part's text
// (tabs read as spaces). The texts are read when asked for; the view tells
// the caret and the selection itself.
class StatusWindowAccessible : public QAccessibleWidget {
public:
    explicit StatusWindowAccessible(StatusWindow* window);
    ~StatusWindowAccessible() override;

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    StatusWindow* Window() const;
    // The parts' interfaces, made when first asked for.
    mutable std::vector<QAccessible::Id> parts;
};

// Lets assistive technology see every status window; once per program.
void InstallStatusWindowAccessible();
} // namespace tavix
