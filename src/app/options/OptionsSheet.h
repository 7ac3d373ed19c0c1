#pragma once

#include <QDialog>

#include <vector>

#include "core/app/options/OptionsValues.h"

class CBynexDoc;
class CColorsPage;
class CDispPage;
class CGenPage;
class QTabWidget;

namespace tavix {
// The Options sheet: General, Display and Colors pages over copies of the
// settings. A page with an unacceptable number cannot be left, and OK is
// refused until every page's numbers are acceptable.
class COptionsSheet : public QDialog {
    Q_OBJECT
public:
    explicit COptionsSheet(QWidget* parent = nullptr);

    void Load(const OptionsValues& values);
    const OptionsValues& Values() const { return values; }

    QTabWidget* Tabs() const { return tabs; }

    void accept() override;

private:
    // Reads page `index` into `values`; false when it refused a number.
    bool SavePage(int index);
    void OnPageChanged(int index);

    OptionsValues values;
    QTabWidget* tabs;
    CGenPage* genPage;
    CDispPage* dispPage;
    CColorsPage* colorsPage;
    int shownPage = 0;
};

// The Options command: runs the sheet over the application's settings and,
// on OK, stores them and lays out every view of the given documents anew.
// Returns true on OK.
bool RunOptionsSheet(QWidget* parent, const std::vector<CBynexDoc*>& openDocuments);
} // namespace tavix
