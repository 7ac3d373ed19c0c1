#pragma once

#include <QDialog>
#include <QString>

#include <cstdint>

class QLineEdit;

// Asks for the offset and the name of a new bookmark. The offset field is
// pre-filled from `offset` and read back on OK; the dialog stays open while
// a field is not valid.
class CAddBookmarkDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAddBookmarkDlg(std::int64_t offset, QWidget* parent = nullptr);

    void accept() override;

    QString offsetText;
    std::int64_t offset;
    QString name;

    QLineEdit* offsetEdit;
    QLineEdit* nameEdit;
};
