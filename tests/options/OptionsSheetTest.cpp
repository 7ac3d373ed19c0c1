/*
 * Drives the options sheet through its widgets and checks what reaches the settings record. A test
 * queues an answer on the responder, which edits the fields by object name and presses OK or
 * Cancel, and then runs the sheet; its return value tells whether the changes were stored. Number
 * fields are checked both on OK and on leaving their page, and a refusal keeps the sheet open, so
 * an answer can go on with the same dialog. The last test passes open documents to the sheet and
 * checks that their views follow the new settings.
 */
#include "app/options/OptionsSheet.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "DocBytes.h"
#include "ScriptedResponder.h"
#include "SettingsFixture.h"
#include "ViewTestAccess.h"
#include "app/BynexApp.h"
#include "app/ViewCommands.h"
#include "app/options/ColorButton.h"
#include "core/res/CommandIds.h"
#include "doc/BynexDoc.h"
#include "platform/StatusWindow.h"
#include "view/BynexView.h"

namespace tavix {
namespace {
// Looks children up as QObjects, so it finds button groups as well as widgets. A fatal assertion
// cannot be used in a function that returns a value, so a missing child is reported by name and
// null is returned.
template <class T> T* Find(QDialog& d, const char* name)
{
    T* child = d.findChild<T*>(QString::fromLatin1(name));
    EXPECT_TRUE(child) << name;
    return child;
}

QTabWidget& Tabs(QDialog& d)
{
    return *static_cast<COptionsSheet&>(d).Tabs();
}

// click() does its work before it returns, so the result can be read at once. When a field is
// refused the sheet stays open and the result is not Accepted.
int PressOk(QDialog& d)
{
    d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    return d.result();
}

int PressCancel(QDialog& d)
{
    d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    return d.result();
}

class OptionsSheetTest : public SettingsFixture {
protected:
    ScriptedResponder responder;
};

TEST_F(OptionsSheetTest, OpensOnTheSettings)
{
    // No choice matches 5, so the sheet shows ANSI, and OK then writes the ANSI value back in
    // place of the 5.
    settings.charSetFont = 5;
    settings.showUnsigned = 1;
    settings.bytesPerLine = 24;
    responder.AnswerDialog([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Options");
        QTabWidget& tabs = Tabs(d);
        EXPECT_EQ(tabs.count(), 3);
        // The other tests select pages by these indexes.
        EXPECT_EQ(tabs.tabText(0), "General");
        EXPECT_EQ(tabs.tabText(1), "Display");
        EXPECT_EQ(tabs.tabText(2), "Colors");
        EXPECT_EQ(tabs.currentIndex(), 0);
        EXPECT_EQ(Find<QLineEdit>(d, "lineBytes")->text(), "24");
        EXPECT_EQ(Find<QLineEdit>(d, "browserPath")->text(), "");
        EXPECT_EQ(Find<QButtonGroup>(d, "charSetChoice")->checkedButton()->text(), "&ANSI");
        EXPECT_EQ(Find<QButtonGroup>(d, "signChoice")->checkedButton()->text(), "&Unsigned");
        Find<QLineEdit>(d, "browserPath")->setText("/usr/bin/browser");
        return PressOk(d);
    });
    EXPECT_TRUE(RunOptionsSheet(nullptr, {}));
    EXPECT_EQ(settings.charSetFont, kCharSetAnsi); // 5 is not OEM
    EXPECT_EQ(settings.showUnsigned, 1);
    EXPECT_EQ(settings.bytesPerLine, 24);
}

TEST_F(OptionsSheetTest, TheApplicationsCommandWorksWithoutADocument)
{
    // With no document open there is no view to take the command, so the application has to handle
    // it itself.
    ASSERT_TRUE(App().DocTemplate().Documents().empty());
    responder.AnswerDialog([](QDialog& d) {
        Find<QLineEdit>(d, "offsetDigits")->setText("4");
        return PressOk(d);
    });
    EXPECT_TRUE(App().OnCmdMsg(ID_VIEW_OPTIONS));
    // The list holds one title, so the command opened the sheet once and nothing else.
    EXPECT_EQ(responder.dialogTitles, QStringList{ "Options" });
    EXPECT_EQ(settings.offsetLength, 4);
}

TEST_F(OptionsSheetTest, OkStoresEveryPage)
{
    responder.AnswerDialog([](QDialog& d) {
        Find<QLineEdit>(d, "lineBytes")->setText("32");
        Find<QLineEdit>(d, "offsetDigits")->setText("8");
        Find<QLineEdit>(d, "editorPath")->setText("/usr/bin/vi");
        // These two are toggled, not set, so the expected values depend on the defaults: read-only
        // starts off and ends as 1, automatic adjustment starts on and ends as 0.
        Find<QAbstractButton>(d, "readOnlyOnOpen")->click();
        Find<QAbstractButton>(d, "autoAdjust")->click();
        // Changing the page also runs the checks of the page being left, so the values typed above
        // must be in range.
        Tabs(d).setCurrentIndex(1);
        // The button ids are the values stored: 1 is OEM here, 1 the other byte order, and 0
        // signed.
        Find<QButtonGroup>(d, "charSetChoice")->button(1)->click();
        Find<QButtonGroup>(d, "byteOrderChoice")->button(1)->click();
        Find<QButtonGroup>(d, "signChoice")->button(0)->click();
        Find<QLineEdit>(d, "fontPoints")->setText("14");
        Tabs(d).setCurrentIndex(2);
        Find<CColorButton>(d, "textButton")->SetColor(0x112233);
        return PressOk(d);
    });
    EXPECT_TRUE(RunOptionsSheet(nullptr, {}));
    EXPECT_EQ(settings.bytesPerLine, 32);
    EXPECT_EQ(settings.offsetLength, 8);
    EXPECT_STREQ(settings.textEditorPath.Text(), "/usr/bin/vi");
    EXPECT_EQ(settings.openReadOnly, 1);
    EXPECT_EQ(settings.autoBytesPerLine, 0);
    EXPECT_EQ(settings.charSetFont, kCharSetOem);
    EXPECT_EQ(settings.binaryMode, 1);
    EXPECT_EQ(settings.showUnsigned, 0);
    EXPECT_EQ(settings.fontSize, 14);
    EXPECT_EQ(settings.textColor, 0x112233u);
}

TEST_F(OptionsSheetTest, CancelChangesNothing)
{
    // Edits all three pages, so that a value stored on a page change and not on OK would show up
    // below.
    responder.AnswerDialog([](QDialog& d) {
        Find<QLineEdit>(d, "lineBytes")->setText("32");
        Tabs(d).setCurrentIndex(1);
        Find<QLineEdit>(d, "fontPoints")->setText("14");
        Find<QButtonGroup>(d, "signChoice")->button(0)->click();
        Tabs(d).setCurrentIndex(2);
        Find<CColorButton>(d, "backButton")->SetColor(0x112233);
        return PressCancel(d);
    });
    EXPECT_FALSE(RunOptionsSheet(nullptr, {}));
    EXPECT_EQ(settings.bytesPerLine, 16);
    EXPECT_EQ(settings.fontSize, 10);
    EXPECT_EQ(settings.showUnsigned, 1);
    EXPECT_EQ(settings.backColor, 0xFFFFFFu);
}

TEST_F(OptionsSheetTest, RefusesNumbersOutOfRange)
{
    struct Case {
        int page;
        const char* field;
        const char* text;
        const char* message;
    };
    // Under automatic adjustment the field is disabled and not checked, so the lineBytes cases
    // would raise no message.
    settings.autoBytesPerLine = kFixedBytesPerLine; // the bytes per line are the user's choice
    // Covers both sides of the range and text that is no number. 0 and 101 miss 1 to 100 and get
    // the message with the limits, while "12x" and an empty field get the plain one.
    for (Case c : { Case{ 0, "lineBytes", "0", "Please enter an integer between 1 and 100." },
             Case{ 0, "lineBytes", "101", "Please enter an integer between 1 and 100." },
             Case{ 0, "lineBytes", "12x", "Please enter an integer." },
             Case{ 0, "offsetDigits", "10", "Please enter an integer between 1 and 9." },
             Case{ 1, "fontPoints", "3", "Please enter an integer between 4 and 100." },
             Case{ 1, "fontPoints", "", "Please enter an integer." } }) {
        // Messages add up across sheets, and the count below is per case.
        responder.messages.clear();
        responder.AnswerDialog([c](QDialog& d) {
            // Going to page 1 leaves page 0, which passes its checks because it still holds the
            // stored values.
            Tabs(d).setCurrentIndex(c.page);
            QLineEdit* field = Find<QLineEdit>(d, c.field);
            field->setText(c.text);
            EXPECT_NE(PressOk(d), QDialog::Accepted);
            // After the refusal the faulty field has the focus, ready to be corrected.
            EXPECT_EQ(d.focusWidget(), field);
            EXPECT_EQ(Tabs(d).currentIndex(), c.page);
            // Nor can the page be left.
            Tabs(d).setCurrentIndex(2);
            EXPECT_EQ(Tabs(d).currentIndex(), c.page);
            // Cancel skips the checks; otherwise there would be a third message.
            return PressCancel(d);
        });
        EXPECT_FALSE(RunOptionsSheet(nullptr, {}));
        // One message comes from OK and one from the attempt to change the page. The assertion is
        // fatal because the lines below index both.
        ASSERT_EQ(responder.messages.size(), 2u) << c.field << " " << c.text;
        EXPECT_EQ(responder.messages[0].text, c.message);
        EXPECT_EQ(responder.messages[1].text, c.message);
        EXPECT_EQ(responder.messages[0].caption, "Kelvor Software Hex Editor");
    }
    EXPECT_EQ(settings.bytesPerLine, 16);
    EXPECT_EQ(settings.offsetLength, 6);
    EXPECT_EQ(settings.fontSize, 10);
}

TEST_F(OptionsSheetTest, AutomaticBytesPerLineLeavesTheFieldUnchecked)
{
    // A wide window computes more bytes per line than the field takes.
    settings.autoBytesPerLine = kAutomaticBytesPerLine;
    // 150 is above the limit of 100, so any check of the field would raise a message.
    settings.bytesPerLine = 150;
    responder.AnswerDialog([](QDialog& d) {
        QLineEdit* field = Find<QLineEdit>(d, "lineBytes");
        EXPECT_EQ(field->text(), "150");
        EXPECT_FALSE(field->isEnabled());
        // Leaving the page and then pressing OK are the two moments when a field is checked; both
        // must let the 150 pass.
        Tabs(d).setCurrentIndex(1);
        EXPECT_EQ(Tabs(d).currentIndex(), 1);
        Tabs(d).setCurrentIndex(0);
        return PressOk(d);
    });
    EXPECT_TRUE(RunOptionsSheet(nullptr, {}));
    EXPECT_TRUE(responder.messages.empty());
    EXPECT_EQ(settings.bytesPerLine, 150);
    EXPECT_EQ(settings.autoBytesPerLine, 1);

    // Unticked, the field is the user's choice and is checked again.
    responder.AnswerDialog([](QDialog& d) {
        Find<QAbstractButton>(d, "autoAdjust")->click();
        QLineEdit* field = Find<QLineEdit>(d, "lineBytes");
        EXPECT_TRUE(field->isEnabled());
        // The 150 is still in the field and is now refused, which gives the single message counted
        // below. The sheet stays open, so 40 can be entered and OK pressed again.
        EXPECT_NE(PressOk(d), QDialog::Accepted);
        field->setText("40");
        return PressOk(d);
    });
    EXPECT_TRUE(RunOptionsSheet(nullptr, {}));
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(responder.messages[0].text, "Please enter an integer between 1 and 100.");
    EXPECT_EQ(settings.bytesPerLine, 40);
    EXPECT_EQ(settings.autoBytesPerLine, 0);
}

TEST_F(OptionsSheetTest, ResetToDefaults)
{
    settings.textColor = 0x111111;
    settings.backColor = 0x222222;
    settings.separatorColor = 0x333333;
    settings.selTextColor = 0x444444;
    settings.selBackColor = 0x555555;
    settings.bookmarkColor = 0x666666;
    // Cancel has to come first: it keeps the custom colours, so the second pass starts from them
    // too. After OK they would be gone.
    for (bool ok : { false, true }) {
        responder.AnswerDialog([ok](QDialog& d) {
            Tabs(d).setCurrentIndex(2);
            Find<QPushButton>(d, "resetButton")->click();
            // The buttons show the defaults at once, before OK or Cancel decides whether they are
            // stored.
            EXPECT_EQ(Find<CColorButton>(d, "backButton")->Color(), 0xFFFFFFu);
            return ok ? PressOk(d) : PressCancel(d);
        });
        EXPECT_EQ(RunOptionsSheet(nullptr, {}), ok);
        // A fresh record holds the default colours; after Cancel the custom ones are put back over
        // them.
        const SettingsRecord expected = [ok] {
            SettingsRecord s;
            if (!ok) {
                s.textColor = 0x111111;
                s.backColor = 0x222222;
                s.separatorColor = 0x333333;
                s.selTextColor = 0x444444;
                s.selBackColor = 0x555555;
                s.bookmarkColor = 0x666666;
            }
            return s;
        }();
        EXPECT_EQ(settings.textColor, expected.textColor) << ok;
        EXPECT_EQ(settings.backColor, expected.backColor) << ok;
        EXPECT_EQ(settings.separatorColor, expected.separatorColor) << ok;
        EXPECT_EQ(settings.selTextColor, expected.selTextColor) << ok;
        EXPECT_EQ(settings.selBackColor, expected.selBackColor) << ok;
        EXPECT_EQ(settings.bookmarkColor, expected.bookmarkColor) << ok;
    }
}
TEST_F(OptionsSheetTest, OkLaysOutEveryOpenViewAtOnce)
{
    // Two views share the first document and one shows the second, so the test covers several
    // views of a document as well as several documents. The documents are declared first so that
    // they outlive their views.
    CBynexDoc first, second;
    for (CBynexDoc* doc : { &first, &second })
        ASSERT_TRUE(SetDocBytes(*doc, std::vector<std::uint8_t>(4, 0xFF)));
    CBynexView a(&first, settings, ViewCommandMaps()), b(&first, settings, ViewCommandMaps()),
        c(&second, settings, ViewCommandMaps());
    CBynexView* views[] = { &a, &b, &c };
    for (CBynexView* view : views) {
        view->resize(600, 400);
        // Brings the status bar up to date before the sheet runs. A byte of 0xFF reads as 255
        // unsigned and as -1 signed, which makes the later switch visible.
        view->GetDocument()->UpdateAllViews();
        EXPECT_TRUE(ViewTestAccess::StatusBar(*view).PartText(0).contains("Unsigned: B:255"));
    }
    // Copied before the sheet runs, since the larger font changes the layout. One view serves as
    // the measure for all three because they share the same settings.
    const int charWidth = a.State().layout.charWidth;
    const int lineHeight = a.State().layout.lineHeight;

    responder.AnswerDialog([](QDialog& d) {
        Tabs(d).setCurrentIndex(1);
        Find<QLineEdit>(d, "fontPoints")->setText("20");
        Find<QButtonGroup>(d, "signChoice")->button(0)->click();
        return PressOk(d);
    });
    EXPECT_TRUE(RunOptionsSheet(nullptr, { &first, &second }));
    EXPECT_EQ(settings.fontSize, 20);
    // No update is requested here after the sheet closes, so the new layout and status text must
    // come from the sheet's own OK handling.
    for (CBynexView* view : views) {
        EXPECT_GT(view->State().layout.charWidth, charWidth);
        EXPECT_GT(view->State().layout.lineHeight, lineHeight);
        EXPECT_TRUE(ViewTestAccess::StatusBar(*view).PartText(0).contains("Signed: B:-1"))
            << ViewTestAccess::StatusBar(*view).PartText(0).toStdString();
    }
}
} // namespace
} // namespace tavix
