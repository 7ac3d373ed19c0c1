#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

#include "platform/Modal.h"

namespace tavix {
// Answers message boxes, dialogs and file dialogs from queues filled by the
// test, and records every message it was shown. Installed for its lifetime;
// the responder it replaced comes back afterwards. A question, dialog or file
// dialog with no scripted answer fails the test and answers Cancel.
class ScriptedResponder : public ModalResponder {
public:
    ScriptedResponder();
    ~ScriptedResponder() override;

    void AnswerMessage(int result) { messageAnswers.push_back(result); }
    // The same, after running `meanwhile`, as if it happened while the
    // question was open.
    void AnswerMessage(int result, std::function<void()> meanwhile)
    {
        messageAnswers.push_back(result);
        whileAsked.resize(messageAnswers.size());
        whileAsked.back() = std::move(meanwhile);
    }
    // The action fills the dialog's fields and returns its result.
    void AnswerDialog(std::function<int(QDialog&)> action) { dialogAnswers.push_back(std::move(action)); }
    void AnswerFileName(const QString& path) { fileAnswers.push_back(path); }

    int Message(const MessageRequest& request) override;
    int Dialog(QDialog& dialog) override;
    QString FileName(const FileRequest& request) override;

    std::vector<MessageRequest> messages;
    std::vector<FileRequest> fileRequests;
    QStringList dialogTitles;

private:
    ModalResponder* previous = nullptr;
    std::deque<int> messageAnswers;
    std::deque<std::function<void()>> whileAsked; // beside messageAnswers, where given
    std::deque<std::function<int(QDialog&)>> dialogAnswers;
    std::deque<QString> fileAnswers;
};
} // namespace tavix
