/*
 * Connects the mark commands to the document's marks, which are changed through ChangeMarks.
 * Marking turns the selection into a range and asks for its details, listing hands over to a
 * dialog that edits the marks itself, and export and import ask for a file name first.
 */
#include "bookmarks/MarkCommands.h"

#include <QDialog>

#include <algorithm>

#include "app/MarksKeeping.h"
#include "bookmarks/MarkListDlg.h"
#include "bookmarks/MarkRangeDlg.h"
#include "core/res/CommandIds.h"
#include "core/res/StringTable.h"
#include "doc/BynexDoc.h"
#include "platform/Modal.h"
#include "platform/Text.h"
#include "view/BynexView.h"

namespace tavix {
namespace {
// A new range's colour until the user picks another: a pale blue that
// keeps the text readable.
constexpr ColorRef kNewRangeColor = 0xFFE0B0;
} // namespace

void OnMarkSelection(CBynexView& view)
{
    const SelectionState& s = view.State().selection;
    if (!s.selectionActive || view.DocSize() == 0)
        return (void)AppMessage(IDS_MARK_NO_SELECTION);
    // The selection may run backwards and includes both ends, while a range excludes its end:
    // selStart 9 and selEnd 4 give begin 4 and end 10. The end is also cut to the document, so
    // with 8 bytes it becomes 8.
    const std::int64_t begin = std::min(s.selStart, s.selEnd);
    const std::int64_t end = std::min(std::max(s.selStart, s.selEnd) + 1, view.DocSize());
    CMarkRangeDlg dialog(Text(IDS_DLG_MARK_TITLE), { {}, kNewRangeColor, {} }, false, &view);
    // A selection that starts at or past the end of the data is empty after the cut, as with begin
    // 8 and end 8, and adds no range.
    if (RunModal(dialog) != QDialog::Accepted || begin >= end)
        return;
    const CMarkRangeDlg::Values& v = dialog.values;
    view.GetDocument()->ChangeMarks([&](DocMarks& marks) {
        marks.AddRange(begin, end, { v.name.toStdString(), v.color, v.note.toStdString() });
        return true;
    });
}

void OnListMarks(CBynexView& view)
{
    CMarkListDlg dialog(view, &view);
    (void)RunModal(dialog);
}

void OnExportMarks(CBynexView& view)
{
    const CBynexDoc& doc = *view.GetDocument();
    const QString path = AskFileName(&view,
        { true, Text(IDS_DLG_EXPORT_MARKS), doc.GetTitle() + QStringLiteral(".marks.json"),
            Text(IDS_MARKS_FILTER) });
    // An empty path means no file was chosen, and nothing is written.
    if (!path.isEmpty())
        (void)ExportMarks(doc, path);
}

void OnImportMarks(CBynexView& view)
{
    const QString path
        = AskFileName(&view, { false, Text(IDS_DLG_IMPORT_MARKS), QString(), Text(IDS_MARKS_FILTER) });
    if (!path.isEmpty())
        (void)ImportMarks(*view.GetDocument(), path);
}

const CommandMap<CBynexView>& MarkCommands()
{
    static const CommandMap<CBynexView> map = {
        { ID_MARK_SELECTION, OnMarkSelection },
        { ID_LIST_MARKS, OnListMarks },
        { ID_EXPORT_MARKS, OnExportMarks },
        { ID_IMPORT_MARKS, OnImportMarks },
    };
    return map;
}
} // namespace tavix
