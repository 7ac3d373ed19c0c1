#include "app/DiskChangeCheck.h"

#include <QDir>

#include "core/res/StringTable.h"
#include "doc/BynexDoc.h"
#include "edit/ModeCommands.h"
#include "platform/Modal.h"
#include "platform/Text.h"
#include "view/BynexView.h"

namespace tavix {
void AskAboutDiskChange(CBynexView& view)
{
    CBynexDoc& doc = *view.GetDocument();
    const DiskWatch::Notice notice = doc.CheckDisk();
    const QString path = QDir::toNativeSeparators(doc.GetPathName());
    switch (notice) {
    case DiskWatch::Notice::None: return;
    case DiskWatch::Notice::Gone:
        (void)AppMessage(Text(IDS_DISK_GONE).arg(path), MsgButtons::Ok, MsgIcon::Warning);
        return;
    case DiskWatch::Notice::Changed: {
        // A file read on demand that was written into shows its bytes blank
        // from now on: reverting reads it anew.
        const bool inPlace = doc.SourceChangedInPlace();
        const int question = inPlace
            ? (doc.IsModified() ? IDS_DISK_CHANGED_IN_PLACE_MODIFIED : IDS_DISK_CHANGED_IN_PLACE)
            : (doc.IsModified() ? IDS_DISK_CHANGED_MODIFIED : IDS_DISK_CHANGED);
        // No keeps the document as it is; Save then asks before overwriting.
        if (AppMessage(Text(question).arg(path), MsgButtons::YesNo, MsgIcon::Question) == IDYES) {
            (void)ReloadFile(view, doc.GetPathName());
            return;
        }
        // What the other program went on writing while the question was
        // open is the same change: it is not asked about again.
        (void)doc.CheckDisk();
        return;
    }
    }
}
} // namespace tavix
