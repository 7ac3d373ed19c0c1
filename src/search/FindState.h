#pragma once

#include <QPointer>
#include <QString>

#include <cstdint>

class QWidget;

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
    bool firstSearch = true;
    std::int64_t searchStartPos = 0;
};
