#pragma once

#include <QColor>
#include <QPushButton>

#include "app/options/ColorPopup.h"
#include "core/app/SettingsRecord.h"

class QPainter;

namespace tavix {
// What the button's drawing needs to know: the item rectangle (right and
// bottom exclusive) and its state.
struct ColorButtonItem {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool selected = false; // pressed
    bool disabled = false;
    bool focus = false;
};
} // namespace tavix

// A push button showing a colour swatch and a drop-down arrow; a click opens
// the colour popup, and the colour chosen there stays in `color`. It sends
// no notification of its own.
class CColorButton : public QPushButton {
    Q_OBJECT
public:
    explicit CColorButton(QWidget* parent = nullptr);

    void SetColor(tavix::ColorRef c);
    // The label that names the button for assistive technology, which hears
    // it with the colour's name: "Text Color: Black".
    void SetLabel(const QString& label);
    tavix::ColorRef Color() const { return color; }
    CColorPopup& Popup() { return popup; }

    void DrawItem(QPainter& dc, const tavix::ColorButtonItem& item) const;
    void OnClicked();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void UpdateAccessibleName();

    tavix::ColorRef color = 0xFFFFFF;
    QString label;
    QColor faceColor; // the button face, taken when the button is made
    CColorPopup popup;
};
