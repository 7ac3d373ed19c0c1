#pragma once

#include <QString>

class QDialog;
class QWidget;

namespace tavix {
// Every message box, modal dialog and file dialog of the editor goes through
// these calls. A test installs a responder that answers them in place of a
// user; without one the real windows are shown.

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Error, Warning, Information, Question };
// Results, numbered as the message box answers the editor's logic speaks of.
enum MsgResult : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

struct MessageRequest {
    QString text;
    QString caption;
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
};

struct FileRequest {
    bool save = false;
    QString caption;
    QString proposedName; // file name or path the dialog starts with
    QString filter;
    // Asks before a file that does not exist yet is created; No goes back to
    // the dialog. Replacing a file is asked by the save dialog itself.
    bool createPrompt = false;
};

class ModalResponder {
public:
    virtual ~ModalResponder() = default;
    virtual int Message(const MessageRequest& request) = 0;
    // Acts on a dialog that is about to run modally (fills fields, presses
    // buttons) and returns its result, as QDialog::exec would.
    virtual int Dialog(QDialog& dialog) = 0;
    // The chosen path, or an empty string for Cancel.
    virtual QString FileName(const FileRequest& request) = 0;
};

// nullptr restores the real windows. Returns the responder it replaces.
ModalResponder* SetModalResponder(ModalResponder* responder);

int ShowMessage(QWidget* owner, const MessageRequest& request);
// The application's standard message box: its title as the caption.
int AppMessage(const QString& text, MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None);
// A string-table message in the standard message box.
int AppMessage(int stringId, MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None);

int RunModal(QDialog& dialog);
QString AskFileName(QWidget* owner, const FileRequest& request);
} // namespace tavix
