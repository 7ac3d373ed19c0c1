#pragma once

#include <QDockWidget>
#include <QFutureWatcher>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

#include "core/doc/DocChange.h"
#include "core/structure/FieldTints.h"
#include "core/structure/KsyModel.h"
#include "core/structure/WalkMemo.h"

class CBynexDoc;
class CBynexView;
class QLabel;
class QPushButton;
class QTreeView;

namespace tavix {
struct StructureParse;
class StructureModel;

// The structure of the active document by a Kaitai Struct description, as a
// tree beside the window area. The document is parsed on a worker, over the
// version it has when the parse starts; an edit gives that parse up and
// starts another. Clicking a row selects its bytes in the view.
class CStructureDock : public QDockWidget {
    Q_OBJECT
public:
    explicit CStructureDock(QWidget* parent = nullptr);
    ~CStructureDock() override;

    // The view the dock follows; nullptr shows nothing.
    void SetView(CBynexView* view);
    // Asks for a description and parses the document with it.
    void OpenDescription();
    // Parses the document with the description `key` (a file or a built-in,
    // see StructureCatalog; empty for none), and keeps it as the one chosen
    // for the document's file. True when it could be read; a description
    // that cannot be read is said in a message, and nothing else changes.
    bool UseDescription(const QString& key);
    // The description the document is shown by; empty for none.
    const QString& DescriptionKey() const { return descriptionKey; }
    // A parse is running; its tree is not shown yet.
    bool Parsing() const { return running != nullptr; }
    StructureModel* Model() const { return model; }
    // The fields of the rows read so far, tinted in the document's views
    // while the dock is shown.
    const FieldTints& Tints() const { return tints; }

    QTreeView* tree = nullptr;
    QLabel* described = nullptr; // the description the tree is by
    QLabel* message = nullptr; // why there is no tree, or where the parse stopped
    QPushButton* openButton = nullptr;
    QPushButton* cancelButton = nullptr; // shown while a parse runs: gives it up, the tree shows what it read

private:
    // Takes the description chosen for the document, else the one that fits it.
    void ChooseDescription();
    // Loads the description `key` and shows the document by it; one that
    // cannot be read shows no tree, and why.
    void Describe(const QString& key, bool matched);
    void Show(const QString& key, std::shared_ptr<const KsySchema> next, bool matched);
    // Shows no tree, and tints nothing.
    void DropTree();
    // Gives up the running parse and starts one of the document as it is now.
    void Restart();
    // Keeps of what the last parse learnt only what an edit leaves true, and restarts.
    void Edited(const DocChange& change);
    void ShowParse();
    // The rows open in the tree (by the names on the way to them), the
    // current row and the scrolling, to be shown again in the tree of a new parse.
    struct TreeState {
        std::vector<std::vector<std::string>> open;
        std::vector<std::string> current;
        int scroll = 0;
    };
    TreeState KeepState() const;
    void RestoreState(const TreeState& state);
    void SelectRow(const QModelIndex& index);
    // Writes a value typed into a row over its bytes, as the inspector does.
    void WriteValue(const QModelIndex& index, const QString& text);
    // Gives the tints to the document's highlights while the dock is shown.
    void AttachTints();
    void TintRows(const QModelIndex& parent, int first, int last);
    void TintAll();
    // Shows the innermost field under the caret as the current row.
    void Follow();
    void FollowSoon();

    QPointer<CBynexView> view;
    QPointer<CBynexDoc> doc;
    QMetaObject::Connection docConnection;
    std::shared_ptr<const KsySchema> schema;
    QString descriptionKey;
    std::shared_ptr<StructureParse> running;
    // What the parse shown learnt, cut at the edits since: the next parse
    // resumes its walks from it. Of the document and description shown.
    std::shared_ptr<const WalkMemo> learnt;
    QFutureWatcher<void> watcher;
    StructureModel* model = nullptr;
    FieldTints tints;
    QPointer<CBynexDoc> tinted; // the document whose highlights have the tints
    QMetaObject::Connection settingsConnection;
    QMetaObject::Connection viewConnection;
    QTimer followTimer;
    // The bytes of the row shown for the caret: a caret still in them
    // shows the same row.
    std::int64_t followBegin = 0;
    std::int64_t followEnd = 0;
};
} // namespace tavix
