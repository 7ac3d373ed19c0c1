/*
 * Stands in for the user at modal prompts, drawing its choices from a generator the step code
 * shares, so prompts and steps form one random sequence. Message boxes take a queued answer before
 * a random one, dialogs are filled in by widget kind, and file dialogs get a preset path or none.
 * What was answered stays in the public fields, where the step code reads it to work out the
 * expected bytes.
 */
#include "SoakResponder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include <algorithm>

namespace tavix {
// The generator is held by reference, so it must outlive this object.
SoakResponder::SoakResponder(std::mt19937_64& rng)
    : rng(rng)
{
    SetModalResponder(this);
}

SoakResponder::~SoakResponder()
{
    SetModalResponder(nullptr);
}

int SoakResponder::Message(const MessageRequest& request)
{
    int answer = IDOK;
    switch (request.buttons) {
    case MsgButtons::Ok: answer = IDOK; break;
    case MsgButtons::OkCancel: answer = Pick({ IDOK, IDCANCEL }); break;
    case MsgButtons::YesNo: answer = Pick({ IDYES, IDNO }); break;
    case MsgButtons::YesNoCancel: answer = Pick({ IDYES, IDNO, IDCANCEL }); break;
    }
    // A queued answer replaces the random one, is used once, and is not checked against the
    // buttons of the box.
    if (!scriptedAnswers.empty()) {
        answer = scriptedAnswers.front();
        scriptedAnswers.erase(scriptedAnswers.begin());
    }
    messages.push_back(request.text.toStdString());
    Note("message \"" + request.text.toStdString() + "\" -> " + std::to_string(answer));
    return answer;
}

int SoakResponder::Dialog(QDialog& dialog)
{
    std::string what = "dialog \"" + dialog.windowTitle().toStdString() + "\"";
    // Only enabled, editable fields are recorded, so an index here counts those and not all fields
    // of the dialog.
    lineValues.clear();
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>()) {
        if (!edit->isEnabled() || edit->isReadOnly())
            continue;
        // A hexdump reaching far past the data would write gigabytes of
        // blank lines: its offsets stay small.
        const bool small = dialog.windowTitle() == QStringLiteral("Export hexdump");
        const QString value = small ? QString::number(Below(600)) : FieldValue();
        edit->setText(value);
        lineValues.push_back(value.toStdString());
        what += " [" + value.toStdString() + "]";
    }
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
        if (box->isEnabled() && Chance(50)) {
            box->setChecked(!box->isChecked());
            what += " toggled \"" + box->text().toStdString() + "\"";
        }
    // Several buttons may be picked in turn; in an exclusive group the last one stays chosen.
    for (QRadioButton* radio : dialog.findChildren<QRadioButton*>())
        if (radio->isEnabled() && Chance(30)) {
            radio->setChecked(true);
            what += " chose \"" + radio->text().toStdString() + "\"";
        }
    for (QListWidget* list : dialog.findChildren<QListWidget*>())
        if (list->count() > 0 && Chance(85)) {
            const int row = Below(list->count());
            list->setCurrentRow(row);
            what += " row " + std::to_string(row);
        }
    for (QComboBox* combo : dialog.findChildren<QComboBox*>())
        if (combo->count() > 0 && Chance(50)) {
            combo->setCurrentIndex(Below(combo->count()));
            what += " item " + std::to_string(combo->currentIndex());
        }
    int result = QDialog::Rejected;
    if (Chance(85)) {
        // A dialog may override accept() to check its fields and stay open, so the result is read
        // back and not assumed.
        dialog.accept();
        result = dialog.result();
    }
    if (result != QDialog::Accepted)
        dialog.reject();
    dialogAccepted = result == QDialog::Accepted;
    Note(what + (dialogAccepted ? " -> OK" : " -> Cancel"));
    return result;
}

QString SoakResponder::FileName(const FileRequest& request)
{
    // One request in ten gets an empty path, which stands for a cancelled file dialog.
    const QString path = Chance(10) ? QString() : (request.save ? savePath : openPath);
    Note("file dialog \"" + request.caption.toStdString() + "\" -> " + path.toStdString());
    lastFileName = path;
    return path;
}

void SoakResponder::Note(std::string s)
{
    // Line breaks become bars, so the notes stay on one line.
    std::replace(s.begin(), s.end(), '\n', '|');
    notes += (notes.empty() ? "" : "; ") + s;
}

int SoakResponder::Pick(std::initializer_list<int> answers)
{
    // The list must not be empty, as Below(0) would divide by zero.
    return *(answers.begin() + Below(static_cast<int>(answers.size())));
}

QString SoakResponder::FieldValue()
{
    // A draw of 7 has no case of its own and takes the default.
    switch (Below(10)) {
    case 0: return QString::number(Below(40));
    case 1: return QStringLiteral("x%1").arg(Below(400), 0, 16);
    case 2: return QString::number(Below(3) + 1);
    case 3: return QStringLiteral("-%1").arg(Below(5));
    case 4: return QString();
    case 5: return QStringLiteral("name%1").arg(Below(5));
    case 6: return QStringLiteral("x7fffffff");
    case 8: return QStringLiteral("+%1").arg(Below(40));
    case 9: return QStringLiteral("0x%1").arg(Below(400), 0, 16);
    default: return QString::number(Below(600));
    }
}
} // namespace tavix
