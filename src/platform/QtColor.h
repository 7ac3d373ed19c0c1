#pragma once

#include <QColor>

#include "core/base/ColorRef.h"

namespace tavix {
// Colour references (0x00BBGGRR) to and from Qt colours.
inline QColor ToQColor(ColorRef c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

inline ColorRef ToColorRef(const QColor& c)
{
    return static_cast<ColorRef>(c.red()) | static_cast<ColorRef>(c.green()) << 8
        | static_cast<ColorRef>(c.blue()) << 16;
}
} // namespace tavix
