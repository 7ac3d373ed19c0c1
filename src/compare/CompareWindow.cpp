/*
 * Shows two documents side by side above a table of their differences, with buttons and keys to
 * step through them, copy one across or export the list. The session finds the differences and
 * signals progress, end and reset; the window answers by refreshing its status and, once, by
 * showing the first difference. Show is where the current difference changes to a new one, whether
 * the request came from the table, a step or the first batch. Scrolling one view moves the other
 * through Follow, with a flag that keeps the two from answering each other. The view that last had
 * the focus decides where stepping starts and which editor the shortcuts reach.
 */
#include "compare/CompareWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>
#include <vector>

#include "app/BynexApp.h"
#include "app/MainFrame.h"
#include "app/ViewCommands.h"
#include "compare/CompareSession.h"
#include "compare/DifferenceModel.h"
#include "core/res/CommandIds.h"
#include "core/res/MenuResources.h"
#include "core/res/StringTable.h"
#include "doc/BynexDoc.h"
#include "edit/ViewInput.h"
#include "platform/Modal.h"
#include "platform/Text.h"
#include "view/BynexView.h"

namespace tavix {
namespace {
// The button is made without a parent; it gets one when the bar joins the window's layout.
QPushButton* Button(QHBoxLayout* row, int textId, const char* name)
{
    auto* button = new QPushButton(Text(textId));
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}
} // namespace

// The session starts comparing while the members are still being set up. Its results come as
// queued calls, which wait for the event loop, so the connections made further down miss none of
// them.
CompareWindow::CompareWindow(CBynexDoc* a, CBynexDoc* b, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , session_(new CompareSession(a, b, App().settings, this))
    , model_(new DifferenceModel(*session_, this))
    , viewA_(new CBynexView(a, App().settings, ViewCommandMaps()))
    , viewB_(new CBynexView(b, App().settings, ViewCommandMaps()))
    , lastUsed_(viewA_)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Text(IDS_COMPARE_CAPTION).arg(a->GetTitle(), b->GetTitle()));
    auto* bar = new QHBoxLayout;
    mode_ = new QComboBox;
    mode_->setObjectName(QStringLiteral("mode"));
    mode_->addItems({ Text(IDS_COMPARE_BYTES), Text(IDS_COMPARE_ALIGNED) });
    bar->addWidget(mode_);
    connect(
        Button(bar, IDS_COMPARE_PREVIOUS, "previous"), &QPushButton::clicked, this, [this] { Step(false); });
    connect(Button(bar, IDS_COMPARE_NEXT, "next"), &QPushButton::clicked, this, [this] { Step(true); });
    connect(Button(bar, IDS_COMPARE_COPY_RIGHT, "copyRight"), &QPushButton::clicked, this,
        [this] { CopyAcross(true); });
    connect(Button(bar, IDS_COMPARE_COPY_LEFT, "copyLeft"), &QPushButton::clicked, this,
        [this] { CopyAcross(false); });
    connect(Button(bar, IDS_COMPARE_EXPORT, "export"), &QPushButton::clicked, this, [this] {
        const QString path = AskFileName(this,
            { true, Text(IDS_COMPARE_EXPORT_CAPTION), QStringLiteral("differences.txt"),
                Text(IDS_ALL_FILES_FILTER) });
        if (!path.isEmpty() && !Export(path))
            AppMessage(Text(IDS_COMPARE_EXPORT_FAILED).arg(path), MsgButtons::Ok, MsgIcon::Error);
    });
    bar->addStretch(1);
    progress_ = new QProgressBar;
    // Thousandths of the whole, matching the factor in UpdateStatus.
    progress_->setRange(0, 1000);
    bar->addWidget(progress_);
    cancel_ = Button(bar, IDS_COMPARE_CANCEL, "cancel");
    connect(cancel_, &QPushButton::clicked, session_, &CompareSession::Cancel);
    // The progress and Cancel show for a compare that takes a while, not
    // for one that ends at once; hidden, they keep their room, so that the
    // window is not laid out anew each time.
    for (QWidget* running : { static_cast<QWidget*>(progress_), static_cast<QWidget*>(cancel_) }) {
        QSizePolicy policy = running->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        running->setSizePolicy(policy);
        running->hide();
    }
    // Started by UpdateStatus when a compare begins. If the compare still runs after 250 ms it
    // counts as a long one, and the bar and Cancel appear.
    reveal_ = new QTimer(this);
    reveal_->setSingleShot(true);
    reveal_->setInterval(250);
    connect(reveal_, &QTimer::timeout, this, [this] {
        longRun_ = session_->Running();
        UpdateStatus();
    });

    auto* views = new QSplitter(Qt::Horizontal);
    views->addWidget(viewA_);
    views->addWidget(viewB_);
    table_ = new QTableView;
    table_->setObjectName(QStringLiteral("differences"));
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows of one height, set before the rows come: a page of ten million
    // rows then costs what a page of ten does.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 4);
    table_->verticalHeader()->hide();
    table_->setWordWrap(false);
    table_->setModel(model_);
    table_->horizontalHeader()->setStretchLastSection(true);
    auto* split = new QSplitter(Qt::Vertical);
    split->addWidget(views);
    split->addWidget(table_);
    // The views take the room; the list a quarter of it.
    for (CBynexView* view : { viewA_, viewB_ })
        view->setMinimumSize(200, 160);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    // More than the window has; the splitter scales the sizes down and keeps their ratio of 3 to
    // 1.
    split->setSizes({ 3000, 1000 });
    status_ = new QLabel;
    status_->setObjectName(QStringLiteral("status"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(split, 1);
    layout->addWidget(status_);
    resize(1100, 700);

    // Connected after the items were added, since adding the first one changes the index and would
    // fire this. The current difference is dropped first because SetAligned emits listReset, which
    // already refreshes the status. Index 1 is the aligned mode by the order of the items.
    connect(mode_, &QComboBox::currentIndexChanged, this, [this](int index) {
        current_ = -1;
        session_->SetAligned(index == 1);
    });
    // The selection model belongs to the model set above, so this has to come after setModel. Show
    // selects a row itself, and the test against current_ keeps that from calling Show again.
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        [this](const QModelIndex& index) {
            if (index.isValid() && index.row() != current_)
                Show(index.row());
        });
    // The first difference is shown as soon as it is found.
    connect(session_, &CompareSession::progressed, this, [this] {
        if (showFirst_ && session_->List().Count() > 0) {
            showFirst_ = false;
            Show(0);
        }
        UpdateStatus();
    });
    connect(session_, &CompareSession::ended, this, &CompareWindow::UpdateStatus);
    // The list may have been cut or patched. An index that still fits is kept, though it may now
    // name another difference.
    connect(session_, &CompareSession::listReset, this, [this] {
        if (current_ >= session_->List().Count())
            current_ = -1;
        UpdateStatus();
    });
    for (CBynexView* view : { viewA_, viewB_ })
        connect(view, &CBynexView::statusUpdated, this, [this, view] { Follow(view); });
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now == viewA_ || now == viewB_)
            lastUsed_ = static_cast<CBynexView*>(now);
    });
    // The editor's keys act on the view last used, as in a document window.
    for (const auto* table : { &AcceleratorTable128(), &MenuKeyAccelerators(), &OwnAccelerators() })
        for (const AcceleratorRes& key : *table) {
            // The pane commands get no shortcut here; F6 and Shift+F6, bound below, step through
            // the differences instead.
            if (key.id == ID_NEXT_PANE || key.id == ID_PREV_PANE)
                continue;
            auto* shortcut = new QShortcut(
                QKeySequence::fromString(QString::fromLatin1(key.key), QKeySequence::PortableText), this);
            shortcut->setContext(Qt::WindowShortcut);
            // A command goes to the view first, then to its document, and to the main frame if
            // neither takes it. The id is copied because the handler outlives the loop.
            connect(shortcut, &QShortcut::activated, this, [this, id = key.id] {
                if (!lastUsed_->OnCmdMsg(id) && !lastUsed_->GetDocument()->OnCmdMsg(id))
                    App().MainFrame()->RouteCommand(id);
            });
        }
    auto* next = new QShortcut(QKeySequence(Qt::Key_F6), this);
    next->setContext(Qt::WindowShortcut);
    connect(next, &QShortcut::activated, this, [this] { Step(true); });
    auto* previous = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6), this);
    previous->setContext(Qt::WindowShortcut);
    connect(previous, &QShortcut::activated, this, [this] { Step(false); });
    // Its views go with the window, before either document.
    connect(a, &CBynexDoc::closing, this, [this] { delete this; });
    connect(b, &CBynexDoc::closing, this, [this] { delete this; });
    UpdateStatus();
}

CompareWindow::~CompareWindow()
{
    // The session leaves the documents' highlight layers before the views
    // go, and what the views and the focus tell while they go reaches no
    // one.
    delete session_;
    disconnect(focusWatch_);
    viewA_->disconnect(this);
    viewB_->disconnect(this);
}

void CompareWindow::Step(bool forward)
{
    // The caret is an offset in the last used view's document, so the search has to use that same
    // side of each difference.
    const bool sideB = lastUsed_ == viewB_;
    const std::int64_t caret = lastUsed_->State().layout.caretOffset;
    const DifferenceList& list = session_->List();
    // From the difference shown while the caret stays where showing it put
    // it; else from the caret.
    if (current_ >= 0 && current_ < list.Count() && caret == shownCaret_) {
        const std::int64_t next = current_ + (forward ? 1 : -1);
        // At either end the step does nothing rather than wrap round: from index 4 of 5, forward
        // would be 5 and is refused.
        if (next >= 0 && next < list.Count())
            Show(next);
        return;
    }
    if (const std::optional<std::int64_t> index = list.Next(caret, sideB, forward))
        Show(*index);
}

void CompareWindow::Show(std::int64_t index)
{
    if (index < 0 || index >= session_->List().Count())
        return;
    // Set before the row is selected below, as the table's handler compares against it.
    current_ = index;
    const Difference d = session_->List().At(index);
    // Both views are placed by the difference itself, so Follow must not move one after the other
    // meanwhile.
    following_ = true;
    for (const auto& [view, offset, length] :
        { std::tuple{ viewA_, d.offsetA, d.lengthA }, std::tuple{ viewB_, d.offsetB, d.lengthB } }) {
        // The end of a selection is inclusive: 4 bytes at 16 select 16 to 19. With no bytes on
        // this side, the caret marks the place where they are missing.
        if (length > 0)
            view->SelectRange(offset, offset + length - 1);
        else
            view->ShowCaretAt(offset);
    }
    following_ = false;
    // Step compares the caret with this value to tell whether the user has moved it since.
    shownCaret_ = lastUsed_->State().layout.caretOffset;
    // A difference beyond the model's rows is shown in the views without a table row; the test
    // also keeps the cast to int in range.
    if (index < model_->rowCount())
        table_->selectRow(static_cast<int>(index));
    UpdateStatus();
}

void CompareWindow::CopyAcross(bool toB)
{
    if (current_ < 0 || current_ >= session_->List().Count())
        return;
    // A copy, because the Replace below changes the document and with it the session's list.
    const Difference d = session_->List().At(current_);
    CBynexDoc* from = session_->Document(!toB);
    CBynexDoc* to = session_->Document(toB);
    const std::int64_t offset = toB ? d.offsetA : d.offsetB;
    // Zero when the source side has no bytes. The copy then deletes the target's: 3 bytes at B 40
    // facing none in A are removed from B when copying to B.
    const std::int64_t length = toB ? d.lengthA : d.lengthB;
    if (to && to->readOnly) {
        ShowEntryMessage(*View(toB), EntryMessage::ReadOnly);
        return;
    }
    std::vector<std::uint8_t> bytes;
    // A difference can be very long, so a failed allocation is reported instead of ending the
    // program.
    try {
        bytes.resize(static_cast<std::size_t>(length));
    } catch (const std::bad_alloc&) {
        AppMessage(IDS_COMPARE_NO_MEMORY, MsgButtons::Ok, MsgIcon::Error);
        return;
    }
    if (!from || !to || !from->Data().Read(offset, length, bytes.data()))
        return;
    to->Replace(toB ? d.offsetB : d.offsetA, toB ? d.lengthB : d.lengthA, bytes.data(), length, View(toB));
}

bool CompareWindow::Export(const QString& path) const
{
    std::FILE* out = std::fopen(QFile::encodeName(path).constData(), "w");
    if (!out)
        return false;
    const DifferenceList& list = session_->List();
    bool written = true;
    for (std::int64_t k = 0; k < list.Count() && written; ++k)
        written = std::fputs(DifferenceLine(list.At(k), session_->Aligned()).c_str(), out) >= 0;
    // Closing comes first in the expression, so the file is closed even after a failed write. Its
    // result counts because buffered text may not reach the disk until then.
    return std::fclose(out) == 0 && written;
}

// The first case that applies wins: why the compare ended early, then a running count, then the
// result. The current difference is counted from 1, so index 0 of 12 is shown as 1 and 12.
QString CompareWindow::StatusText() const
{
    const std::int64_t count = session_->List().Count();
    if (!session_->EndMessage().isEmpty())
        return session_->EndMessage();
    if (session_->Running())
        return count == 1 ? Text(IDS_COMPARE_SCANNING_ONE) : Text(IDS_COMPARE_SCANNING).arg(count);
    if (count == 0)
        return Text(IDS_COMPARE_IDENTICAL);
    if (current_ >= 0)
        return Text(IDS_COMPARE_DIFFERENCE).arg(current_ + 1).arg(count);
    return count == 1 ? Text(IDS_COMPARE_COUNT_ONE) : Text(IDS_COMPARE_COUNT).arg(count);
}

void CompareWindow::UpdateStatus()
{
    status_->setText(StatusText());
    const bool running = session_->Running();
    if (!running) {
        longRun_ = false;
        reveal_->stop();
    } else if (!longRun_ && !reveal_->isActive()) {
        reveal_->start();
    }
    progress_->setValue(static_cast<int>(session_->Done() * 1000));
    progress_->setVisible(running && longRun_);
    cancel_->setVisible(running && longRun_);
}

void CompareWindow::Follow(CBynexView* from)
{
    if (following_)
        return;
    CBynexView* other = from == viewA_ ? viewB_ : viewA_;
    const std::int64_t bytesPerLine = std::max(1, from->BytesPerLine());
    const std::int64_t top = from->State().layout.topLine * bytesPerLine;
    const std::int64_t lined = session_->Aligned() ? session_->List().OtherSide(top, from == viewB_) : top;
    const std::int64_t line = lined / std::max(1, other->BytesPerLine());
    if (line == other->State().layout.topLine)
        return;
    // Scrolling the other view can make it report its status, which would lead back here and move
    // the first view.
    following_ = true;
    other->ScrollToLine(line);
    following_ = false;
}
} // namespace tavix
