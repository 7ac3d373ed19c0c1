#pragma once

#include <QDialog>
#include <QString>

#include <cstdint>

class QLineEdit;
class QRadioButton;

// Asks for the lines to export (the offsets of the first and the last line)
// and where the dump goes. The fields are pre-filled in the "x" form; on OK
// they are read back and a negative offset or a last line before the first
// keeps the dialog open.
class CExportHexdumpDlg : public QDialog {
    Q_OBJECT
public:
    CExportHexdumpDlg(std::int64_t startOffset, std::int64_t endOffset, QWidget* parent = nullptr);

    void accept() override;

    std::int32_t exportTo = 1; // 0 file, 1 clipboard
    QString endText;
    QString startText;
    std::int64_t startOffset;
    std::int64_t endOffset;

    QRadioButton* toFile;
    QRadioButton* toClipboard;
    QLineEdit* startEdit;
    QLineEdit* endEdit;
};
