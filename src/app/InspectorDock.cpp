/*
 * Builds a dock with one line edit per inspector row and keeps it in step with the caret of the
 * view it follows. The view's statusUpdated signal goes through RefreshSoon, which limits the
 * rate, to Refresh, which turns the bytes at the inspected offset into text. Enter goes the other
 * way: Commit parses the text, overwrites the bytes through the document and refreshes. A field's
 * modified flag marks a value being typed: Refresh leaves such a field alone while it has the
 * focus.
 */
#include "app/InspectorDock.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

#include "app/BynexApp.h"
#include "core/doc/CaretBytes.h"
#include "core/res/StringTable.h"
#include "doc/BynexDoc.h"
#include "edit/ViewInput.h"
#include "platform/Modal.h"
#include "platform/Text.h"
#include "view/BynexView.h"

namespace tavix {
namespace {
// Shortest gap RefreshSoon leaves after a refresh; 16 ms makes about 62 refreshes a second.
constexpr int kFrameMilliseconds = 16;
}

CInspectorDock::CInspectorDock(QWidget* parent)
    : QDockWidget(QStringLiteral("Inspector"), parent)
{
    setObjectName(QStringLiteral("inspectorDock"));
    // Shown and hidden from the View menu, as the bars are.
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    pending.setSingleShot(true);
    connect(&pending, &QTimer::timeout, this, &CInspectorDock::Refresh);

    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    offsetLine = new QLabel(body);
    byteOrder = new QComboBox(body);
    byteOrder->addItems({ QStringLiteral("Little-endian"), QStringLiteral("Big-endian") });
    // Set before the signal is connected, so that building the dock does not call Refresh while
    // the row fields are still null.
    byteOrder->setCurrentIndex(App().settings.binaryMode != kLittleEndian ? 1 : 0);
    byteOrder->setAccessibleName(Text(IDS_ACC_BYTE_ORDER));
    connect(byteOrder, &QComboBox::currentIndexChanged, this, &CInspectorDock::Refresh);
    layout->addWidget(offsetLine);
    layout->addWidget(byteOrder);

    auto* grid = new QGridLayout;
    // Wide enough for the longest values: a double's digits, a date.
    const int fieldWidth = fontMetrics().horizontalAdvance(QStringLiteral("-1.7976931348623157e+308")) + 16;
    for (int r = 0; r < kInspectorRowCount; ++r) {
        const auto row = static_cast<InspectorRow>(r);
        auto* field = new QLineEdit(body);
        field->setMinimumWidth(fieldWidth);
        field->installEventFilter(this);
        connect(field, &QLineEdit::returnPressed, this, [this, row] { Commit(row); });
        auto* label = new QLabel(QString::fromUtf8(InspectorRowName(row)), body);
        label->setBuddy(field);
        grid->addWidget(label, r, 0);
        grid->addWidget(field, r, 1);
        fields[static_cast<std::size_t>(r)] = field;
    }
    layout->addLayout(grid);
    layout->addStretch(1);
    setWidget(body);
    body->setEnabled(false);
}

void CInspectorDock::SetView(CBynexView* next)
{
    if (next == view)
        return;
    // Without this the view left behind would go on refreshing the dock with each of its caret
    // moves.
    disconnect(viewConnection);
    view = next;
    // Without a view there is nothing to read or write.
    widget()->setEnabled(next != nullptr);
    if (next)
        viewConnection = connect(next, &CBynexView::statusUpdated, this, &CInspectorDock::RefreshSoon);
    Refresh();
}

void CInspectorDock::RefreshSoon()
{
    // A refresh already waiting covers this change too, since it reads the caret when it runs, not
    // when it was asked for.
    if (isHidden() || pending.isActive())
        return;
    // Before the first refresh the clock is not valid, which counts as a full frame gone by. With
    // the last refresh 5 ms ago, the timer is started for the remaining 11 ms.
    const qint64 since = sinceRefresh.isValid() ? sinceRefresh.elapsed() : kFrameMilliseconds;
    if (since >= kFrameMilliseconds)
        Refresh();
    else
        pending.start(static_cast<int>(kFrameMilliseconds - since));
}

void CInspectorDock::Refresh()
{
    // This refresh does the work of one still waiting, which would only repeat it.
    pending.stop();
    if (isHidden())
        return;
    sinceRefresh.start();
    const CBynexDoc* doc = view ? view->GetDocument() : nullptr;
    const ByteStore empty;
    const ByteStore& data = doc ? doc->Data() : empty;
    const std::int64_t at
        = view ? InspectedOffset(view->State().selection, view->State().layout.caretOffset, data.Size()) : 0;
    const CaretBytes<kInspectorBytes> bytes = ReadCaretBytes<kInspectorBytes>(data, at);
    // Bytes of a file that can no longer be read count as past the end.
    const auto available = static_cast<std::size_t>(bytes.readable);
    const bool bigEndian = byteOrder->currentIndex() == 1;

    // An offset of 26 reads "Offset 26=0x1a".
    const QString offset = view ? QStringLiteral("Offset %1=0x%2").arg(at).arg(at, 0, 16) : QString();
    if (offsetLine->text() != offset)
        offsetLine->setText(offset);
    for (int r = 0; r < kInspectorRowCount; ++r) {
        QLineEdit* field = fields[static_cast<std::size_t>(r)];
        // A value being typed stays until Enter, Escape or leaving the row.
        if (field->hasFocus() && field->isModified())
            continue;
        const QString text = QString::fromStdString(
            InspectorText(static_cast<InspectorRow>(r), bytes.bytes, available, bigEndian));
        // setText moves the cursor to the end and drops the selection, so a field whose text is
        // still right is not touched.
        if (field->text() != text)
            field->setText(text);
        // setText clears the flag itself, but a field whose text was already equal skips that call
        // and needs it cleared here.
        field->setModified(false);
    }
}

void CInspectorDock::Commit(InspectorRow row)
{
    QLineEdit* field = Field(row);
    // Enter in a row where nothing was typed writes nothing, so the document gets no edit from it.
    if (!view || !field->isModified())
        return;
    CBynexDoc& doc = *view->GetDocument();
    if (doc.readOnly) {
        ShowEntryMessage(*view, EntryMessage::ReadOnly);
        return;
    }
    const bool bigEndian = byteOrder->currentIndex() == 1;
    const std::optional<InspectorBytes> value
        = ParseInspectorText(row, field->text().toUtf8().toStdString(), bigEndian);
    if (!value) {
        AppMessage(QString::fromUtf8(LoadString(IDS_INSPECTOR_NOT_A_VALUE))
                       .arg(QString::fromUtf8(InspectorRowName(row)), field->text(),
                           QString::fromUtf8(InspectorRowExpects(row))),
            MsgButtons::Ok, MsgIcon::Warning);
        // The typed text is still there, because the focus change to a message box is one that
        // eventFilter ignores. Selecting it lets the next key replace it.
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
        return;
    }
    const std::int64_t at
        = InspectedOffset(view->State().selection, view->State().layout.caretOffset, doc.Size());
    // The value has to fit over bytes that exist, as an overwrite here does not lengthen the
    // document. With 10 bytes and the offset at 8, a 4-byte value would end at 12 and is refused.
    if (at + value->count > doc.Size()) {
        AppMessage(IDS_OVERWRITE_NO_SPACE);
        return;
    }
    if (!doc.Overwrite(at, value->bytes, value->count, view))
        return; // told; the typed text stays for another try
    // The row shows what the bytes read as once they are written.
    field->setModified(false);
    // The flag has to be clear by now, or Refresh would pass over this field, which still has the
    // focus.
    Refresh();
}

void CInspectorDock::showEvent(QShowEvent* event)
{
    QDockWidget::showEvent(event);
    // Refresh does nothing while the dock is hidden, so the fields may be out of date by the time
    // it is shown.
    Refresh();
}

bool CInspectorDock::eventFilter(QObject* watched, QEvent* event)
{
    // Escape, or going to another widget, gives up the value being typed; a
    // message box or a menu over the window only borrows the focus.
    auto* field = qobject_cast<QLineEdit*>(watched);
    const bool escape
        = event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
    const bool left = event->type() == QEvent::FocusOut
        && static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason
        && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason;
    if (field && (escape || left) && field->isModified()) {
        field->setModified(false);
        // With the flag cleared, Refresh puts the value of the bytes back even if the field still
        // has the focus.
        Refresh();
        // Escape is used up here, but a focus-out has to reach the field as well, so that it can
        // do its own work on losing the focus.
        return escape;
    }
    return QDockWidget::eventFilter(watched, event);
}
} // namespace tavix
