#include <QDialog>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>
#include <utility>

#include "commands/AppendDlg.h"
#include "commands/DataCommands.h"
#include "core/doc/FileIO.h"
#include "core/platform/FileReader.h"
#include "core/res/StringTable.h"
#include "doc/BynexDoc.h"
#include "doc/SourceChangedText.h"
#include "platform/LongWork.h"
#include "platform/Modal.h"
#include "platform/Text.h"
#include "platform/WaitCursor.h"
#include "view/BynexView.h"

namespace tavix {
namespace {
const QString kAllFiles = QStringLiteral("All Files (*)");

void Refused(int message)
{
    AppMessage(message);
}

// The message of a failed read of the file to insert; 0 when it was read.
int ReadMessage(LoadResult result)
{
    switch (result) {
    case LoadResult::Ok: return 0;
    case LoadResult::CannotOpen:
    case LoadResult::OpenFailed:
    case LoadResult::NotAFile: return IDS_OPEN_FAILED;
    case LoadResult::SizeFailed: return IDS_FILE_SIZE_FAILED;
    case LoadResult::TooLarge:
    case LoadResult::NoMemory: return IDS_NO_MEMORY_FOR_READ;
    case LoadResult::ReadFailed: return IDS_READ_FAILED;
    }
    return IDS_READ_FAILED;
}
} // namespace

void OnInsertFile(CBynexView& view)
{
    CBynexDoc& document = *view.GetDocument();
    const QString path = AskFileName(&view, { false, QString(), QString(), kAllFiles });
    if (path.isEmpty())
        return;
    if (path == document.pathName)
        return Refused(IDS_INSERT_INTO_ITSELF);
    // Read like a file being opened: a pipe or a device inserts nothing, and
    // a large file is read on demand.
    ByteBuffer block(1);
    std::unique_ptr<FileReader> reader;
    int error = 0;
    LongWork work(&view, IDS_PROGRESS_INSERTING);
    const LoadResult read
        = OpenInsertedFile(QFile::encodeName(path).constData(), block, reader, error, &work);
    work.Finish();
    // A cancelled insert changes nothing, and says nothing.
    if (work.Stopped())
        return;
    if (const int message = ReadMessage(read))
        return Refused(message);
    const std::int64_t length = reader ? reader->Size() : block.Size();
    if (length == 0)
        return;
    // A caret left past the end inserts at the end-of-file position.
    const std::int64_t caret = view.CaretInsideData();
    // The block read becomes the inserted bytes as it is: no second copy of
    // the file in memory.
    const bool inserted = document.Edit(
        [&](ByteStore& data) -> std::optional<DocChange> {
            const std::int32_t capacity = block.Capacity();
            const bool done = reader ? data.InsertFile(caret, reader.release())
                                     : data.ReplaceTaking(caret, 0, block.ReleaseData(), capacity, length);
            if (!done)
                return std::nullopt;
            return DocChange{ caret, 0, length };
        },
        &view);
    if (!inserted)
        Refused(IDS_INSERT_FAILED);
}

void OnSaveSelectionAs(CBynexView& view)
{
    const ByteStore& data = view.GetDocument()->Data();
    const QString path = AskFileName(&view, { true, QString(), QString(), kAllFiles, true });
    if (path.isEmpty())
        return;
    WaitCursor wait;
    // The ends in ascending order, which shows no differently.
    view.Apply([](ViewState& s) {
        SelectionState& selection = s.selection;
        if (selection.selStart > selection.selEnd)
            std::swap(selection.selStart, selection.selEnd);
        return ViewRefresh{};
    });
    const SelectionState& selection = view.State().selection;
    // Only bytes inside the data are written: a range left past the end by
    // a cut, or one in an empty document, is cut to the data.
    const std::int64_t first = std::max<std::int64_t>(selection.selStart, 0);
    const std::int64_t last = std::min<std::int64_t>(selection.selEnd, data.Size() - 1);
    const std::int64_t count = first > last ? 0 : last - first + 1;
    // The new content replaces the file atomically, so a failed save leaves
    // a file that was there as it was.
    LongWork work(&view, IDS_PROGRESS_SAVING);
    const int error
        = SaveWholeFile(QFile::encodeName(path).constData(), data, count > 0 ? first : 0, count, &work);
    work.Finish();
    wait.Restore();
    // A cancel leaves the file as it was, and says nothing; bytes of a file
    // another program wrote into are not saved beside those read before.
    if (error == ESTALE)
        AppMessage(SourceChangedText(path, ChangedInsertedFile(data)), MsgButtons::Ok, MsgIcon::Error);
    else if (error != 0 && !work.Stopped())
        AppMessage(IDS_SAVE_SELECTION_FAILED);
}

void OnAppend(CBynexView& view)
{
    CAppendDlg dialog(&view);
    if (RunModal(dialog) != QDialog::Accepted)
        return;
    const std::int32_t n = dialog.appendCount;
    WaitCursor wait;
    const bool grown = view.GetDocument()->Edit(
        [n](ByteStore& data) -> std::optional<DocChange> {
            // Zero bytes take no room in the store.
            const std::uint8_t zero = 0;
            const std::int64_t size = data.Size();
            if (!data.InsertRepeated(size, &zero, 1, n))
                return std::nullopt;
            return DocChange{ size, 0, n };
        },
        &view);
    wait.Restore();
    if (!grown)
        Refused(IDS_NO_MEMORY_FOR_APPEND);
}
} // namespace tavix
