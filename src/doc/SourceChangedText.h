#pragma once

#include <QString>

#include <string>

namespace tavix {
// The message of a save of `path` refused because a file the document reads
// on demand was written into by another program: `inserted` names that file
// when it is one inserted, empty for the file the document was opened from.
QString SourceChangedText(const QString& path, const std::string& inserted);
} // namespace tavix
