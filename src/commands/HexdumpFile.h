#pragma once

#include <QString>

class HexdumpWriter;

// Writes the dump as the whole new content of `path`, atomically: a failed
// export leaves a file that was there as it was. False on any failure.
[[nodiscard]] bool WriteDumpFile(const HexdumpWriter& writer, const QString& path);
