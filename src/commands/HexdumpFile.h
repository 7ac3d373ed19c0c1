#pragma once

#include <QString>

namespace tavix {
class HexdumpWriter;
class Progress;

// Writes the dump as the whole new content of `path`, atomically: a failed
// or cancelled export leaves a file that was there as it was. False on any
// failure, a stop of `progress` (which counts the characters written) too.
[[nodiscard]] bool WriteDumpFile(const HexdumpWriter& writer, const QString& path, Progress* progress);
} // namespace tavix
