/*
 * Counts the bytes of the selection or document as cancellable work, then shows the counts in a
 * modal dialog.
 */
#include "commands/DataCommands.h"
#include "commands/RangeWork.h"
#include "commands/StatisticsDlg.h"
#include "core/commands/ByteHistogram.h"
#include "core/res/StringTable.h"
#include "platform/Modal.h"
#include "view/BynexView.h"

namespace tavix {
void OnStatistics(CBynexView& view)
{
    ChecksumRange range;
    std::optional<ByteHistogram> histogram;
    if (!ComputeOverRange(view, IDS_PROGRESS_STATISTICS, IDS_STATISTICS_NOT_READ, range,
            [&](const ByteStore& bytes, std::int64_t pos, std::int64_t count, Progress* progress) {
                // An empty result makes the compute fail, so the dereference below is reached only
                // with a histogram in hand.
                histogram = CountBytes(bytes, pos, count, progress);
                return histogram.has_value();
            }))
        return;
    CStatisticsDlg dialog(RangeText(range), *histogram, &view);
    (void)RunModal(dialog);
}
} // namespace tavix
