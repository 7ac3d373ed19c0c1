#pragma once

#include <QWidget>

namespace tavix {
// The help window: the reference of the commands and keys.
class CHelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit CHelpWindow(QWidget* owner);
};
} // namespace tavix
