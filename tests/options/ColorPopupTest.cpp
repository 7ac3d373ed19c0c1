/*
 * Checks the colour popup that a colour button opens: where it appears, which swatch has the
 * focus, and what colour the button holds after it closes. Each test queues its dialog answers on
 * the responder first and then clicks the button, which opens the popup and uses the answers up in
 * order. The swatch table is shared state that outlives a popup, so the fixture puts the defaults
 * back around each test. Colours carry red in the lowest byte, so 0x0000FF is red and 0xFF0000 is
 * blue.
 */
#include "app/options/ColorPopup.h"

#include <QApplication>
#include <QColorDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "ScriptedResponder.h"
#include "app/options/ColorButton.h"
#include "app/options/SwatchButton.h"

namespace tavix {
namespace {
class ColorPopupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A rank left over from an earlier test would change which swatch gets the focus on
        // opening.
        Swatches() = SwatchTable{};
        window.resize(200, 100);
        button->move(20, 20);
        button->resize(64, 23);
        window.show();
    }
    void TearDown() override { Swatches() = SwatchTable{}; }

    // Answers the popup: shows it, checks where it opened and where the focus
    // is, then does `act` and returns the popup's result.
    void AnswerPopup(std::function<void(CColorPopup&)> act, int focusedSwatch = -1)
    {
        // The answer runs in place of the popup's own modal loop, so it must show the popup itself
        // before position and focus can be checked.
        responder.AnswerDialog([this, act, focusedSwatch](QDialog& d) {
            auto& popup = static_cast<CColorPopup&>(d);
            EXPECT_EQ(popup.pos(), button->mapToGlobal(QPoint(0, button->height())));
            popup.show();
            // The default of -1 skips this check, for tests that look at the focus themselves or
            // do not depend on it.
            if (focusedSwatch >= 0) {
                EXPECT_EQ(popup.focusWidget(), popup.Swatch(focusedSwatch));
            }
            act(popup);
            // If `act` leaves the popup open, that counts as a cancel.
            return popup.isVisible() ? QDialog::Rejected : popup.result();
        });
    }

    void AnswerColorDialog(ColorRef c, bool ok)
    {
        responder.AnswerDialog([c, ok](QDialog& d) {
            auto& dialog = static_cast<QColorDialog&>(d);
            // The colour dialog opens on black even when the button holds another colour, as in
            // the last test, where it holds 0x123456.
            EXPECT_EQ(dialog.currentColor(), QColor(0, 0, 0));
            // 0x123456 becomes red 0x56, green 0x34 and blue 0x12. The blue shift has no mask, so
            // the top byte of `c` must be zero.
            dialog.setCurrentColor(QColor(c & 0xFF, (c >> 8) & 0xFF, c >> 16));
            ok ? dialog.accept() : dialog.reject();
            return dialog.result();
        });
    }

    ScriptedResponder responder;
    QWidget window;
    // The window is the parent and deletes the button, so it has to be declared before it.
    CColorButton* button = new CColorButton(&window);
};

TEST_F(ColorPopupTest, OpensOnTheButtonColourAndTakesTheSwatchClicked)
{
    button->SetColor(0xC0C0C0);
    // 0xC0C0C0 is swatch 7, so the focus starts there; the click then takes swatch 13, which is
    // red.
    AnswerPopup([](CColorPopup& p) { QTest::mouseClick(p.Swatch(13), Qt::LeftButton); }, 7);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(button->Color(), 0x0000FFu);
    // Rank 1 marks the swatch chosen last.
    EXPECT_EQ(Swatches().swatchRanks[13], 1);
    EXPECT_EQ(button->Popup().selectedIndex, 13);

    // The next opening focuses the swatch chosen last, whatever the colour.
    button->SetColor(0x123456);
    AnswerPopup([](CColorPopup& p) { QTest::keyClick(&p, Qt::Key_Escape); }, 13);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(button->Color(), 0x123456u);
}

TEST_F(ColorPopupTest, PressOutsideOrEscapeCancels)
{
    button->SetColor(0x00FF00);
    // The point lies to the left of the popup and below it, so the press reaches the popup but
    // falls outside its area.
    AnswerPopup(
        [](CColorPopup& p) { QTest::mouseClick(&p, Qt::LeftButton, {}, QPoint(-10, p.height() + 10)); });
    AnswerPopup([](CColorPopup& p) {
        p.Swatch(2)->setFocus();
        QTest::keyClick(p.Swatch(2), Qt::Key_Escape);
    });
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(button->Color(), 0x00FF00u);
    // Neither cancel may count as a choice, even though swatch 2 had the focus when Escape came.
    EXPECT_EQ(Swatches().swatchRanks, SwatchTable{}.swatchRanks);
}

TEST_F(ColorPopupTest, RunsItsOwnModalLoop)
{
    button->SetColor(0x000000);
    // A swatch click ends the loop with OK; a press on the window below with Cancel.
    responder.AnswerDialog([](QDialog& d) {
        auto& popup = static_cast<CColorPopup&>(d);
        // The zero timer is set before exec() blocks and fires once the popup's loop is running.
        QTimer::singleShot(0, &popup, [&popup] { QTest::mouseClick(popup.Swatch(16), Qt::LeftButton); });
        return popup.exec();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(button->Color(), 0xFF0000u);
    responder.AnswerDialog([this](QDialog& d) {
        // The click goes to the window handle, not to a widget, so Qt routes it as it would a real
        // press. The point (190, 5) is inside the 200 by 100 window but clear of the button, which
        // would otherwise be the target.
        QTimer::singleShot(
            0, &d, [this] { QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(190, 5)); });
        return d.exec();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(button->Color(), 0xFF0000u);
    EXPECT_FALSE(button->Popup().isVisible());
}

TEST_F(ColorPopupTest, EnterChoosesTheFocusedSwatchOrNone)
{
    // The colour is none of the swatches: the popup keeps the focus, and
    // Enter ends it with OK but no choice.
    button->SetColor(0x123456);
    AnswerPopup([](CColorPopup& p) {
        EXPECT_EQ(p.focusWidget(), &p);
        QTest::keyClick(&p, Qt::Key_Return);
    });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(button->Color(), 0x123456u);
    EXPECT_EQ(button->Popup().selectedIndex, -1);

    AnswerPopup([](CColorPopup& p) {
        p.Swatch(4)->setFocus();
        QTest::keyClick(p.Swatch(4), Qt::Key_Return);
    });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(button->Color(), 0x800000u);
}

TEST_F(ColorPopupTest, ArrowsWalkTheNamedSwatchesFromTheKeyboard)
{
    button->SetColor(0x0000FF);
    EXPECT_EQ(button->accessibleName(), "Red");
    button->SetLabel(QStringLiteral("&Text Color:"));
    // The ampersand that marks the shortcut letter must not show up in the spoken name.
    EXPECT_EQ(button->accessibleName(), "Text Color: Red");
    AnswerPopup(
        [](CColorPopup& p) {
            EXPECT_EQ(p.Swatch(0)->accessibleName(), "Black");
            EXPECT_EQ(p.Swatch(13)->accessibleName(), "Red");
            const auto focusAfter = [&p](Qt::Key key) {
                QTest::keyClick(QApplication::focusWidget(), key);
                return QApplication::focusWidget();
            };
            // The swatches stand in rows of four with the other-colour button after the last one:
            // Down goes from 14 to 18, and from 18, in the last row, to the button. Left and Right
            // step through the order across row ends, as from 12 to 11. Up from the button lands
            // on 16, the first swatch of the last row.
            EXPECT_EQ(focusAfter(Qt::Key_Right), p.Swatch(14));
            EXPECT_EQ(focusAfter(Qt::Key_Down), p.Swatch(18));
            EXPECT_EQ(focusAfter(Qt::Key_Down), p.OtherButton());
            EXPECT_EQ(focusAfter(Qt::Key_Left), p.Swatch(19));
            EXPECT_EQ(focusAfter(Qt::Key_Right), p.OtherButton());
            EXPECT_EQ(focusAfter(Qt::Key_Up), p.Swatch(16));
            EXPECT_EQ(focusAfter(Qt::Key_Up), p.Swatch(12));
            EXPECT_EQ(focusAfter(Qt::Key_Left), p.Swatch(11));
            QTest::keyClick(p.Swatch(11), Qt::Key_Return);
        },
        13);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(button->Color(), 0xA4A0A0u);
    EXPECT_EQ(button->accessibleName(), "Text Color: Medium grey");
}

TEST_F(ColorPopupTest, OtherColourTakesTheLeastRecentPlace)
{
    // A single click on the button uses up the next four answers: popup, colour dialog cancelled,
    // popup again, colour dialog accepted.
    button->SetColor(0x000000);
    // Cancelling the colour dialog brings the popup back.
    AnswerPopup([](CColorPopup& p) { QTest::mouseClick(p.OtherButton(), Qt::LeftButton); });
    AnswerColorDialog(0x123456, false);
    AnswerPopup([](CColorPopup& p) { QTest::mouseClick(p.OtherButton(), Qt::LeftButton); });
    AnswerColorDialog(0x123456, true);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(button->Color(), 0x123456u);
    // With the default ranks, place 10 is the one given up; the new colour also becomes the latest
    // choice, so the next popup opens with the focus on it.
    EXPECT_EQ(Swatches().swatchColors[10], 0x123456u);
    EXPECT_EQ(Swatches().swatchRanks[10], 1);

    // A custom colour equal to a swatch replaces nothing.
    AnswerPopup([](CColorPopup& p) { QTest::mouseClick(p.OtherButton(), Qt::LeftButton); }, 10);
    // 0xFFFF00 is already swatch 18, so the button takes the colour while the table keeps its
    // colours.
    AnswerColorDialog(0xFFFF00, true);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(button->Color(), 0xFFFF00u);
    EXPECT_EQ(Swatches().swatchColors[18], 0xFFFF00u);
    EXPECT_EQ(Swatches().swatchColors[9], SwatchTable{}.swatchColors[9]);
}
} // namespace
} // namespace tavix
