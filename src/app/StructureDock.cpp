#include "app/StructureDock.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPromise>
#include <QPushButton>
#include <QScrollBar>
#include <QThreadPool>
#include <QTreeView>
#include <QVBoxLayout>

#include "app/BynexApp.h"
#include "app/StructureCatalog.h"
#include "app/StructureModel.h"
#include "app/StructureParse.h"
#include "core/res/StringTable.h"
#include "core/structure/FieldEdit.h"
#include "doc/BynexDoc.h"
#include "edit/ViewInput.h"
#include "platform/Modal.h"
#include "platform/Text.h"
#include "view/BynexView.h"

namespace tavix {
CStructureDock::CStructureDock(QWidget* parent)
    : QDockWidget(Text(IDS_STRUCTURE_TITLE), parent)
{
    setObjectName(QStringLiteral("structureDock"));
    // Shown and hidden from the View menu, as the inspector is.
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);

    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    openButton = new QPushButton(Text(IDS_STRUCTURE_OPEN), body);
    connect(openButton, &QPushButton::clicked, this, &CStructureDock::OpenDescription);
    described = new QLabel(body);
    described->setWordWrap(true);
    message = new QLabel(Text(IDS_STRUCTURE_NO_DESCRIPTION), body);
    message->setWordWrap(true);
    cancelButton = new QPushButton(Text(IDS_STRUCTURE_CANCEL), body);
    cancelButton->hide();
    connect(cancelButton, &QPushButton::clicked, this, [this] {
        if (running)
            running->cancel = true;
    });
    tree = new QTreeView(body);
    tree->setUniformRowHeights(true);
    tree->setAccessibleName(Text(IDS_STRUCTURE_TITLE));
    connect(tree, &QTreeView::clicked, this, &CStructureDock::SelectRow);
    layout->addWidget(openButton);
    layout->addWidget(described);
    layout->addWidget(message);
    layout->addWidget(cancelButton);
    layout->addWidget(tree, 1);
    setWidget(body);
    connect(&watcher, &QFutureWatcher<void>::finished, this, &CStructureDock::ShowParse);
    connect(this, &QDockWidget::visibilityChanged, this, &CStructureDock::AttachTints);
    // The caret is followed at most 20 times a second, however fast it
    // moves: the tree need not keep up with a held key, only show where it ends.
    followTimer.setSingleShot(true);
    followTimer.setInterval(50);
    connect(&followTimer, &QTimer::timeout, this, &CStructureDock::Follow);
}

CStructureDock::~CStructureDock()
{
    if (running)
        running->cancel = true;
    if (tinted)
        tinted->Highlights().Remove(tints);
}

void CStructureDock::SetView(CBynexView* next)
{
    if (next != view) {
        disconnect(viewConnection);
        if (next)
            viewConnection = connect(next, &CBynexView::statusUpdated, this, &CStructureDock::FollowSoon);
    }
    view = next;
    CBynexDoc* nextDoc = next ? next->GetDocument() : nullptr;
    openButton->setEnabled(nextDoc != nullptr);
    if (nextDoc == doc)
        return;
    disconnect(docConnection);
    disconnect(settingsConnection);
    // Another document's tree is not shown for this one, not even until its own is ready.
    DropTree();
    doc = nextDoc;
    learnt.reset();
    if (doc) {
        docConnection = connect(doc, &CBynexDoc::bytesChanged, this, &CStructureDock::Edited);
        // The colours may have changed in the Options sheet.
        settingsConnection = connect(doc, &CBynexDoc::updateRequested, this,
            [this] { tints.SetColors(App().settings.fieldColor, App().settings.otherFieldColor); });
    }
    ChooseDescription();
    AttachTints();
}

void CStructureDock::AttachTints()
{
    CBynexDoc* next = isVisible() ? doc.data() : nullptr;
    if (next == tinted)
        return;
    if (tinted) {
        tinted->Highlights().Remove(tints);
        tinted->HighlightsChanged(0, tinted->Size());
    }
    tinted = next;
    if (tinted) {
        tinted->Highlights().Add(tints, kStructurePriority);
        tinted->HighlightsChanged(0, tinted->Size());
    }
}

void CStructureDock::TintAll()
{
    tints.Clear();
    tints.SetColors(App().settings.fieldColor, App().settings.otherFieldColor);
    if (model) {
        std::vector<QModelIndex> parents{ QModelIndex() };
        while (!parents.empty()) {
            const QModelIndex parent = parents.back();
            parents.pop_back();
            const int count = model->rowCount(parent);
            if (count > 0)
                TintRows(parent, 0, count - 1);
            for (int r = 0; r < count; ++r)
                if (model->rowCount(model->index(r, 0, parent)) > 0)
                    parents.push_back(model->index(r, 0, parent));
        }
    }
    if (tinted)
        tinted->HighlightsChanged(0, tinted->Size());
}

void CStructureDock::TintRows(const QModelIndex& parent, int first, int last)
{
    int depth = 0;
    for (QModelIndex p = parent; p.isValid(); p = p.parent())
        ++depth;
    std::int64_t begin = INT64_MAX, end = 0;
    for (int r = first; r <= last; ++r) {
        const StructureRow* row = model->Row(model->index(r, 0, parent));
        if (!row || row->offset < 0 || row->size <= 0)
            continue;
        tints.Add(row->offset, row->offset + row->size, depth, r);
        begin = std::min(begin, row->offset);
        end = std::max(end, row->offset + row->size);
    }
    if (tinted && begin < end)
        tinted->HighlightsChanged(begin, end);
}

namespace {
// The description chosen for a document in this session.
const char* const kChosenProperty = "structureDescription";
} // namespace

void CStructureDock::ChooseDescription()
{
    if (!doc) {
        Describe(QString(), false);
        return;
    }
    const QVariant chosen = doc->property(kChosenProperty);
    if (chosen.isValid()) {
        Describe(chosen.toString(), false);
        return;
    }
    // Matching costs the first bytes of the document and descriptions
    // already read; it is offered in the dock, not asked about.
    if (const std::optional<QString> remembered = RememberedDescription(doc->GetPathName()))
        Describe(*remembered, false);
    else
        Describe(MatchDescription(*doc), true);
}

void CStructureDock::OpenDescription()
{
    FileRequest request;
    request.caption = Text(IDS_STRUCTURE_OPEN_CAPTION);
    request.filter = Text(IDS_STRUCTURE_FILTER);
    const QString path = AskFileName(this, request);
    if (!path.isEmpty())
        UseDescription(path);
}

bool CStructureDock::UseDescription(const QString& key)
{
    QString error;
    std::shared_ptr<const KsySchema> next;
    if (!key.isEmpty())
        next = LoadDescription(key, error);
    // A description that cannot be read is said, and changes nothing else:
    // the tree and the choice stay as they were.
    if (!key.isEmpty() && !next) {
        AppMessage(Text(IDS_STRUCTURE_BAD_DESCRIPTION).arg(error), MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    if (doc) {
        doc->setProperty(kChosenProperty, key);
        RememberDescription(doc->GetPathName(), key);
    }
    Show(key, std::move(next), false);
    return true;
}

void CStructureDock::Describe(const QString& key, bool matched)
{
    QString error;
    std::shared_ptr<const KsySchema> next;
    if (!key.isEmpty())
        next = LoadDescription(key, error);
    Show(key, std::move(next), matched);
    // A description remembered for the file, or in the user's folder, that
    // can no longer be read.
    if (!error.isEmpty())
        message->setText(Text(IDS_STRUCTURE_BAD_DESCRIPTION).arg(error));
}

void CStructureDock::Show(const QString& key, std::shared_ptr<const KsySchema> next, bool matched)
{
    descriptionKey = key;
    schema = std::move(next);
    learnt.reset();
    described->setText(schema
            ? Text(matched ? IDS_STRUCTURE_MATCHED : IDS_STRUCTURE_CHOSEN).arg(DescriptionTitle(key))
            : QString());
    described->setVisible(schema != nullptr);
    Restart();
}

void CStructureDock::DropTree()
{
    QItemSelectionModel* oldSelection = tree->selectionModel();
    tree->setModel(nullptr);
    delete oldSelection;
    delete model;
    model = nullptr;
    TintAll();
}

void CStructureDock::Restart()
{
    if (running)
        running->cancel = true;
    running.reset();
    cancelButton->hide();
    if (!schema || !doc) {
        watcher.setFuture(QFuture<void>());
        DropTree();
        message->setText(Text(schema ? IDS_STRUCTURE_NO_DOCUMENT : IDS_STRUCTURE_NO_DESCRIPTION));
        return;
    }
    // The worker reads only the version taken here; the tree shown stays
    // until the new one is ready.
    running = std::make_shared<StructureParse>(schema, doc->Data(), learnt);
    message->setText(Text(IDS_STRUCTURE_PARSING));
    cancelButton->show();
    auto promise = std::make_shared<QPromise<void>>();
    watcher.setFuture(promise->future());
    promise->start();
    QThreadPool::globalInstance()->start([parse = running, promise] {
        parse->Run();
        promise->finish();
    });
}

void CStructureDock::Edited(const DocChange& change)
{
    if (learnt)
        learnt = std::make_shared<const WalkMemo>(learnt->Before(change.pos));
    Restart();
}

void CStructureDock::ShowParse()
{
    if (!running || !watcher.future().isFinished())
        return;
    const std::shared_ptr<StructureParse> parse = std::move(running);
    running.reset();
    learnt = std::make_shared<const WalkMemo>(parse->parser.Learnt());
    cancelButton->hide();
    const QString fault = parse->fault
        ? Text(IDS_STRUCTURE_FAULT).arg(QString::fromStdString(parse->fault->Text()))
        : QString();
    auto* next = new StructureModel(parse, this);
    connect(next, &StructureModel::faultFound, this,
        [this](const QString& text) { message->setText(Text(IDS_STRUCTURE_FAULT).arg(text)); });
    // A parse again after an edit shows the rows that were open, and the
    // current one, as they were where the new tree still has them.
    const TreeState state = model ? KeepState() : TreeState{};
    // The view makes a selection model for each model and leaves the old one.
    QItemSelectionModel* oldSelection = tree->selectionModel();
    const bool first = model == nullptr;
    tree->setModel(next);
    delete oldSelection;
    delete model;
    model = next;
    // Fitted to the top level once: fitting them to every row read would
    // measure them all at each change, and a parse again after an edit
    // keeps the widths the user gave.
    if (first) {
        for (int c = 0; c < StructureModel::ColumnCount; ++c)
            tree->resizeColumnToContents(c);
        // Names below the top level are indented: room for a few levels.
        const int room
            = tree->fontMetrics().horizontalAdvance(QStringLiteral("payload_size")) + 4 * tree->indentation();
        tree->setColumnWidth(StructureModel::Name, std::max(tree->columnWidth(StructureModel::Name), room));
    }
    message->setText(fault);
    connect(model, &StructureModel::valueEntered, this, &CStructureDock::WriteValue);
    RestoreState(state);
    // The rows read while restoring are tinted once, with all the others;
    // those read later as they come.
    TintAll();
    connect(model, &QAbstractItemModel::rowsInserted, this, &CStructureDock::TintRows);
    // The row shown again stays the current one while the caret is in its bytes.
    const StructureRow* current = model->Row(tree->currentIndex());
    followBegin = current ? current->offset : 0;
    followEnd = current ? current->offset + current->size : 0;
    FollowSoon();
}

CStructureDock::TreeState CStructureDock::KeepState() const
{
    TreeState state;
    std::vector<QModelIndex> parents{ QModelIndex() };
    while (!parents.empty()) {
        const QModelIndex parent = parents.back();
        parents.pop_back();
        for (int r = model->rowCount(parent) - 1; r >= 0; --r) {
            const QModelIndex at = model->index(r, 0, parent);
            if (tree->isExpanded(at)) {
                state.open.push_back(model->NamesOf(at));
                parents.push_back(at);
            }
        }
    }
    if (tree->currentIndex().isValid())
        state.current = model->NamesOf(tree->currentIndex());
    state.scroll = tree->verticalScrollBar()->value();
    return state;
}

void CStructureDock::RestoreState(const TreeState& state)
{
    // Parents come before the rows below them.
    for (const std::vector<std::string>& names : state.open) {
        const QModelIndex at = model->IndexOfNames(names);
        if (at.isValid())
            tree->expand(at);
    }
    if (!state.current.empty()) {
        const QModelIndex at = model->IndexOfNames(state.current);
        if (at.isValid())
            tree->selectionModel()->setCurrentIndex(
                at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    tree->verticalScrollBar()->setValue(state.scroll);
}

void CStructureDock::FollowSoon()
{
    if (model && !isHidden() && !followTimer.isActive())
        followTimer.start();
}

void CStructureDock::Follow()
{
    // Not while the user works in the tree: an editor there stays open.
    const QWidget* focus = QApplication::focusWidget();
    if (!model || !view || isHidden() || (focus && (focus == tree || tree->isAncestorOf(focus))))
        return;
    const std::int64_t caret = view->State().layout.caretOffset;
    if (caret >= followBegin && caret < followEnd)
        return;
    const QModelIndex at = model->IndexAt(caret);
    const StructureRow* row = model->Row(at);
    followBegin = row ? row->offset : 0;
    followEnd = row ? row->offset + row->size : 0;
    if (!at.isValid()) {
        tree->selectionModel()->clear();
        return;
    }
    tree->selectionModel()->setCurrentIndex(
        at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    tree->scrollTo(at);
}

void CStructureDock::SelectRow(const QModelIndex& index)
{
    const StructureRow* row = model ? model->Row(index) : nullptr;
    if (!view || !row || row->offset < 0)
        return;
    // The row clicked stays the current one while the caret is in its bytes.
    followBegin = row->offset;
    followEnd = row->offset + row->size;
    if (row->size > 0)
        view->SelectRange(row->offset, row->offset + row->size - 1);
    else
        view->ShowCaretAt(row->offset);
}

void CStructureDock::WriteValue(const QModelIndex& index, const QString& text)
{
    const StructureRow* row = model ? model->Row(index) : nullptr;
    if (!view || !doc || !row)
        return;
    // While a parse runs, the tree shown is of bytes that have changed: its
    // offsets may no longer be the field's.
    if (running) {
        AppMessage(IDS_STRUCTURE_PARSING_AGAIN, MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    if (doc->readOnly) {
        ShowEntryMessage(*view, EntryMessage::ReadOnly);
        return;
    }
    const std::optional<std::string> bytes = EncodeFieldText(*row, text.toStdString());
    if (!bytes) {
        AppMessage(
            Text(IDS_STRUCTURE_NOT_A_VALUE)
                .arg(QString::fromStdString(row->name), text, QString::fromStdString(FieldExpects(*row))),
            MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    const auto count = static_cast<std::int64_t>(bytes->size());
    if (row->offset + count > doc->Size()) {
        AppMessage(IDS_OVERWRITE_NO_SPACE);
        return;
    }
    // One step of the document's history; the parse that follows shows it.
    doc->Overwrite(row->offset, reinterpret_cast<const std::uint8_t*>(bytes->data()), count, view);
}
} // namespace tavix
