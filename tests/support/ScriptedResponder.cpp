/*
 * Stands in for the user by handing out queued answers, oldest first. Construction installs the
 * object and destruction puts back the responder it replaced, so nested ones must end in reverse
 * order. Each request is recorded before its queue is checked, so even an unexpected one leaves a
 * trace.
 */
#include "ScriptedResponder.h"

#include <gtest/gtest.h>

namespace tavix {
ScriptedResponder::ScriptedResponder()
{
    previous = SetModalResponder(this);
}

ScriptedResponder::~ScriptedResponder()
{
    SetModalResponder(previous);
    // A leftover answer fails the test, since the prompt it was queued for never came.
    EXPECT_TRUE(messageAnswers.empty()) << "unused message answers";
    EXPECT_TRUE(dialogAnswers.empty()) << "unused dialog answers";
    EXPECT_TRUE(fileAnswers.empty()) << "unused file answers";
}

int ScriptedResponder::Message(const MessageRequest& request)
{
    messages.push_back(request);
    // An OK-only box needs no script, yet it uses up a waiting answer, even one meant for a later
    // question.
    if (request.buttons == MsgButtons::Ok && messageAnswers.empty())
        return IDOK;
    if (messageAnswers.empty()) {
        ADD_FAILURE() << "unexpected question: " << request.text.toStdString();
        return IDCANCEL;
    }
    int answer = messageAnswers.front();
    messageAnswers.pop_front();
    if (!whileAsked.empty()) {
        // Both queues are popped before this runs, so it can raise further messages and they get
        // the next answers.
        const std::function<void()> meanwhile = std::move(whileAsked.front());
        whileAsked.pop_front();
        if (meanwhile)
            meanwhile();
    }
    return answer;
}

int ScriptedResponder::Dialog(QDialog& dialog)
{
    dialogTitles << dialog.windowTitle();
    if (dialogAnswers.empty()) {
        ADD_FAILURE() << "unexpected dialog: " << dialog.windowTitle().toStdString();
        return QDialog::Rejected;
    }
    auto action = std::move(dialogAnswers.front());
    dialogAnswers.pop_front();
    return action(dialog);
}

QString ScriptedResponder::FileName(const FileRequest& request)
{
    fileRequests.push_back(request);
    if (fileAnswers.empty()) {
        ADD_FAILURE() << "unexpected file dialog: " << request.caption.toStdString();
        return {};
    }
    QString path = fileAnswers.front();
    fileAnswers.pop_front();
    return path;
}
} // namespace tavix
