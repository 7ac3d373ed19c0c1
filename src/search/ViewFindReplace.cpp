#include "view/BynexView.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStatusTipEvent>

#include "doc/BynexDoc.h"
#include "platform/AnsiText.h"
#include "platform/Beep.h"
#include "platform/FindReplaceDialog.h"
#include "platform/LongWork.h"
#include "platform/WaitCursor.h"
#include "res/StringTable.h"
#include "search/ReplaceAllStore.h"
#include "search/SearchStore.h"
#include "search/SelectionBytes.h"

// The find and replace commands and the flow of the modeless dialog.

namespace {
// The dialog's texts are searched for as ANSI bytes; a text that does not
// fit in memory searches for nothing.
std::string AnsiBytes(const QString& text)
{
    ByteBuffer bytes(128);
    if (!StringToAnsi(text, bytes) || bytes.Size() == 0)
        return {};
    return std::string(reinterpret_cast<const char*>(bytes.Data()), static_cast<std::size_t>(bytes.Size()));
}

// Shows `text` in the main window's prompt pane, where it stays until the
// next command or menu prompt; an empty text brings back the idle prompt.
void ShowPrompt(QWidget* view, const QString& text)
{
    QStatusTipEvent tip(text);
    QCoreApplication::sendEvent(view, &tip);
}

// The end of a series of searches: the next one starts a new series.
void EndSeries(FindState& find)
{
    find.firstSearch = true;
    MessageBeep();
}

// After a step from the dialog: a match moves the dialog aside, a miss is
// told, a cancel says nothing.
void ShowStep(CBynexView& view, FindResult result)
{
    if (result == FindResult::Found)
        view.MoveDialogAside(view.find.findDialog);
    else if (result == FindResult::NotFound)
        view.NotFound();
}
} // namespace

void CBynexView::OnEditFind()
{
    OpenFindDialog(true);
}

void CBynexView::OnEditReplace()
{
    OpenFindDialog(false);
}

// Repeats the last search towards the end.
void CBynexView::OnEditFindNext()
{
    if (FindStep(find.findText, find.findMatchCase, find.findWholeWord, true) == FindResult::NotFound)
        NotFound();
}

void CBynexView::OpenFindDialog(bool findOnly)
{
    find.firstSearch = true;
    if (find.findDialog) {
        if (find.findDialogFindOnly == findOnly) {
            find.findDialog->show();
            find.findDialog->raise();
            find.findDialog->activateWindow();
            return;
        }
        // Its closing notification clears findDialog.
        find.findDialog->close();
    }

    QString initial = find.findText;
    std::string selected;
    if (SelectionFindText(GetDocument()->Data(), state.selection, CFindReplaceDialog::kMaxText, &selected))
        initial = AnsiToString(selected.data(), static_cast<std::int64_t>(selected.size()));
    unsigned options = 0;
    if (find.findDown)
        options |= FR_DOWN;
    if (find.findMatchCase)
        options |= FR_MATCHCASE;
    if (find.findWholeWord)
        options |= FR_WHOLEWORD;

    auto* dialog = new CFindReplaceDialog(findOnly, initial, find.replaceText, options, this);
    connect(dialog, &CFindReplaceDialog::notify, this,
        [this](const FindReplaceNotification& n) { OnFindReplaceMessage(n); });
    find.findDialog = dialog;
    find.findDialogFindOnly = findOnly;
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

int CBynexView::OnFindReplaceMessage(const FindReplaceNotification& n)
{
    const bool down = n.flags & FR_DOWN;
    const bool matchCase = n.flags & FR_MATCHCASE;
    const bool wholeWord = n.flags & FR_WHOLEWORD;
    if (n.flags & FR_DIALOGTERM) {
        find.findDialog = nullptr;
        return 0;
    }
    // A press of one of the dialog's buttons is the next command: the prompt
    // pane is idle again.
    if (n.flags & (FR_FINDNEXT | FR_REPLACE | FR_REPLACEALL))
        ShowPrompt(this, {});
    if (n.flags & FR_FINDNEXT)
        FindNextFromDialog(n.findWhat, down, matchCase, wholeWord);
    else if (n.flags & FR_REPLACE)
        ReplaceCurrent(n.findWhat, down, matchCase, wholeWord, n.replaceWith);
    else if (n.flags & FR_REPLACEALL)
        ReplaceAll(n.findWhat, n.replaceWith, matchCase, wholeWord);
    return 0;
}

// A series of searches starts with a new dialog or after a failure; it
// does not continue from the other end of the data. A cancelled search
// leaves the series as it was.
FindResult CBynexView::FindStep(const QString& text, bool matchCase, bool wholeWord, bool down)
{
    const FindState before = find;
    if (find.firstSearch) {
        find.firstSearch = false;
        find.searchStartPos
            = GetWorkingRange(state.selection, state.layout.caretOffset, GetDocument()->Size()).lo;
    }
    const std::int64_t found = FindFromSelection(AnsiBytes(text), down, matchCase, wholeWord);
    if (found == kSearchCancelled) {
        find.firstSearch = before.firstSearch;
        find.searchStartPos = before.searchStartPos;
        return FindResult::Cancelled;
    }
    return found == -1 ? FindResult::NotFound : FindResult::Found;
}

// Beeps, and says so for whoever does not hear it.
void CBynexView::NotFound()
{
    EndSeries(find);
    ShowPrompt(this, QString::fromUtf8(LoadString(IDS_NOT_FOUND)).arg(find.findText));
}

void CBynexView::FindNextFromDialog(const QString& text, bool down, bool matchCase, bool wholeWord)
{
    find.findText = text;
    find.findDown = down;
    find.findMatchCase = matchCase;
    find.findWholeWord = wholeWord;
    ShowStep(*this, FindStep(text, matchCase, wholeWord, down));
}

// Replaces the selection when it is a match, then finds the next match
// towards the end whatever the direction.
void CBynexView::ReplaceCurrent(
    const QString& text, bool down, bool matchCase, bool wholeWord, const QString& replacement)
{
    find.findText = text;
    find.replaceText = replacement;
    find.findMatchCase = matchCase;
    find.findWholeWord = wholeWord;
    find.findDown = down;
    if (SelectionMatches(AnsiBytes(text), matchCase))
        ReplaceSelection(AnsiBytes(replacement));
    ShowStep(*this, FindStep(text, matchCase, wholeWord, true));
}

// Replaces the selection when it is a match and every match after it in one
// pass, each search continuing after the text just inserted. It always ends
// with the beep.
void CBynexView::ReplaceAll(const QString& text, const QString& replacement, bool matchCase, bool wholeWord)
{
    find.findText = text;
    find.replaceText = replacement;
    find.findMatchCase = matchCase;
    find.findWholeWord = wholeWord;
    find.findDown = true;
    WaitCursor wait;
    const std::string bytes = AnsiBytes(text);
    const std::string with = AnsiBytes(replacement);
    CBynexDoc* doc = GetDocument();
    std::int64_t first;
    const ViewState viewBefore = state;
    const FindState findBefore = find;
    if (SelectionMatches(bytes, matchCase)) {
        first = GetWorkingRange(state.selection, state.layout.caretOffset, doc->Size()).lo;
    } else if (const FindResult step = FindStep(text, matchCase, wholeWord, true);
               step == FindResult::Found) {
        first = state.layout.caretOffset;
    } else {
        if (step == FindResult::NotFound)
            NotFound();
        return;
    }
    std::int64_t lastStart = first;
    LongWork work(this, IDS_PROGRESS_REPLACING);
    const bool replaced = doc->Edit(
        [&](ByteStore& data) -> std::optional<DocChange> {
            const std::int64_t before = data.Size();
            if (!ReplaceAllInStore(data, first, bytes.c_str(), with.c_str(), matchCase, wholeWord, &lastStart,
                    AnsiLeadBytes(), &work))
                return std::nullopt;
            // From the first match to the end of the last replacement.
            const std::int64_t end = lastStart + static_cast<std::int64_t>(with.size());
            return DocChange{ first, end - (data.Size() - before) - first, end - first };
        },
        this);
    work.Finish();
    if (work.Stopped()) {
        // The caret, the selection and the series go back to where they were.
        state = viewBefore;
        find.firstSearch = findBefore.firstSearch;
        find.searchStartPos = findBefore.searchStartPos;
        UpdateVScrollPos();
        Repaint(-1);
        return;
    }
    const std::int64_t last = lastStart;
    if (replaced && last != first) {
        // The selection goes to the last replaced stretch, cut to the data;
        // nothing is left to select when that stretch removed the end.
        state.layout.caretOffset = last;
        if (last < doc->Size()) {
            SelectRange(last, last + static_cast<std::int64_t>(bytes.size()) - 1);
        } else {
            // The caret on the end-of-file position is brought into view,
            // shown, and named by the status line.
            state.selection.selectionActive = false;
            RecalcLayout();
        }
    }
    // Something was replaced: the beep ends the series, nothing is missing.
    EndSeries(find);
}

// Keeps the dialog off the top left corner of the text area: above it when
// there is room, else below it.
void CBynexView::MoveDialogAside(QWidget* dialog)
{
    if (!dialog)
        return;
    const QPoint corner = mapToGlobal(QPoint(0, 0));
    QRect d = dialog->frameGeometry();
    if (!d.contains(corner))
        return;
    const int height = d.height();
    const QScreen* screen = dialog->screen() ? dialog->screen() : QGuiApplication::primaryScreen();
    const int screenHeight = screen ? screen->geometry().height() : 0;
    if (corner.y() > height)
        d.translate(0, corner.y() - (d.top() + height) - 20);
    else if (corner.y() + height < screenHeight)
        d.translate(0, corner.y() - d.top() + 40);
    dialog->move(d.topLeft());
    dialog->update();
}
