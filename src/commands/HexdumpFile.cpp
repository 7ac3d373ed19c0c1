#include "commands/HexdumpFile.h"

#include <QFile>

#include "core/commands/HexdumpWriter.h"
#include "core/doc/FileIO.h"

namespace tavix {
// A dump is a report that can be made again, so it is not flushed to disk
// before it replaces the file; the replacement itself stays atomic.
bool WriteDumpFile(const HexdumpWriter& writer, const QString& path, Progress* progress)
{
    const QByteArray native = QFile::encodeName(path);
    return SaveStreamedFile(
               native.constData(), [&writer](const ContentSink& sink) { return StreamHexdump(writer, sink); },
               writer.TextSize(), false, progress)
        == 0;
}
} // namespace tavix
