#pragma once

#include <QPointer>
#include <QString>

#include "core/search/PatternParse.h"

class QWidget;

namespace tavix {
// How a search step ended.
enum class FindResult { Found, NotFound, Cancelled };

// A view's find and replace state; it lives as long as the view.
struct FindState {
    QPointer<QWidget> findDialog; // the open find/replace dialog, or none
    bool findDialogFindOnly = true;
    QString findText;
    QString replaceText;
    bool findMatchCase = false;
    bool findDown = true;
    bool findWholeWord = false;
    FindMode findMode = FindMode::Text; // what findText and replaceText hold
    NumberWidth findWidth = NumberWidth::Bits32; // for FindMode::Number
};
} // namespace tavix
