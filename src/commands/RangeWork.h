#pragma once

#include <QString>

#include <cstdint>
#include <functional>

#include "core/base/Progress.h"
#include "core/commands/ChecksumScan.h"

class CBynexView;

namespace tavix {
class ByteStore;

// "The whole document: N bytes" or "The selection, offsets 0xA to 0xB: N
// bytes": which bytes a command read.
QString RangeText(const ChecksumRange& range);

// Runs compute(bytes, pos, count, progress) over the selection of `view`,
// or the whole document when nothing is selected, as long work labelled
// `label` (a string-table id), with a wait cursor. The work reads the
// version of the bytes current now, whatever happens to the document
// meanwhile. `range` is set to the bytes it reads. False after a cancel,
// which shows nothing, and when compute fails, which shows the error
// message `notRead`.
using RangeCompute
    = std::function<bool(const ByteStore& bytes, std::int64_t pos, std::int64_t count, Progress* progress)>;
bool ComputeOverRange(
    CBynexView& view, int label, int notRead, ChecksumRange& range, const RangeCompute& compute);
} // namespace tavix
