#include <QDialog>

#include "commands/ChecksumsDlg.h"
#include "commands/DataCommands.h"
#include "core/commands/ChecksumScan.h"
#include "core/commands/Checksums.h"
#include "core/res/StringTable.h"
#include "doc/BynexDoc.h"
#include "platform/LongWork.h"
#include "platform/Modal.h"
#include "platform/WaitCursor.h"
#include "view/BynexView.h"

namespace tavix {
namespace {
QString RangeText(const ChecksumRange& range)
{
    if (range.whole)
        return QStringLiteral("The whole document: %1 bytes").arg(range.count);
    return QStringLiteral("The selection, offsets 0x%1 to 0x%2: %3 bytes")
        .arg(range.pos, 0, 16)
        .arg(range.pos + range.count - 1, 0, 16)
        .arg(range.count);
}
} // namespace

void OnChecksums(CBynexView& view)
{
    // A version of the bytes is a value: the checksums read this one
    // whatever happens to the document meanwhile.
    const ByteStore bytes = view.GetDocument()->Data();
    const ChecksumRange range = ChecksumRangeOf(view.State().selection, bytes.Size());
    WaitCursor wait;
    LongWork work(&view, IDS_PROGRESS_CHECKSUMS);
    const std::optional<std::vector<ChecksumResult>> results
        = ComputeChecksums(bytes, range.pos, range.count, AllChecksumKinds(), &work);
    work.Finish();
    wait.Restore();
    // A cancel shows nothing: the user asked for it.
    if (work.Stopped())
        return;
    if (!results) {
        AppMessage(IDS_CHECKSUMS_NOT_READ, MsgButtons::Ok, MsgIcon::Error);
        return;
    }
    CChecksumsDlg dialog(RangeText(range), *results, &view);
    (void)RunModal(dialog);
}
} // namespace tavix
