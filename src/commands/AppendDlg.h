#pragma once

#include <QDialog>

#include <cstdint>

class QLineEdit;

// Asks how many zero bytes to append: a whole number from 1 to 1000000.
class CAppendDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAppendDlg(QWidget* parent = nullptr);

    void accept() override;

    static constexpr std::int32_t kMinCount = 1;
    static constexpr std::int32_t kMaxCount = 1000000;
    std::int32_t appendCount = 1;
    QLineEdit* countEdit;
};
