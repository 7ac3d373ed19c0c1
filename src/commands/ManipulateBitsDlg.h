#pragma once

#include <QDialog>
#include <QString>

#include <array>
#include <cstdint>

class QCheckBox;
class QLabel;

// Shows the eight bits of one byte as check boxes; the offset line and the
// value line follow the boxes while the dialog is open.
class CManipulateBitsDlg : public QDialog {
    Q_OBJECT
public:
    CManipulateBitsDlg(std::int64_t byteOffset, std::uint8_t byteValue, QWidget* parent = nullptr);

    void accept() override;

    std::array<std::int32_t, 8> bitChecks{}; // index i for bit i
    QString offsetLine;
    QString valueLine;
    std::int64_t byteOffset;
    std::uint8_t byteValue;

    std::array<QCheckBox*, 8> bitBoxes{}; // index i for "Bit i"

private:
    void FillControls();
    void ReadControls();

    QLabel* offsetLabel;
    QLabel* valueLabel;
};
