/*
 * Runs a modal picker over the swatch table and leaves its answer in selectedIndex. DoModal places
 * and shows the popup; a swatch click or an accepted colour dialog sets the index before Accepted
 * is returned, and the caller looks the colour up by it. Arrow keys from the popup and from
 * "Other..." both pass through ArrowStep to MoveFocus.
 */
#include "app/options/ColorPopup.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

#include "app/options/ColorButton.h"
#include "app/options/SwatchButton.h"
#include "core/app/options/PopupPlacement.h"
#include "core/view/Announcement.h"
#include "platform/Modal.h"
#include "platform/QtColor.h"
#include "platform/Text.h"

using namespace tavix;

namespace {
// The right and bottom made here are exclusive, while QRect::right() is the last pixel inside:
// left 100 and width 64 give 164, not 163.
PixelRect ToPixelRect(const QRect& r)
{
    return { r.left(), r.top(), r.left() + r.width(), r.top() + r.height() };
}
} // namespace

CColorPopup::CColorPopup(CColorButton* ownerButton)
    : QDialog(nullptr, Qt::Popup)
    , ownerButton(ownerButton)
{
    // The press that closes the popup does not reach the window below.
    setAttribute(Qt::WA_NoMouseReplay);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(2);
    for (int i = 0; i < kSwatchCount; ++i) {
        swatches[i] = new CSwatchButton(i, this);
        connect(swatches[i], &CSwatchButton::clicked, this, [this, i] { OnSwatch(i); });
        // With four columns, swatch 6 goes to row 1, column 2; "Other..." below takes the row
        // after the last swatches, 20 / 4 = 5.
        grid->addWidget(swatches[i], i / kSwatchColumns, i % kSwatchColumns);
    }
    otherButton = new QPushButton(Text(IDS_OPT_OTHER_COLOR), this);
    connect(otherButton, &QPushButton::clicked, this, &CColorPopup::OnOther);
    otherButton->installEventFilter(this);
    grid->addWidget(otherButton, kSwatchCount / kSwatchColumns, 0, 1, kSwatchColumns);
    // Comes after all the buttons are in the grid, since the hint counts them. PlaceBelowOwner
    // reads this size before the popup is first shown.
    setFixedSize(sizeHint());
}

int CColorPopup::DoModal()
{
    for (;;) {
        PlaceBelowOwner();
        const int result = RunModal(*this);
        // kOtherResult is 2, apart from Rejected (0) and Accepted (1), so those two go straight to
        // the caller.
        if (result != kOtherResult)
            return result;
        QColorDialog dialog(QColor(0, 0, 0));
        if (RunModal(dialog) == QDialog::Accepted) {
            selectedIndex = ChooseCustomColor(Swatches(), ToColorRef(dialog.selectedColor()));
            return QDialog::Accepted;
        }
    }
}

void CColorPopup::PlaceBelowOwner()
{
    const QRect button(ownerButton->mapToGlobal(QPoint(0, 0)), ownerButton->size());
    const QScreen* screen = ownerButton->screen();
    const PixelRect screenRect
        = screen ? ToPixelRect(screen->geometry()) : PixelRect{ 0, 0, 0x7FFFFFFF, 0x7FFFFFFF };
    const PixelPoint p = PlacePopup(ToPixelRect(button), width(), height(), screenRect);
    move(p.x, p.y);
}

void CColorPopup::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A custom colour may have replaced a swatch since the last opening.
    for (int i = 0; i < kSwatchCount; ++i)
        swatches[i]->setAccessibleName(QString::fromStdString(ColorName(Swatches().swatchColors[i])));
    // Without a chosen swatch the popup keeps the focus itself, so that
    // Enter ends it without choosing one.
    if (selectedIndex != -1)
        swatches[selectedIndex]->setFocus(Qt::PopupFocusReason);
    else
        setFocus(Qt::PopupFocusReason);
}

void CColorPopup::keyPressEvent(QKeyEvent* event)
{
    // Handled ahead of QDialog, which would press its default button on Enter. selectedIndex stays
    // as it is, so it may still be -1 when the popup is accepted.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    if (const std::optional<GridStep> step = ArrowStep(event->key())) {
        MoveFocus(*step);
        return;
    }
    QDialog::keyPressEvent(event);
}

bool CColorPopup::eventFilter(QObject* watched, QEvent* event)
{
    // The arrows go through the grid from "Other..." too.
    if (watched == otherButton && event->type() == QEvent::KeyPress)
        if (const std::optional<GridStep> step = ArrowStep(static_cast<QKeyEvent*>(event)->key())) {
            MoveFocus(*step);
            // Keeps the key from the button, which would otherwise act on the arrow itself.
            return true;
        }
    return QDialog::eventFilter(watched, event);
}

std::optional<GridStep> CColorPopup::ArrowStep(int key)
{
    switch (key) {
    case Qt::Key_Left: return GridStep::Left;
    case Qt::Key_Right: return GridStep::Right;
    case Qt::Key_Up: return GridStep::Up;
    case Qt::Key_Down: return GridStep::Down;
    default: return std::nullopt;
    }
}

void CColorPopup::MoveFocus(GridStep step)
{
    // Positions 0 to kSwatchCount - 1 are the swatches and kSwatchCount is "Other...", both going
    // into SwatchGridStep and coming out of it.
    int at = -1;
    for (int i = 0; i < kSwatchCount; ++i)
        if (swatches[i]->hasFocus())
            at = i;
    if (otherButton->hasFocus())
        at = kSwatchCount;
    // From the popup itself an arrow starts at the first swatch.
    const int to = at < 0 ? 0 : SwatchGridStep(at, step);
    QWidget* target = to == kSwatchCount ? static_cast<QWidget*>(otherButton) : swatches[to];
    target->setFocus(Qt::TabFocusReason);
}

void CColorPopup::mousePressEvent(QMouseEvent* event)
{
    // A Qt::Popup window also receives presses made outside it, with positions beyond its own
    // rectangle.
    if (!rect().contains(event->position().toPoint())) {
        reject();
        return;
    }
    QDialog::mousePressEvent(event);
}

void CColorPopup::OnSwatch(int index)
{
    selectedIndex = index;
    MoveToFront(Swatches(), index);
    accept();
}

void CColorPopup::OnOther()
{
    done(kOtherResult);
}
