#include "view/BynexView.h"

#include <QAccessible>
#include <QApplication>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/edit/ModeRules.h"
#include "core/res/StringTable.h"
#include "core/view/ScrollMapping.h"
#include "core/view/StatusText.h"
#include "doc/BynexDoc.h"
#include "platform/StatusWindow.h"
#include "view/ViewAccessible.h"
#include "view/ViewAnnouncer.h"

using namespace tavix;

namespace {
// A fixed-pitch family: the system's fixed font, else one that is commonly there.
QString FixedPitchFamily()
{
    // The search runs once, on the first call; later calls and other views get the same family.
    static const QString family = [] {
        const QStringList candidates = { QFontDatabase::systemFont(QFontDatabase::FixedFont).family(),
            QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Noto Sans Mono"),
            QStringLiteral("Monospace") };
        for (const QString& name : candidates) {
            QFont f(name);
            f.setStyleHint(QFont::Monospace);
            // QFontInfo describes the font the system really picked, so a name that is not
            // installed is judged by its substitute, and the substitute's family is what gets
            // returned.
            if (QFontInfo(f).fixedPitch())
                return QFontInfo(f).family();
        }
        return candidates.front();
    }();
    return family;
}
} // namespace

CBynexView::CBynexView(
    CBynexDoc* document, const SettingsRecord& settings, const ViewCommandTable& commands, QWidget* parent)
    : QWidget(parent)
    , document(document)
    , settings(settings)
    , commands(commands)
{
    // Until the first layout: the setting.
    state.layout.bytesPerLine = std::max(1, settings.bytesPerLine);
    state.layout.lineLength = settings.offsetLength + 4 * settings.bytesPerLine + 3;
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);

    statusBar = new StatusWindow(this);
    statusBar->resize(statusBar->sizeHint());
    statusBar->SetPartText(0, QString::fromLatin1(LoadString(IDS_IDLE_PROMPT)));
    hScrollBar = new QScrollBar(Qt::Horizontal, this);
    vScrollBar = new QScrollBar(Qt::Vertical, this);
    for (QScrollBar* bar : { hScrollBar, vScrollBar }) {
        bar->setFocusPolicy(Qt::NoFocus);
        bar->setRange(0, 0);
        connect(bar, &QAbstractSlider::actionTriggered, this,
            [this, bar](int action) { OnScrollBarAction(bar, action); });
    }

    // A released thumb shows the position of the line it left at the top.
    connect(
        vScrollBar, &QAbstractSlider::sliderReleased, this, [this] { OnVScroll(ScrollCode::ThumbPosition); });

    // The wheel over the vertical bar scrolls as it does over the text; the
    // bars' context menus are watched for the thumb they move themselves.
    vScrollBar->installEventFilter(this);
    hScrollBar->installEventFilter(this);

    barTimer.setSingleShot(true);
    barTimer.setInterval(0);
    connect(&barTimer, &QTimer::timeout, this, [this] {
        for (QScrollBar* bar : std::exchange(pendingBars, {}))
            bar->setValue(bar == vScrollBar ? state.layout.vScrollPos : state.layout.firstColumn);
    });
    caretTimer.setParent(this);
    connect(&caretTimer, &QTimer::timeout, this, [this] {
        caretBlinkOn = !caretBlinkOn;
        update(QRect(caretPoint.x, caretPoint.y, state.layout.charWidth, state.layout.lineHeight));
    });
    document->AddView(this);
    connect(document, &CBynexDoc::bytesChanged, this, &CBynexView::OnBytesChanged);
    connect(document, &CBynexDoc::modifiedChanged, this, &CBynexView::UpdateWindowText);
    connect(document, &CBynexDoc::pathNameChanged, this, &CBynexView::UpdateWindowText);
    connect(document, &CBynexDoc::readOnlyChanged, this, &CBynexView::UpdateStatus);
    connect(document, &CBynexDoc::updateRequested, this, &CBynexView::OnUpdate);
    connect(document, &CBynexDoc::highlightsChanged, this, &CBynexView::OnHighlightsChanged);
    connect(document, &CBynexDoc::marksChanged, this, [this] {
        Repaint(-1);
        UpdateStatus();
    });
    UpdateWindowText();
    InstallViewAccessible();
    announcer = new ViewAnnouncer(*this);
}

// Undoes the AddView of the constructor, so the document must still be alive when the view goes.
CBynexView::~CBynexView()
{
    document->RemoveView(this);
}

std::int32_t CBynexView::OffsetLength() const
{
    return OffsetColumnLength(settings.offsetLength, state.layout.offsetGap, DocSize());
}

std::int64_t CBynexView::DocSize() const
{
    return document->Size();
}

void CBynexView::OnUpdate()
{
    RecalcLayout();
}

void CBynexView::OnBytesChanged(const DocChange& change, QObject* origin)
{
    // Caret, selection and top line stay inside the data, whoever changed it.
    KeepViewInside(state, Geometry(), DocSize());
    const std::int64_t bytesPerLine = BytesPerLine();
    const std::int64_t first = change.pos / bytesPerLine;
    const std::int64_t last = (change.pos + std::max<std::int64_t>(change.inserted, 1) - 1) / bytesPerLine;
    // A rule of this view changed the bytes: they are shown with what it asks for.
    if (changing > 0 && origin == this) {
        changed.sizeChanged = changed.sizeChanged || change.SizeChanged();
        changed.firstLine = changed.any ? std::min(changed.firstLine, first) : first;
        changed.lastLine = changed.any ? std::max(changed.lastLine, last) : last;
        changed.any = true;
        return;
    }
    if (change.SizeChanged()) {
        RecalcLayout();
        return;
    }
    // The same size: only the lines that changed. One line of the view that
    // asked is painted at once, so that typing feels instant.
    if (first == last && origin == this) {
        Repaint(first);
        return;
    }
    const LayoutState& l = state.layout;
    const std::int64_t top = std::max(first, l.topLine);
    const std::int64_t bottom = std::min(last, l.topLine + l.visibleLines);
    if (top <= bottom)
        update(LineRect(top) | LineRect(bottom));
    UpdateStatus();
}

void CBynexView::OnHighlightsChanged(std::int64_t begin, std::int64_t end)
{
    const LayoutState& l = state.layout;
    const std::int64_t bytesPerLine = BytesPerLine();
    if (end <= begin || bytesPerLine <= 0)
        return;
    const std::int64_t top = std::max(begin / bytesPerLine, l.topLine);
    const std::int64_t bottom = std::min((end - 1) / bytesPerLine, l.topLine + l.visibleLines);
    if (top <= bottom)
        update(LineRect(top) | LineRect(bottom));
}

void CBynexView::UpdateWindowText()
{
    windowText
        = QString::fromStdString(ViewWindowText(document->pathName.toStdString(), document->IsModified()));
}

void CBynexView::RecalcLayout()
{
    Layout(width(), height());
}

// False while printing, which leaves the screen font and the metrics taken from it as they are.
bool CBynexView::CreateScreenFont()
{
    if (printing)
        return false;
    // Points become pixels at the screen's resolution: 10 points at 96 dpi are 10 * 96 / 72 =
    // 13.3, rounded to 13.
    const int pixels
        = static_cast<int>(std::lround(settings.fontSize * static_cast<double>(logicalDpiY()) / 72.0));
    QFont font(FixedPitchFamily());
    font.setPixelSize(std::max(1, pixels));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    // Kerning would shift characters out of their fixed columns.
    font.setKerning(false);
    screenFont = font;
    return true;
}

void CBynexView::Layout(int width, int height)
{
    LayoutState& l = state.layout;
    if (CreateScreenFont()) {
        const QFontMetrics fm(screenFont, this);
        l.charWidth = std::max(1, fm.averageCharWidth());
        l.lineHeight = std::max(1, fm.height() + std::max(0, fm.leading()));
    }

    const int statusHeight = statusBar->height();
    statusBar->setGeometry(0, height - statusHeight, width, statusHeight);
    l.clientHeight = height - statusHeight;
    l.clientWidth = width;

    const int hh = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, hScrollBar);
    const int vw = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, vScrollBar);
    const int sw = sideStrip && !sideStrip->isHidden() ? sideStrip->sizeHint().width() : 0;
    hScrollBar->setGeometry(0, l.clientHeight - hh, l.clientWidth - vw - sw, hh);
    vScrollBar->setGeometry(l.clientWidth - vw, 0, vw, l.clientHeight);
    if (sw > 0)
        sideStrip->setGeometry(l.clientWidth - vw - sw, 0, sw, l.clientHeight);
    l.clientWidth -= vw + sw;
    l.clientHeight -= hh;

    const auto edges = StatusPartEdges(l.clientWidth);
    statusBar->SetParts({ edges[0], edges[1], edges[2] });

    ComputeLayout(
        l, state.selection, { settings.bytesPerLine, OffsetLength(), settings.autoBytesPerLine }, DocSize());
    if (settings.autoBytesPerLine == kAutomaticBytesPerLine)
        emit bytesPerLineFitted(l.bytesPerLine);

    vScrollBar->setRange(0, l.vScrollMax);
    vScrollBar->setPageStep(ThumbPageStep(l.visibleLines, l.vScrollMax, l.lineCount));
    vScrollBar->setValue(l.vScrollPos);
    hScrollBar->setRange(0, l.hScrollMax);
    hScrollBar->setPageStep(l.visibleColumns);
    hScrollBar->setValue(0);

    Repaint(-1);
}

// Rows start 2 pixels down: with a line height of 16, row 3 begins at 50. One row past
// visibleLines is accepted and cut to the client area; a line further off gives an empty
// rectangle.
QRect CBynexView::LineRect(std::int64_t line) const
{
    const LayoutState& l = state.layout;
    if (line < l.topLine || line > l.topLine + l.visibleLines)
        return {};
    const auto row = static_cast<int>(line - l.topLine);
    const QRect r(0, row * l.lineHeight + 2, l.clientWidth, l.lineHeight);
    return r & QRect(0, 0, l.clientWidth, l.clientHeight);
}

void CBynexView::Repaint(std::int64_t line)
{
    PaintLine(line);
    // Also when nothing could be painted (hidden, or the line off screen).
    PlaceCaret();
    UpdateStatus();
}

void CBynexView::PaintLine(std::int64_t line)
{
    // The whole view is queued, so that bursts of keys paint once and no
    // paint runs while Qt changes the geometry; one line (typing, a caret
    // step) is painted at once so that it feels instant.
    if (line == -1)
        update(0, 0, state.layout.clientWidth, state.layout.clientHeight);
    else if (const QRect r = LineRect(line); !r.isEmpty())
        repaint(r);
}

// Empty while the view has no caret or the caret is out of sight, so callers can pass it to
// update() untested.
QRect CBynexView::CaretRect() const
{
    if (!caretCreated || !caretPoint.visible)
        return {};
    return { caretPoint.x, caretPoint.y, state.layout.charWidth, state.layout.lineHeight };
}

void CBynexView::PlaceCaret()
{
    if (printing)
        return;
    const CaretPoint p
        = CaretPosition(state.layout, state.selection, state.edit, BytesPerLine(), OffsetLength());
    // An unmoved caret keeps its blink phase, so repaints do not hold it lit.
    if (p.x == caretPoint.x && p.y == caretPoint.y && p.visible == caretPoint.visible)
        return;
    // Queues the old place before caretPoint changes and the new one after, so that the old caret
    // is erased.
    update(CaretRect());
    caretPoint = p;
    // A moved caret shows at once and starts its blink again.
    caretBlinkOn = true;
    // Restarting gives the moved caret a full interval of being shown. A stopped timer stays
    // stopped: there is no focus, or the platform's caret does not blink.
    if (caretTimer.isActive())
        caretTimer.start();
    update(CaretRect());
}

void CBynexView::UpdateVScrollPos()
{
    LayoutState& l = state.layout;
    l.vScrollPos = VScrollPosFor(l.vScrollMax, l.topLine, l.lineCount);
    ShowBarPosition(vScrollBar);
}

void CBynexView::UpdateHScrollPos()
{
    ShowBarPosition(hScrollBar);
}

void CBynexView::ShowBarPosition(QScrollBar* bar)
{
    // While an accessibility client listens every move of a bar is an event
    // on its bus: a burst of keys moves the bars once, after the events
    // queued so far.
    if (QAccessible::isActive()) {
        if (std::find(pendingBars.begin(), pendingBars.end(), bar) == pendingBars.end())
            pendingBars.push_back(bar);
        barTimer.start();
        return;
    }
    bar->setValue(bar == vScrollBar ? state.layout.vScrollPos : state.layout.firstColumn);
}

void CBynexView::OnScrollBarAction(QScrollBar* bar, int action)
{
    ScrollCode code;
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: code = ScrollCode::LineUp; break;
    case QAbstractSlider::SliderSingleStepAdd: code = ScrollCode::LineDown; break;
    case QAbstractSlider::SliderPageStepSub: code = ScrollCode::PageUp; break;
    case QAbstractSlider::SliderPageStepAdd: code = ScrollCode::PageDown; break;
    case QAbstractSlider::SliderToMinimum: code = ScrollCode::Top; break;
    case QAbstractSlider::SliderToMaximum: code = ScrollCode::Bottom; break;
    case QAbstractSlider::SliderMove: code = ScrollCode::ThumbTrack; break;
    default: return;
    }
    // The bar moves its thumb itself after this; the position set here wins.
    const std::int32_t track = bar->sliderPosition();
    // `track` must be read before this reset. Putting the thumb back on the current value keeps it
    // still when the scroll is refused, as for an empty document.
    bar->setSliderPosition(bar->value());
    if (bar == vScrollBar)
        OnVScroll(code, track);
    else
        OnHScroll(code, track);
}

// ApplyVScroll moves the layout and returns the value the bar should show. `position` matters for
// a dragged thumb; the wheel passes 0 for its line steps.
void CBynexView::OnVScroll(ScrollCode code, std::int32_t position)
{
    if (DocSize() == 0)
        return;
    const std::int32_t bar = ApplyVScroll(state.layout, code, position, DocSize(), BytesPerLine());
    vScrollBar->setValue(bar);
    Repaint(-1);
}

void CBynexView::OnHScroll(ScrollCode code, std::int32_t position)
{
    if (DocSize() == 0)
        return;
    const std::int32_t bar = ApplyHScroll(state.layout, code, position);
    hScrollBar->setValue(bar);
    Repaint(-1);
}

void CBynexView::UpdateStatus()
{
    const CBynexDoc& doc = *document;
    const SelectionState& s = state.selection;
    // With a selection just the first part is rewritten; the other two keep their texts.
    if (s.selectionActive) {
        statusBar->SetPartText(0, QString::fromStdString(SelectionStatusText(s.selStart, s.selEnd)));
        emit statusUpdated();
        return;
    }
    const std::int64_t size = DocSize();
    statusBar->SetPartText(0,
        QString::fromStdString(CaretStatusText(
            doc.Data(), state.layout.caretOffset, settings.showUnsigned, settings.binaryMode)));
    statusBar->SetPartText(1,
        QString::fromStdString(
            ModeStatusText(settings.charSetFont, doc.readOnly, state.edit.insertMode, settings.binaryMode)));
    statusBar->SetPartText(2, QString::fromStdString(SizeStatusText(size)));
    emit statusUpdated();
}

void CBynexView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Layout(event->size().width(), event->size().height());
}

void CBynexView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // Menus only borrow the keyboard: coming back from one, the view is laid
    // out as it was, and a caret that was kept needs nothing at all.
    const bool fromMenu
        = event->reason() == Qt::PopupFocusReason || event->reason() == Qt::MenuBarFocusReason;
    if (fromMenu && caretCreated)
        return;
    LayoutState& l = state.layout;
    // Coming back from a menu skips the layout below, so the character size must be measured here
    // if no layout has done it yet.
    if ((l.charWidth == 0 || l.lineHeight == 0) && CreateScreenFont()) {
        const QFontMetrics fm(screenFont, this);
        l.charWidth = std::max(1, fm.averageCharWidth());
        l.lineHeight = std::max(1, fm.height() + std::max(0, fm.leading()));
    }
    if (!fromMenu)
        RecalcLayout();
    // Set before the calls below, because CaretRect stays empty without it.
    caretCreated = true;
    caretBlinkOn = true;
    // The flash time covers a full on and off cycle, so 1000 ms toggles the caret every 500. At
    // zero or less the timer is not started and the caret stays lit.
    const int flash = QApplication::cursorFlashTime();
    if (flash > 0)
        caretTimer.start(flash / 2);
    PlaceCaret();
    // PlaceCaret returns early for a caret that has not moved, so its cell is queued here to make
    // it appear again.
    update(CaretRect());
}

void CBynexView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    RecalcLayout();
}

void CBynexView::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    // A menu opening over the view leaves the keyboard focus here, and the caret with it.
    if (event->reason() == Qt::PopupFocusReason && QApplication::focusWidget() == this)
        return;
    // Queued before caretCreated is cleared; afterwards CaretRect is empty and the old caret would
    // stay on screen.
    update(CaretRect());
    caretTimer.stop();
    caretCreated = false;
}

void CBynexView::wheelEvent(QWheelEvent* event)
{
    event->accept();
    // Fine wheels send parts of a notch, which are saved up: three steps of 50 make 150, one notch
    // with 30 left over. Division and remainder both round towards zero, so scrolling the other
    // way behaves alike.
    wheelRemainder += event->angleDelta().y();
    const int notches = wheelRemainder / 120;
    wheelRemainder %= 120;
    // With Ctrl the wheel zooms every view, a point per notch.
    if (event->modifiers() & Qt::ControlModifier) {
        if (notches != 0)
            emit zoomRequested(notches);
        return;
    }
    if (notches == 0 || DocSize() == 0)
        return;
    // Each notch scrolls the platform's lines per notch, line by line as the bar's arrows do.
    const int lines = std::abs(notches) * std::max(1, QApplication::wheelScrollLines());
    const ScrollCode code = notches > 0 ? ScrollCode::LineUp : ScrollCode::LineDown;
    // The layout moves line by line, but the bar is set and the view queued once, after the last
    // step.
    std::int32_t bar = state.layout.vScrollPos;
    for (int i = 0; i < lines; ++i)
        bar = ApplyVScroll(state.layout, code, 0, DocSize(), BytesPerLine());
    vScrollBar->setValue(bar);
    Repaint(-1);
}

bool CBynexView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == vScrollBar && event->type() == QEvent::Wheel) {
        wheelEvent(static_cast<QWheelEvent*>(event));
        return true;
    }
    if ((watched == vScrollBar || watched == hScrollBar) && event->type() == QEvent::ContextMenu
        && !inBarMenu) {
        // "Scroll here" moves the thumb without a scroll action: the view
        // follows it as it follows a drag released there.
        auto* bar = static_cast<QScrollBar*>(watched);
        // sendEvent passes through this filter again; the flag lets that second pass reach the bar
        // instead of looping. The call returns when the menu has closed, so the bar's value can be
        // compared straight after it.
        inBarMenu = true;
        QCoreApplication::sendEvent(bar, event);
        inBarMenu = false;
        // Menu entries that do trigger an action have already gone through OnScrollBarAction,
        // which leaves bar and layout equal, so nothing is scrolled twice.
        if (bar == vScrollBar && bar->value() != state.layout.vScrollPos) {
            OnVScroll(ScrollCode::ThumbTrack, bar->value());
            OnVScroll(ScrollCode::ThumbPosition);
        } else if (bar == hScrollBar && bar->value() != state.layout.firstColumn) {
            OnHScroll(ScrollCode::ThumbTrack, bar->value());
        }
        // The bar has already had the event, so it must not be delivered again.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool CBynexView::OnCmdMsg(int id)
{
    // Any command ends the typing run.
    state.edit.typingRun = 0;
    // The maps are asked in order and the first that handles the command ends the search, so an
    // earlier map wins over a later one.
    for (const CommandMap<CBynexView>* map : commands)
        if (DispatchCommand(*map, *this, id))
            return true;
    return false;
}

// Here `state` is the command's state and hides the view's member of that name. Asking about a
// command leaves the typing run alone, unlike OnCmdMsg.
bool CBynexView::OnUpdateCmd(int id, CommandState& state)
{
    for (const CommandMap<CBynexView>* map : commands)
        if (UpdateCommand(*map, *this, id, state))
            return true;
    return false;
}
