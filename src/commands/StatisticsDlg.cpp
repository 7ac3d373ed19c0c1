/*
 * Builds the statistics dialog from a finished histogram: the labels, the chart and the CSV text
 * are made in the constructor, and later clicks switch the chart's scale, copy the text or close.
 */
#include "commands/StatisticsDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "commands/HistogramChart.h"
#include "core/res/StringTable.h"
#include "platform/Clipboard.h"
#include "platform/Modal.h"
#include "platform/Text.h"

namespace tavix {
namespace {
// The value is written as at least two hex digits padded with 0, so 10 gives 0a; the count then
// fills the next placeholder in decimal.
QString ValueText(int id, int value, std::uint64_t count)
{
    return Text(id).arg(value, 2, 16, QLatin1Char('0')).arg(count);
}
} // namespace

CStatisticsDlg::CStatisticsDlg(const QString& range, const ByteHistogram& histogram, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(Text(IDS_STATISTICS_CAPTION));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(range, this));
    chart = new HistogramChart(histogram, this);
    chart->setAccessibleName(Text(IDS_ACC_HISTOGRAM));
    layout->addWidget(chart, 1);
    entropy = new QLabel(Text(IDS_STATISTICS_ENTROPY).arg(EntropyBits(histogram), 0, 'f', 4), this);
    layout->addWidget(entropy);
    const ByteExtremes e = ExtremesOf(histogram);
    extremes = new QLabel(ValueText(IDS_STATISTICS_MOST, e.mostValue, e.mostCount) + QLatin1Char('\n')
            + ValueText(IDS_STATISTICS_LEAST, e.leastValue, e.leastCount),
        this);
    layout->addWidget(extremes);

    auto* row = new QHBoxLayout;
    logScale = new QCheckBox(Text(IDS_STATISTICS_LOG_SCALE), this);
    connect(logScale, &QCheckBox::toggled, chart, &HistogramChart::SetLogScale);
    row->addWidget(logScale);
    row->addStretch(1);
    copyCsv = new QPushButton(Text(IDS_STATISTICS_COPY_CSV), this);
    // Push buttons in a dialog are auto-default otherwise, and Enter could then trigger the copy.
    copyCsv->setAutoDefault(false);
    // The text is made now and captured by value, so the click handler does not depend on the
    // caller's histogram, which is held here by reference.
    const std::string csv = HistogramCsv(histogram);
    connect(copyCsv, &QPushButton::clicked, this, [csv] {
        if (!SetClipboardText(csv.data(), static_cast<std::int64_t>(csv.size())))
            AppMessage(IDS_NO_CLIPBOARD_ACCESS);
    });
    row->addWidget(copyCsv);
    layout->addLayout(row);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &CStatisticsDlg::reject);
    layout->addWidget(buttons);
}
} // namespace tavix
