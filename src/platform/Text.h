#pragma once

#include <QString>

#include "core/res/StringTable.h"

namespace tavix {
// The text of string `id`, as widgets take it.
inline QString Text(int id)
{
    return QString::fromUtf8(LoadString(id));
}
} // namespace tavix
