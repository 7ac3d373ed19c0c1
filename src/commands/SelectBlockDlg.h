#pragma once

#include <QDialog>
#include <QString>

#include <cstdint>

class QLineEdit;

// Asks for the two ends of a selection, in the order they are to be made.
// An empty field keeps its offset; a field that cannot be read, or reads
// below 0, keeps the dialog open.
class CSelectBlockDlg : public QDialog {
    Q_OBJECT
public:
    CSelectBlockDlg(std::int64_t startOffset, std::int64_t endOffset, QWidget* parent = nullptr);

    void accept() override;

    QString startText;
    QString endText;
    std::int64_t startOffset;
    std::int64_t endOffset;

    QLineEdit* startEdit;
    QLineEdit* endEdit;
};
