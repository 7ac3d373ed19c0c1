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
#include "platform/Modal.h"
#include "platform/WaitCursor.h"
#include "res/StringTable.h"
#include "search/PatternParse.h"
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

// A search text in the mode of the find state; a malformed one (none is
// stored but the empty text) stands for nothing, which finds nothing.
SearchPattern StoredPattern(
    const QString& text, const FindState& find, bool matchCase, bool wholeWord, bool bigEndian)
{
    SearchPattern pattern;
    std::string problem;
    if (!FieldPattern(
            text, false, find.findMode, find.findWidth, matchCase, wholeWord, bigEndian, &pattern, &problem))
        return SearchPattern();
    return pattern;
}

// The bytes of a replacement in the mode of the find state; false for a
// malformed one, which replaces nothing.
bool ReplacementBytes(const QString& text, const FindState& find, bool bigEndian, std::string* bytes)
{
    SearchPattern pattern;
    std::string problem;
    if (!FieldPattern(text, true, find.findMode, find.findWidth, true, false, bigEndian, &pattern, &problem))
        return false;
    bytes->assign(pattern.bytes.begin(), pattern.bytes.end());
    return true;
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
    if (find.findMode == FindMode::HexBytes) {
        // Any selected bytes, zero bytes and line breaks too.
        if (SelectionHexText(GetDocument()->Data(), state.selection, CFindReplaceDialog::kMaxText, &selected))
            initial = QString::fromStdString(selected);
    } else if (find.findMode == FindMode::Text
        && SelectionFindText(
            GetDocument()->Data(), state.selection, CFindReplaceDialog::kMaxText, &selected)) {
        initial = AnsiToString(selected.data(), static_cast<std::int64_t>(selected.size()));
    }
    unsigned options = 0;
    if (find.findDown)
        options |= FR_DOWN;
    if (find.findMatchCase)
        options |= FR_MATCHCASE;
    if (find.findWholeWord)
        options |= FR_WHOLEWORD;

    auto* dialog = new CFindReplaceDialog(
        findOnly, initial, find.replaceText, options, this, find.findMode, find.findWidth);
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
    if (n.flags & (FR_FINDNEXT | FR_REPLACE | FR_REPLACEALL | FR_COUNT)) {
        ShowPrompt(this, {});
        // A malformed field is refused before anything is stored or searched;
        // the dialog stays open for the user to mend it.
        SearchPattern pattern;
        std::string problem;
        const bool replacing = n.flags & (FR_REPLACE | FR_REPLACEALL);
        const bool bigEndian = settings.binaryMode == 1;
        if (!FieldPattern(
                n.findWhat, false, n.mode, n.width, matchCase, wholeWord, bigEndian, &pattern, &problem)
            || (replacing
                && !FieldPattern(n.replaceWith, true, n.mode, n.width, matchCase, wholeWord, bigEndian,
                    &pattern, &problem))) {
            (void)AppMessage(QString::fromUtf8(problem), MsgButtons::Ok, MsgIcon::Warning);
            return 0;
        }
        find.findMode = n.mode;
        find.findWidth = n.width;
    }
    if (n.flags & FR_FINDNEXT)
        FindNextFromDialog(n.findWhat, down, matchCase, wholeWord);
    else if (n.flags & FR_REPLACE)
        ReplaceCurrent(n.findWhat, down, matchCase, wholeWord, n.replaceWith);
    else if (n.flags & FR_REPLACEALL)
        ReplaceAll(n.findWhat, n.replaceWith, matchCase, wholeWord);
    else if (n.flags & FR_COUNT)
        CountFromDialog(n.findWhat, matchCase, wholeWord);
    return 0;
}

// A search does not continue from the other end of the data.
FindResult CBynexView::FindStep(const QString& text, bool matchCase, bool wholeWord, bool down)
{
    const std::int64_t found
        = FindFromSelection(StoredPattern(text, find, matchCase, wholeWord, settings.binaryMode == 1), down);
    if (found == kSearchCancelled)
        return FindResult::Cancelled;
    return found == -1 ? FindResult::NotFound : FindResult::Found;
}

// Beeps, and says so for whoever does not hear it.
void CBynexView::NotFound()
{
    MessageBeep();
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
    std::string with;
    if (ReplacementBytes(replacement, find, settings.binaryMode == 1, &with)
        && SelectionMatches(StoredPattern(text, find, matchCase, wholeWord, settings.binaryMode == 1)))
        ReplaceSelection(with);
    ShowStep(*this, FindStep(text, matchCase, wholeWord, true));
}

// Replaces the selection when it is a match and every match after it in one
// pass, each search continuing after the text just inserted. It always ends
// with the beep, and tells in the dialog how many it replaced.
void CBynexView::ReplaceAll(const QString& text, const QString& replacement, bool matchCase, bool wholeWord)
{
    find.findText = text;
    find.replaceText = replacement;
    find.findMatchCase = matchCase;
    find.findWholeWord = wholeWord;
    find.findDown = true;
    std::string with;
    if (!ReplacementBytes(replacement, find, settings.binaryMode == 1, &with))
        return;
    WaitCursor wait;
    const SearchPattern pattern = StoredPattern(text, find, matchCase, wholeWord, settings.binaryMode == 1);
    CBynexDoc* doc = GetDocument();
    std::int64_t first;
    const ViewState viewBefore = state;
    if (SelectionMatches(pattern)) {
        first = GetWorkingRange(state.selection, state.layout.caretOffset, doc->Size()).lo;
    } else if (const FindResult step = FindStep(text, matchCase, wholeWord, true);
               step == FindResult::Found) {
        first = state.layout.caretOffset;
    } else {
        if (step == FindResult::NotFound)
            NotFound();
        return;
    }
    ReplaceAllResult result{ first, 0 };
    LongWork work(this, IDS_PROGRESS_REPLACING);
    const bool replaced = doc->Edit(
        [&](ByteStore& data) -> std::optional<DocChange> {
            const std::int64_t before = data.Size();
            if (!ReplaceAllInStore(data, first, pattern, reinterpret_cast<const std::uint8_t*>(with.data()),
                    static_cast<std::int64_t>(with.size()), &result, &work))
                return std::nullopt;
            // From the first match to the end of the last replacement.
            const std::int64_t end = result.lastStart + static_cast<std::int64_t>(with.size());
            return DocChange{ first, end - (data.Size() - before) - first, end - first };
        },
        this);
    work.Finish();
    if (work.Stopped()) {
        // The caret and the selection go back to where they were.
        state = viewBefore;
        UpdateVScrollPos();
        Repaint(-1);
        return;
    }
    // Bytes that cannot be read stop the pass; nothing is replaced.
    if (!replaced && StoreUnreadable(doc->Data()))
        (void)AppMessage(IDS_SEARCH_UNREADABLE, MsgButtons::Ok, MsgIcon::Error);
    const std::int64_t last = result.lastStart;
    if (replaced && last != first) {
        // The selection goes to the last replaced stretch, cut to the data;
        // nothing is left to select when that stretch removed the end.
        state.layout.caretOffset = last;
        if (last < doc->Size()) {
            SelectRange(last, last + std::int64_t{ pattern.Length() } - 1);
        } else {
            // The caret on the end-of-file position is brought into view,
            // shown, and named by the status line.
            state.selection.selectionActive = false;
            RecalcLayout();
        }
    }
    if (replaced)
        ShowResult(find.findDialog, IDS_REPLACED_ONE, IDS_REPLACED_MANY, result.count);
    // Something was replaced: the beep says the pass is over, nothing is missing.
    MessageBeep();
}

// Tells in the dialog how many matches the whole document holds; the caret
// and the selection stay. A cancelled count says nothing.
void CBynexView::CountFromDialog(const QString& text, bool matchCase, bool wholeWord)
{
    find.findText = text;
    find.findMatchCase = matchCase;
    find.findWholeWord = wholeWord;
    WaitCursor wait;
    std::int64_t count = 0;
    LongWork work(this, IDS_PROGRESS_COUNTING);
    const bool counted = CountMatches(GetDocument()->Data(),
        StoredPattern(text, find, matchCase, wholeWord, settings.binaryMode == 1), &count, &work);
    work.Finish();
    if (work.Stopped())
        return;
    if (!counted) {
        (void)AppMessage(
            StoreUnreadable(GetDocument()->Data()) ? IDS_SEARCH_UNREADABLE : IDS_SEARCH_NO_MEMORY,
            MsgButtons::Ok, MsgIcon::Error);
        return;
    }
    ShowResult(find.findDialog, IDS_COUNT_ONE, IDS_COUNT_MANY, count);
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
