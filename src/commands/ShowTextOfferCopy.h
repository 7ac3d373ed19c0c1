#pragma once

#include <QString>

#include "platform/Modal.h"

class QWidget;

namespace tavix {
// Shows a report with the question whether to copy it; on Yes the report
// alone (without the question) goes to the clipboard.
void ShowTextOfferCopy(QWidget* owner, const QString& text, const QString& caption, MsgIcon icon);
} // namespace tavix
