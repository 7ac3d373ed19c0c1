#pragma once

#include <QObject>
#include <QString>

#include "core/search/SearchPattern.h"
#include "search/FindState.h"

class CBynexView;
class QWidget;

namespace tavix {
struct FindReplaceNotification;

// Find and Replace of one view: the modeless dialog, the state kept between
// searches, and the steps the dialog's buttons run on the view's selection
// and document. It is a child of the view, made when the view first needs
// one, so that it lives as long as the view while the view knows nothing of
// searching.
class FindController : public QObject {
    Q_OBJECT
public:
    // The view's controller, made on first use.
    static FindController& Of(CBynexView& view);

    // The Find, Replace and Find Next commands.
    void OnEditFind();
    void OnEditReplace();
    void OnEditFindNext();

    // The steps of the dialog's buttons.
    void FindNextFromDialog(const QString& text, bool down, bool matchCase, bool wholeWord);
    void ReplaceCurrent(
        const QString& text, bool down, bool matchCase, bool wholeWord, const QString& replacement);
    void ReplaceAll(const QString& text, const QString& replacement, bool matchCase, bool wholeWord);
    void CountFromDialog(const QString& text, bool matchCase, bool wholeWord);

    FindState state;

signals:
    // A Find or Find Next step looks for `pattern`.
    void searched(const tavix::SearchPattern& pattern);

private:
    explicit FindController(CBynexView& view);

    void OpenFindDialog(bool findOnly);
    int OnFindReplaceMessage(const FindReplaceNotification& notification);
    // The dialog's choices of this search, kept for the next dialog and F3.
    void Remember(const QString& text, bool matchCase, bool wholeWord);
    // `text` in the mode of the find state, numbers in the settings' byte order.
    SearchPattern Pattern(const QString& text, bool matchCase, bool wholeWord) const;
    bool BigEndian() const;
    FindResult FindStep(const SearchPattern& pattern, bool down);
    void NotFound();
    void ShowStep(FindResult result);
    void MoveDialogAside(QWidget* dialog);

    CBynexView& view;
};
} // namespace tavix
