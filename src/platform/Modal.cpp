/*
 * Puts one switch in front of the windows that wait for an answer: with a responder installed the
 * request goes to it, otherwise to the Qt dialog. Message boxes meet in ShowMessage, which
 * translates the editor's button and icon choices to Qt and the pressed button back. AskFileName
 * combines the file dialog with such a message, so a responder sees both questions.
 */
#include "platform/Modal.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include <utility>

#include "core/res/StringTable.h"

namespace tavix {
namespace {
// Not owned: whoever installs a responder must keep it alive until it is replaced.
ModalResponder* responder = nullptr;

QMessageBox::StandardButtons ButtonsOf(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok: return QMessageBox::Ok;
    case MsgButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon IconOf(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::None: return QMessageBox::NoIcon;
    case MsgIcon::Error: return QMessageBox::Critical;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// The file dialog alone: the chosen path, or an empty string for Cancel.
QString ChooseFile(QWidget* owner, const FileRequest& request)
{
    if (responder)
        return responder->FileName(request);
    if (request.save)
        return QFileDialog::getSaveFileName(owner, request.caption, request.proposedName, request.filter);
    return QFileDialog::getOpenFileName(owner, request.caption, request.proposedName, request.filter);
}

int ResultOf(int button)
{
    switch (button) {
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    case QMessageBox::Cancel: return IDCANCEL;
    // Ok and anything unexpected count as IDOK.
    default: return IDOK;
    }
}
} // namespace

ModalResponder* SetModalResponder(ModalResponder* r)
{
    // The previous responder is handed back so that a caller can put it in place again afterwards.
    return std::exchange(responder, r);
}

int ShowMessage(QWidget* owner, const MessageRequest& request)
{
    if (responder)
        return responder->Message(request);
    QMessageBox box(IconOf(request.icon), request.caption, request.text, ButtonsOf(request.buttons), owner);
    // Escape and the box's close button then answer IDCANCEL.
    if (request.buttons == MsgButtons::YesNoCancel || request.buttons == MsgButtons::OkCancel)
        box.setEscapeButton(QMessageBox::Cancel);
    return ResultOf(box.exec());
}

int AppMessage(const QString& text, MsgButtons buttons, MsgIcon icon)
{
    return ShowMessage(
        QApplication::activeWindow(), { text, QString::fromUtf8(LoadString(IDS_APP_TITLE)), buttons, icon });
}

int AppMessage(int stringId, MsgButtons buttons, MsgIcon icon)
{
    return AppMessage(QString::fromUtf8(LoadString(stringId)), buttons, icon);
}

int RunModal(QDialog& dialog)
{
    // The dialog is handed over without being shown.
    if (responder)
        return responder->Dialog(dialog);
    return dialog.exec();
}

QString AskFileName(QWidget* owner, const FileRequest& request)
{
    // A copy, because the proposed name changes from round to round while the caller's request is
    // const.
    FileRequest ask = request;
    for (;;) {
        const QString path = ChooseFile(owner, ask);
        // An empty path must end the loop, as it means Cancel. An existing file, or a request
        // without createPrompt, needs no question either.
        if (path.isEmpty() || !request.createPrompt || QFileInfo::exists(path))
            return path;
        const QString question
            = QString::fromUtf8(LoadString(IDS_CREATE_PROMPT)).arg(QDir::toNativeSeparators(path));
        if (ShowMessage(owner,
                { question, QString::fromUtf8(LoadString(IDS_APP_TITLE)), MsgButtons::YesNo,
                    MsgIcon::Question })
            == IDYES)
            return path;
        // After No the dialog opens again with the refused path as its proposal, so the user can
        // correct a typing error instead of starting over.
        ask.proposedName = path;
    }
}
} // namespace tavix
