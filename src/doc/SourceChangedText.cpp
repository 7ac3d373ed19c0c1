/*
 * Builds a message from one of two templates, chosen by whether `inserted` is empty.
 */
#include "doc/SourceChangedText.h"

#include <QDir>
#include <QFile>

#include "core/res/StringTable.h"
#include "platform/Text.h"

namespace tavix {
QString SourceChangedText(const QString& path, const std::string& inserted)
{
    if (inserted.empty())
        return Text(IDS_SAVE_SOURCE_CHANGED).arg(path);
    // The two-argument arg() fills both markers in one pass, so a `%1` inside a path stays as it
    // is.
    return Text(IDS_SAVE_INSERTED_CHANGED)
        .arg(path, QDir::toNativeSeparators(QFile::decodeName(inserted.c_str())));
}
} // namespace tavix
