/*
 * Computes every kind of checksum over the view's range and shows them, or ends without the dialog
 * when the work did not finish.
 */
#include "commands/ChecksumsDlg.h"
#include "commands/DataCommands.h"
#include "commands/RangeWork.h"
#include "core/commands/Checksums.h"
#include "core/res/StringTable.h"
#include "platform/Modal.h"
#include "view/BynexView.h"

namespace tavix {
void OnChecksums(CBynexView& view)
{
    ChecksumRange range;
    // Declared outside the callback so that the results outlive it. The dialog dereferences them,
    // which relies on ComputeOverRange returning true only if the callback did.
    std::optional<std::vector<ChecksumResult>> results;
    if (!ComputeOverRange(view, IDS_PROGRESS_CHECKSUMS, IDS_CHECKSUMS_NOT_READ, range,
            [&](const ByteStore& bytes, std::int64_t pos, std::int64_t count, Progress* progress) {
                results = ComputeChecksums(bytes, pos, count, AllChecksumKinds(), progress);
                return results.has_value();
            }))
        return;
    CChecksumsDlg dialog(RangeText(range), *results, &view);
    (void)RunModal(dialog);
}
} // namespace tavix
