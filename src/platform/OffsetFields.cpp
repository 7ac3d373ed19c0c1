/*
 * Formats offsets for dialog fields and reads them back in list order, stopping at the first
 * refusal.
 */
#include "platform/OffsetFields.h"

#include <QLineEdit>

#include "core/res/StringTable.h"
#include "platform/DialogForm.h"

namespace tavix {
QString OffsetFieldText(std::int64_t offset)
{
    return QString::fromStdString(FormatOffsetField(offset));
}

bool ReadOffsetFields(std::initializer_list<std::pair<QLineEdit*, std::int64_t*>> fields,
    OffsetRead (*read)(std::string_view text, std::int64_t& value))
{
    for (auto [field, value] : fields) {
        // The read runs before the sign test, so a field read as -5 is refused with -5 left in its
        // value.
        if (read(field->text().toStdString(), *value) == OffsetRead::Invalid || *value < 0) {
            RefuseField(*field, IDS_OFFSET_NOT_VALID);
            return false;
        }
    }
    return true;
}
} // namespace tavix
