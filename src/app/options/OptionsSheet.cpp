/*
 * Runs the options dialog and applies its result. Load copies the settings into the sheet's own
 * values and fills the pages; each page writes back into that copy when it is left and again on
 * OK. Only after OK does RunOptionsSheet store the copy in the application's settings and refresh
 * the open documents, so Cancel changes nothing there.
 */
#include "app/options/OptionsSheet.h"

#include <QDialogButtonBox>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/BynexApp.h"
#include "app/options/ColorsPage.h"
#include "app/options/DispPage.h"
#include "app/options/GenPage.h"
#include "core/res/StringTable.h"
#include "doc/BynexDoc.h"
#include "platform/Modal.h"
#include "platform/Text.h"
#include "view/BynexView.h"

namespace tavix {
COptionsSheet::COptionsSheet(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(Text(IDS_OPTIONS_CAPTION));
    tabs = new QTabWidget;
    genPage = new CGenPage;
    dispPage = new CDispPage;
    colorsPage = new CColorsPage;
    tabs->addTab(genPage, Text(IDS_OPT_GENERAL));
    tabs->addTab(dispPage, Text(IDS_OPT_DISPLAY));
    tabs->addTab(colorsPage, Text(IDS_OPT_COLORS));
    tabs->setCurrentIndex(0);
    // Connected after the tabs are in: adding the first one moves the current index from -1 to 0,
    // and that signal would save pages not yet loaded.
    connect(tabs, &QTabWidget::currentChanged, this, &COptionsSheet::OnPageChanged);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &COptionsSheet::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &COptionsSheet::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(buttons);
}

void COptionsSheet::Load(const OptionsValues& v)
{
    values = v;
    genPage->LoadControls(values.gen);
    dispPage->LoadControls(values.disp);
    colorsPage->LoadControls(values.colors);
}

bool COptionsSheet::SavePage(int index)
{
    // The cases follow the order of the addTab calls; the colours have nothing to refuse.
    switch (index) {
    case 0: return genPage->SaveControls(values.gen);
    case 1: return dispPage->SaveControls(values.disp);
    case 2: colorsPage->SaveControls(values.colors); return true;
    }
    return true;
}

// The signal comes when the tab has already changed, so shownPage, not currentIndex(), names the
// page being left.
void COptionsSheet::OnPageChanged(int index)
{
    if (SavePage(shownPage)) {
        shownPage = index;
        return;
    }
    // The page left holds an unacceptable number: show it again, the focus
    // is already on the field.
    const QSignalBlocker block(tabs);
    // With signals on, this would call OnPageChanged again.
    tabs->setCurrentIndex(shownPage);
}

void COptionsSheet::accept()
{
    if (!SavePage(shownPage))
        return;
    for (int i = 0; i < tabs->count(); ++i) {
        if (i != shownPage && !SavePage(i)) {
            const QSignalBlocker block(tabs);
            tabs->setCurrentIndex(i);
            // Set by hand, because the blocked signal does not reach OnPageChanged.
            shownPage = i;
            return;
        }
    }
    QDialog::accept();
}

bool RunOptionsSheet(QWidget* parent, const std::vector<CBynexDoc*>& openDocuments)
{
    COptionsSheet sheet(parent);
    sheet.Load(LoadOptions(App().settings));
    if (RunModal(sheet) != QDialog::Accepted)
        return false;
    // A failed store is reported, yet the refresh below still runs and the result is true: it
    // tells that the sheet was accepted, not that everything was stored.
    if (!StoreOptions(sheet.Values(), App().settings))
        (void)AppMessage(IDS_OPT_PATH_NO_MEMORY, MsgButtons::Ok, MsgIcon::Error);
    // The settings take effect in every open window at once.
    for (CBynexDoc* document : openDocuments) {
        document->SetChangedColors({ App().settings.changedColor, App().settings.insertedColor });
        document->UpdateAllViews();
    }
    return true;
}
} // namespace tavix
