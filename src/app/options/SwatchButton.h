#pragma once

#include <QAbstractButton>

namespace tavix {
// One swatch of the colour popup, filled with its entry of the shared swatch
// table and framed by dots while it has the focus.
class CSwatchButton : public QAbstractButton {
    Q_OBJECT
public:
    CSwatchButton(int index, QWidget* parent);

    QSize sizeHint() const override { return QSize(16, 16); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int index;
};
} // namespace tavix
