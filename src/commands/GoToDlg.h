#pragma once

#include <QDialog>
#include <QString>

#include <cstdint>

class QLineEdit;

namespace tavix {
// Asks for the offset to move the caret to, with the caret at `caret` of
// `size` bytes. An entry that is empty, cannot be read or lies outside the
// data keeps the dialog open with the field in focus.
class CGoToDlg : public QDialog {
    Q_OBJECT
public:
    CGoToDlg(const QString& text, std::int64_t caret, std::int64_t size, QWidget* parent = nullptr);

    void accept() override;

    QString text; // the entry, read back on OK
    std::int64_t offset = 0; // its target on OK

    QLineEdit* edit;

private:
    std::int64_t caret;
    std::int64_t size;
};
} // namespace tavix
