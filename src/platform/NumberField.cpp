/*
 * Turns a field's text into a checked integer, and on a refusal warns the user and leads back to
 * the field.
 */
#include "platform/NumberField.h"

#include <QLineEdit>

#include "core/platform/IntegerText.h"
#include "core/res/StringTable.h"
#include "platform/Modal.h"

namespace tavix {
namespace {
bool Refuse(QLineEdit& field, const QString& text)
{
    (void)AppMessage(text, MsgButtons::Ok, MsgIcon::Warning);
    field.setFocus(Qt::OtherFocusReason);
    field.selectAll();
    return false;
}
} // namespace

bool ReadNumberField(QLineEdit& field, std::int32_t min, std::int32_t max, std::int32_t& value)
{
    std::int32_t number = 0;
    if (!ParseInteger(field.text().toStdString(), number))
        return Refuse(field, QString::fromUtf8(LoadString(IDS_PARSE_INT)));
    // Both bounds are allowed: with 1 to 16, 16 passes and 17 is refused. `value` is written after
    // both checks, so a refusal leaves it unchanged.
    if (number < min || number > max)
        return Refuse(field, QString::fromUtf8(LoadString(IDS_PARSE_INT_RANGE)).arg(min).arg(max));
    value = number;
    return true;
}
} // namespace tavix
