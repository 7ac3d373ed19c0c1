#pragma once

#include <QObject>
#include <QString>

#include <string>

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

    // What the dialog tells: a button pressed, with its fields, or the
    // dialog closed.
    int OnFindReplaceMessage(const FindReplaceNotification& notification);

    FindState state;

signals:
    // A Find or Find Next step looks for `pattern`.
    void searched(const tavix::SearchPattern& pattern);

private:
    explicit FindController(CBynexView& view);

    void OpenFindDialog(bool findOnly);
    // The steps of the dialog's buttons, on the fields as the press parsed
    // them: what to find and the bytes that replace it.
    void FindNextFromDialog(const FindReplaceNotification& n, const SearchPattern& pattern);
    void ReplaceCurrent(
        const FindReplaceNotification& n, const SearchPattern& pattern, const std::string& with);
    void ReplaceAll(const FindReplaceNotification& n, const SearchPattern& pattern, const std::string& with);
    void CountFromDialog(const FindReplaceNotification& n, const SearchPattern& pattern);
    // The dialog's choices of this search, kept for the next dialog and F3.
    void Remember(const FindReplaceNotification& n);
    bool BigEndian() const;
    FindResult FindStep(const SearchPattern& pattern, bool down);
    void NotFound();
    void ShowStep(FindResult result);
    void MoveDialogAside(QWidget* dialog);

    CBynexView& view;
};
} // namespace tavix
