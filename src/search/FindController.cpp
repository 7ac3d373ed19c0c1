#include "search/FindController.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStatusTipEvent>

#include <memory>

#include "core/edit/ModeRules.h"
#include "core/res/StringTable.h"
#include "core/search/PatternParse.h"
#include "core/search/ReplaceAllStore.h"
#include "core/search/SearchStore.h"
#include "core/search/SelectionBytes.h"
#include "doc/BynexDoc.h"
#include "platform/AnsiText.h"
#include "platform/Beep.h"
#include "platform/FindReplaceDialog.h"
#include "platform/LongWork.h"
#include "platform/Modal.h"
#include "platform/WaitCursor.h"
#include "search/ViewSearch.h"
#include "view/BynexView.h"

namespace tavix {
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

// What a field of the dialog stands for in `mode`, numbers in the byte order
// `bigEndian` says. A Replace with field that holds nothing but spaces means
// no bytes. False, with the message that says why, when the field is
// malformed.
bool FieldPattern(const QString& text, bool replaceField, FindMode mode, NumberWidth width, bool matchCase,
    bool wholeWord, bool bigEndian, SearchPattern* pattern, std::string* problemText)
{
    if (mode == FindMode::Text) {
        *pattern = TextPattern(AnsiBytes(text), matchCase, wholeWord);
        return true;
    }
    if (replaceField && text.trimmed().isEmpty()) {
        *pattern = SearchPattern();
        return true;
    }
    const std::string field = text.toStdString();
    PatternProblem problem;
    const bool ok = mode == FindMode::HexBytes
        ? ParseHexPattern(field, !replaceField, pattern, &problem)
        : ParseNumberPattern(field, width, bigEndian, pattern, &problem);
    if (!ok)
        *problemText = PatternProblemText(problem, replaceField);
    return ok;
}

// The last search in the mode of the find state; a malformed one (none is
// stored but the empty text) stands for nothing, which finds nothing.
SearchPattern StoredPattern(const FindState& find, bool bigEndian)
{
    SearchPattern pattern;
    std::string problem;
    if (!FieldPattern(find.findText, false, find.findMode, find.findWidth, find.findMatchCase,
            find.findWholeWord, bigEndian, &pattern, &problem))
        return SearchPattern();
    return pattern;
}

void ShowResult(QWidget* dialog, int one, int many, std::int64_t count)
{
    if (auto* d = qobject_cast<CFindReplaceDialog*>(dialog))
        d->ShowResult(QString::fromUtf8(LoadString(count == 1 ? one : many)).arg(count));
}

// Shows `text` in the main window's prompt pane, where it stays until the
// next command or menu prompt; an empty text brings back the idle prompt.
void ShowPrompt(QWidget* view, const QString& text)
{
    QStatusTipEvent tip(text);
    QCoreApplication::sendEvent(view, &tip);
}

} // namespace

FindController::FindController(CBynexView& view)
    : QObject(&view)
    , view(view)
{
}

FindController& FindController::Of(CBynexView& view)
{
    if (auto* controller = view.findChild<FindController*>(QString(), Qt::FindDirectChildrenOnly))
        return *controller;
    return *new FindController(view);
}

void FindController::OnEditFind()
{
    OpenFindDialog(true);
}

void FindController::OnEditReplace()
{
    OpenFindDialog(false);
}

// Repeats the last search towards the end.
void FindController::OnEditFindNext()
{
    if (FindStep(StoredPattern(state, BigEndian()), true) == FindResult::NotFound)
        NotFound();
}

void FindController::OpenFindDialog(bool findOnly)
{
    if (state.findDialog) {
        if (state.findDialogFindOnly == findOnly) {
            state.findDialog->show();
            state.findDialog->raise();
            state.findDialog->activateWindow();
            return;
        }
        // Its closing notification clears findDialog.
        state.findDialog->close();
    }

    QString initial = state.findText;
    std::string selected;
    if (state.findMode == FindMode::HexBytes) {
        // Any selected bytes, zero bytes and line breaks too.
        if (SelectionHexText(
                view.GetDocument()->Data(), view.State().selection, CFindReplaceDialog::kMaxText, &selected))
            initial = QString::fromStdString(selected);
    } else if (state.findMode == FindMode::Text
        && SelectionFindText(
            view.GetDocument()->Data(), view.State().selection, CFindReplaceDialog::kMaxText, &selected)) {
        initial = AnsiToString(selected.data(), static_cast<std::int64_t>(selected.size()));
    }
    unsigned options = 0;
    if (state.findDown)
        options |= FR_DOWN;
    if (state.findMatchCase)
        options |= FR_MATCHCASE;
    if (state.findWholeWord)
        options |= FR_WHOLEWORD;

    auto* dialog = new CFindReplaceDialog(
        findOnly, initial, state.replaceText, options, &view, state.findMode, state.findWidth);
    QObject::connect(dialog, &CFindReplaceDialog::notify, &view,
        [this](const FindReplaceNotification& n) { OnFindReplaceMessage(n); });
    state.findDialog = dialog;
    state.findDialogFindOnly = findOnly;
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

int FindController::OnFindReplaceMessage(const FindReplaceNotification& n)
{
    if (n.flags & FR_DIALOGTERM) {
        state.findDialog = nullptr;
        return 0;
    }
    if (!(n.flags & (FR_FINDNEXT | FR_REPLACE | FR_REPLACEALL | FR_COUNT)))
        return 0;
    // A press of one of the dialog's buttons is the next command: the prompt
    // pane is idle again.
    ShowPrompt(&view, {});
    // Each field is parsed once, and a malformed one is refused before
    // anything is stored or searched; the dialog stays open for the user to
    // mend it.
    const bool matchCase = n.flags & FR_MATCHCASE;
    const bool wholeWord = n.flags & FR_WHOLEWORD;
    const bool replacing = n.flags & (FR_REPLACE | FR_REPLACEALL);
    const bool bigEndian = BigEndian();
    SearchPattern pattern;
    SearchPattern replacement;
    std::string problem;
    if (!FieldPattern(n.findWhat, false, n.mode, n.width, matchCase, wholeWord, bigEndian, &pattern, &problem)
        || (replacing
            && !FieldPattern(n.replaceWith, true, n.mode, n.width, matchCase, wholeWord, bigEndian,
                &replacement, &problem))) {
        (void)AppMessage(QString::fromUtf8(problem), MsgButtons::Ok, MsgIcon::Warning);
        return 0;
    }
    state.findMode = n.mode;
    state.findWidth = n.width;
    const std::string with(replacement.bytes.begin(), replacement.bytes.end());
    if (n.flags & FR_FINDNEXT)
        FindNextFromDialog(n, pattern);
    else if (n.flags & FR_REPLACE)
        ReplaceCurrent(n, pattern, with);
    else if (n.flags & FR_REPLACEALL)
        ReplaceAll(n, pattern, with);
    else
        CountFromDialog(n, pattern);
    return 0;
}

void FindController::Remember(const FindReplaceNotification& n)
{
    state.findText = n.findWhat;
    state.findMatchCase = n.flags & FR_MATCHCASE;
    state.findWholeWord = n.flags & FR_WHOLEWORD;
}

bool FindController::BigEndian() const
{
    return view.Settings().binaryMode == kBigEndian;
}

// A search does not continue from the other end of the data.
FindResult FindController::FindStep(const SearchPattern& pattern, bool down)
{
    emit searched(pattern);
    const std::int64_t found = FindFromSelection(view, pattern, down);
    if (found == kSearchCancelled)
        return FindResult::Cancelled;
    return found == -1 ? FindResult::NotFound : FindResult::Found;
}

// Beeps, and says so for whoever does not hear it.
void FindController::NotFound()
{
    MessageBeep();
    ShowPrompt(&view, QString::fromUtf8(LoadString(IDS_NOT_FOUND)).arg(state.findText));
}

void FindController::FindNextFromDialog(const FindReplaceNotification& n, const SearchPattern& pattern)
{
    Remember(n);
    state.findDown = n.flags & FR_DOWN;
    ShowStep(FindStep(pattern, state.findDown));
}

// Replaces the selection when it is a match, then finds the next match
// towards the end whatever the direction.
void FindController::ReplaceCurrent(
    const FindReplaceNotification& n, const SearchPattern& pattern, const std::string& with)
{
    Remember(n);
    state.replaceText = n.replaceWith;
    state.findDown = n.flags & FR_DOWN;
    if (SelectionMatches(view, pattern))
        ReplaceSelection(view, with);
    ShowStep(FindStep(pattern, true));
}

// Replaces the selection when it is a match and every match after it in one
// pass, each search continuing after the text just inserted. It always ends
// with the beep, and tells in the dialog how many it replaced.
void FindController::ReplaceAll(
    const FindReplaceNotification& n, const SearchPattern& pattern, const std::string& with)
{
    Remember(n);
    state.replaceText = n.replaceWith;
    state.findDown = true;
    WaitCursor wait;
    CBynexDoc* doc = view.GetDocument();
    std::int64_t first;
    const ViewState viewBefore = view.State();
    if (SelectionMatches(view, pattern)) {
        first = GetWorkingRange(view.State().selection, view.State().layout.caretOffset, doc->Size()).lo;
    } else if (const FindResult step = FindStep(pattern, true); step == FindResult::Found) {
        first = view.State().layout.caretOffset;
    } else {
        if (step == FindResult::NotFound)
            NotFound();
        return;
    }
    ReplaceAllResult result{ first, 0 };
    // Marks between the matches move by the matches before them only, so
    // the change tells where the matches were; without marks, or when
    // nothing changes size, the one stretch says enough.
    const std::int64_t withLength = static_cast<std::int64_t>(with.size());
    std::shared_ptr<ChangeParts> parts;
    if (!doc->Marks().Empty() && withLength != pattern.Length()) {
        parts = std::make_shared<ChangeParts>(ChangeParts{ {}, pattern.Length(), withLength });
        result.starts = &parts->starts;
    }
    LongWork work(&view, IDS_PROGRESS_REPLACING);
    const bool replaced = doc->Edit(
        [&](ByteStore& data) -> std::optional<DocChange> {
            const std::int64_t before = data.Size();
            if (!ReplaceAllInStore(data, first, pattern, reinterpret_cast<const std::uint8_t*>(with.data()),
                    withLength, &result, &work))
                return std::nullopt;
            // From the first match to the end of the last replacement.
            const std::int64_t end = result.lastStart + withLength;
            return DocChange{ first, end - (data.Size() - before) - first, end - first };
        },
        &view, 0, parts);
    work.Finish();
    if (work.Stopped()) {
        // The caret and the selection go back to where they were.
        view.Restore(viewBefore);
        return;
    }
    // Bytes that cannot be read stop the pass; nothing is replaced.
    if (!replaced && StoreUnreadable(doc->Data()))
        (void)AppMessage(IDS_SEARCH_UNREADABLE, MsgButtons::Ok, MsgIcon::Error);
    const std::int64_t last = result.lastStart;
    if (replaced && last != first) {
        // The selection goes to the last replaced stretch, cut to the data;
        // nothing is left to select when that stretch removed the end.
        if (last < doc->Size()) {
            view.Apply([&](ViewState& s) {
                s.layout.caretOffset = last;
                return SelectBytes(
                    s, view.Geometry(), doc->Size(), last, last + std::int64_t{ pattern.Length() } - 1);
            });
        } else {
            // The caret on the end-of-file position is brought into view,
            // shown, and named by the status line.
            view.Apply([](ViewState& s) {
                s.selection.selectionActive = false;
                return ViewRefresh{};
            });
            view.ShowCaretAt(last);
        }
    }
    if (replaced)
        ShowResult(state.findDialog, IDS_REPLACED_ONE, IDS_REPLACED_MANY, result.count);
    // Something was replaced: the beep says the pass is over, nothing is missing.
    MessageBeep();
}

// Tells in the dialog how many matches the whole document holds; the caret
// and the selection stay. A cancelled count says nothing.
void FindController::CountFromDialog(const FindReplaceNotification& n, const SearchPattern& pattern)
{
    Remember(n);
    WaitCursor wait;
    std::int64_t count = 0;
    LongWork work(&view, IDS_PROGRESS_COUNTING);
    const bool counted = CountMatches(view.GetDocument()->Data(), pattern, &count, &work);
    work.Finish();
    if (work.Stopped())
        return;
    if (!counted) {
        (void)AppMessage(
            StoreUnreadable(view.GetDocument()->Data()) ? IDS_SEARCH_UNREADABLE : IDS_SEARCH_NO_MEMORY,
            MsgButtons::Ok, MsgIcon::Error);
        return;
    }
    ShowResult(state.findDialog, IDS_COUNT_ONE, IDS_COUNT_MANY, count);
}

// After a step from the dialog: a match moves the dialog aside, a miss is
// told, a cancel says nothing.
void FindController::ShowStep(FindResult result)
{
    if (result == FindResult::Found)
        MoveDialogAside(state.findDialog);
    else if (result == FindResult::NotFound)
        NotFound();
}

// Keeps the dialog off the top left corner of the text area: above it when
// there is room, else below it.
void FindController::MoveDialogAside(QWidget* dialog)
{
    if (!dialog)
        return;
    const QPoint corner = view.mapToGlobal(QPoint(0, 0));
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
} // namespace tavix
