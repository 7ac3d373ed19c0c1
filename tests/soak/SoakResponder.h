#pragma once

#include <QString>

#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "platform/Modal.h"

namespace tavix {
// Answers every message box and dialog of the soak at random and notes what
// it did. It is the modal responder while it lives.
class SoakResponder : public ModalResponder {
public:
    explicit SoakResponder(std::mt19937_64& rng);
    ~SoakResponder() override;
    SoakResponder(const SoakResponder&) = delete;
    SoakResponder& operator=(const SoakResponder&) = delete;

    int Message(const MessageRequest& request) override;
    // Fills the fields of any dialog with plausible values, then presses OK
    // (or, now and then, Cancel). A dialog that refuses its fields is
    // cancelled.
    int Dialog(QDialog& dialog) override;
    QString FileName(const FileRequest& request) override;

    void Note(std::string s);
    bool Chance(int percent) { return Below(100) < percent; }
    int Below(int n) { return static_cast<int>(rng() % static_cast<std::uint64_t>(n)); }

    std::vector<std::string> messages;
    std::vector<std::string> lineValues; // the fields of the last dialog
    std::vector<int> scriptedAnswers; // answers for the next messages, in order
    bool dialogAccepted = false;
    std::string notes;
    QString openPath, savePath;
    QString lastFileName; // the last file dialog's answer

private:
    int Pick(std::initializer_list<int> answers);
    // Numbers in the forms the dialogs read, names, and some rubbish.
    QString FieldValue();

    std::mt19937_64& rng;
};
} // namespace tavix
