#pragma once

#include <QDialog>
#include <QString>

#include <vector>

#include "core/commands/Checksums.h"

class QLineEdit;
class QPushButton;

namespace tavix {
// Shows checksums, one line each with a Copy button that puts that
// checksum on the clipboard.
class CChecksumsDlg : public QDialog {
    Q_OBJECT
public:
    // `range` says which bytes the checksums are of.
    CChecksumsDlg(
        const QString& range, const std::vector<ChecksumResult>& results, QWidget* parent = nullptr);

    std::vector<QLineEdit*> fields;
    std::vector<QPushButton*> copyButtons;
};
} // namespace tavix
