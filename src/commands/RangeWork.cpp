#include "commands/RangeWork.h"

#include "core/res/StringTable.h"
#include "doc/BynexDoc.h"
#include "platform/LongWork.h"
#include "platform/Modal.h"
#include "platform/Text.h"
#include "platform/WaitCursor.h"
#include "view/BynexView.h"

namespace tavix {
QString RangeText(const ChecksumRange& range)
{
    if (range.whole)
        return Text(IDS_RANGE_WHOLE).arg(range.count);
    return Text(IDS_RANGE_SELECTION)
        .arg(range.pos, 0, 16)
        .arg(range.pos + range.count - 1, 0, 16)
        .arg(range.count);
}

bool ComputeOverRange(
    CBynexView& view, int label, int notRead, ChecksumRange& range, const RangeCompute& compute)
{
    // A version of the bytes is a value: the work reads this one.
    const ByteStore bytes = view.GetDocument()->Data();
    range = ChecksumRangeOf(view.State().selection, bytes.Size());
    WaitCursor wait;
    LongWork work(&view, label);
    const bool computed = compute(bytes, range.pos, range.count, &work);
    work.Finish();
    wait.Restore();
    // A cancel shows nothing: the user asked for it.
    if (work.Stopped())
        return false;
    if (!computed)
        AppMessage(notRead, MsgButtons::Ok, MsgIcon::Error);
    return computed;
}
} // namespace tavix
