#pragma once

#include <QDialog>
#include <QString>

#include "core/commands/ByteHistogram.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace tavix {
class HistogramChart;

// Shows the histogram of a stretch of bytes as a chart, with its entropy,
// the most and the least frequent values, a switch to a logarithmic scale
// and a button that copies the counts as CSV.
class CStatisticsDlg : public QDialog {
    Q_OBJECT
public:
    // `range` says which bytes were counted.
    CStatisticsDlg(const QString& range, const ByteHistogram& histogram, QWidget* parent = nullptr);

    HistogramChart* chart = nullptr;
    QCheckBox* logScale = nullptr;
    QLabel* entropy = nullptr;
    QLabel* extremes = nullptr;
    QPushButton* copyCsv = nullptr;
};
} // namespace tavix
