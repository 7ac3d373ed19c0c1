/*
 * Asks the document what became of its file on disk and turns the answer into at most one message
 * box. A file that is gone is only reported, while a changed one is loaded again if the user says
 * Yes.
 */
#include "app/DiskChangeCheck.h"

#include <QDir>

#include "core/res/StringTable.h"
#include "doc/BynexDoc.h"
#include "edit/ModeCommands.h"
#include "platform/Modal.h"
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
        (void)AppMessage(
            QString::fromUtf8(LoadString(IDS_DISK_GONE)).arg(path), MsgButtons::Ok, MsgIcon::Warning);
        return;
    case DiskWatch::Notice::Changed: {
        // Unsaved edits get a question of their own, because reloading would replace them.
        const int question = doc.IsModified() ? IDS_DISK_CHANGED_MODIFIED : IDS_DISK_CHANGED;
        // No keeps the document as it is; Save then asks before overwriting.
        if (AppMessage(
                QString::fromUtf8(LoadString(question)).arg(path), MsgButtons::YesNo, MsgIcon::Question)
            == IDYES)
            (void)ReloadFile(view, doc.GetPathName());
        return;
    }
    }
}
} // namespace tavix
