#pragma once

#include <QDialog>

#include <array>
#include <optional>

#include "core/app/options/SwatchTable.h"

class CColorButton;
class QPushButton;

namespace tavix {
class CSwatchButton;
} // namespace tavix

// The borderless picker a colour button opens: twenty swatches in four
// columns and five rows, and "Other..." for the colour dialog. A swatch
// click ends it with OK; a press outside it or Escape with Cancel. The
// arrow keys walk the swatches, Enter takes the one with the focus.
class CColorPopup : public QDialog {
    Q_OBJECT
public:
    explicit CColorPopup(CColorButton* ownerButton);

    // Runs the popup below its button until a colour is chosen (Accepted)
    // or it is dismissed (Rejected).
    int DoModal();

    void OnSwatch(int index);
    void OnOther();

    tavix::CSwatchButton* Swatch(int index) const { return swatches[index]; }
    QPushButton* OtherButton() const { return otherButton; }

    CColorButton* ownerButton;
    int selectedIndex = -1; // the swatch chosen last, -1 for none

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The popup's result when "Other..." was pressed: it closes while the
    // colour dialog runs and opens again if that is cancelled.
    static constexpr int kOtherResult = 2;

    void PlaceBelowOwner();
    // Arrow keys move the focus through the swatches and "Other...".
    static std::optional<tavix::GridStep> ArrowStep(int key);
    void MoveFocus(tavix::GridStep step);

    std::array<tavix::CSwatchButton*, tavix::kSwatchCount> swatches{};
    QPushButton* otherButton = nullptr;
};
