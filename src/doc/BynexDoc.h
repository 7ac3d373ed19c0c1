#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/bookmarks/DocMarks.h"
#include "core/bookmarks/MarksJson.h"
#include "core/bookmarks/RangeHighlights.h"
#include "core/doc/ByteStore.h"
#include "core/doc/ChangeParts.h"
#include "core/doc/ChangedBytes.h"
#include "core/doc/ChangedHighlights.h"
#include "core/doc/DiskWatch.h"
#include "core/doc/DocChange.h"
#include "core/doc/DocumentSize.h"
#include "core/doc/EditHistory.h"
#include "core/doc/FileIO.h"
#include "core/platform/CommandTarget.h"
#include "core/view/Highlights.h"

class CBynexView;

// One open file, held whole in memory or, when large, read on demand. Views
// read the bytes; every change goes through Edit, which tells the views what
// changed.
class CBynexDoc : public QObject, public tavix::CommandTarget {
    Q_OBJECT
public:
    CBynexDoc();
    ~CBynexDoc() override;

    bool readOnly = false; // keyboard entry refuses to change the bytes
    QString pathName = QStringLiteral("Untitled"); // the path last loaded
    bool untitled = true; // never loaded from a file

    // The bytes, to read.
    const tavix::ByteStore& Data() const { return content; }
    std::int64_t Size() const { return content.Size(); }

    // The one edit path. `apply` makes one command's changes to the bytes and
    // returns the stretch they cover, or nothing when it changed nothing, in
    // which case it leaves the bytes as they were. A change marks the
    // document modified and is announced by bytesChanged; `origin` is the
    // view that asked for it, if any. True when the bytes changed.
    // `apply` works on a copy of the present version (a copy costs nothing),
    // which becomes the document's bytes when it reports a change; otherwise
    // the copy, and the bytes its edits added, are dropped, so `apply` must
    // keep no copy of its own beyond the call. A change that would take the
    // size past the largest offset (kMaxDocumentSize) is refused.
    // Each change is a step of the undo history; a keystroke of typing run
    // `run` (EditHistory::NewRun) joins the step of the keystroke before it
    // while that run is open. A step the history has no memory for is
    // refused with a message before `apply` runs. `parts`, when given, are
    // the like replacements the change is made of, which `apply` fills in:
    // the marks between them move by the parts before them only.
    using EditFn = std::function<std::optional<tavix::DocChange>(tavix::ByteStore& bytes)>;
    bool Edit(const EditFn& apply, QObject* origin = nullptr, std::uint64_t run = 0,
        std::shared_ptr<const tavix::ChangeParts> parts = nullptr);
    // One replacement through Edit: the `removed` bytes at `pos` give way to
    // the `inserted` bytes at `bytes`. False, with nothing changed, when the
    // range lies outside the data or memory runs out; `storeFailed`, when
    // given, is set when the store refused the change.
    bool Replace(std::int64_t pos, std::int64_t removed, const std::uint8_t* bytes, std::int64_t inserted,
        QObject* origin = nullptr, bool* storeFailed = nullptr);
    // Writes the `count` bytes at `bytes` over those at `pos`, inside the
    // data, as one step. When memory runs out the user is told once, by
    // the history or by this, and nothing changes.
    bool Overwrite(
        std::int64_t pos, const std::uint8_t* bytes, std::int64_t count, QObject* origin = nullptr);

    // Undo and Redo switch the bytes to the version before (after) the step
    // and announce the change that did it, with `origin` the view that
    // asked; nothing when there is no step, or, with a message, when memory
    // runs out.
    std::optional<tavix::DocChange> Undo(QObject* origin);
    std::optional<tavix::DocChange> Redo(QObject* origin);
    bool CanUndo() const { return history.CanUndo(); }
    bool CanRedo() const { return history.CanRedo(); }
    // The key of a new typing run, for Edit.
    std::uint64_t NewTypingRun() { return history.NewRun(); }

    // Modified: the bytes are not the version last saved or loaded.
    bool IsModified() const { return modified; }
    // The present bytes are the file's contents: that version is the clean one.
    void MarkClean();
    // The present bytes start a new history, as after a load: nothing to
    // undo or redo, and they are the clean version.
    void StartHistory();
    // The flag is the document's: every view shows the new mode.
    void SetReadOnly(bool readOnly);

    // The path Save writes to (empty until the document has one) and the
    // title the windows show: the file name, or "Bynex1" and so on.
    const QString& GetPathName() const { return savePath; }
    const QString& GetTitle() const { return title; }
    void SetTitle(const QString& title);
    // Makes `path` the document's path and its file name the title.
    void SetPathName(const QString& path);

    const std::vector<CBynexView*>& Views() const { return views; }
    void AddView(CBynexView* view);
    void RemoveView(CBynexView* view);
    // Every view of the document lays out and repaints again (the settings changed).
    void UpdateAllViews() { emit updateRequested(); }

    // The features that colour the bytes (changed bytes, marks, structure
    // fields, compare differences) add their sources here; the views paint
    // what it resolves. A source whose stretches changed in begin .. end - 1
    // calls HighlightsChanged, and the views repaint those lines.
    tavix::HighlightLayer& Highlights() { return highlights; }
    const tavix::HighlightLayer& Highlights() const { return highlights; }
    void HighlightsChanged(std::int64_t begin, std::int64_t end) { emit highlightsChanged(begin, end); }

    // The bookmarks and marked ranges, which follow every change of the
    // bytes and every step of Undo and Redo; their ranges are tinted
    // through the highlight layer.
    const tavix::DocMarks& Marks() const { return marks; }
    // Runs `change` on the marks; when it answers true, the views show them
    // anew (marksChanged).
    void ChangeMarks(const std::function<bool(tavix::DocMarks&)>& change);
    // Marks kept for an earlier version of the file, which the bookmark list
    // offers instead of loading them.
    std::optional<tavix::StoredMarks> earlierMarks;
    // Grows with every change of the marks, also those that edits of the
    // bytes make.
    std::uint64_t MarksVersion() const { return marksChanges + switches; }
    // The path and MarksVersion the marks were last kept (or loaded) for.
    std::optional<std::pair<QString, std::uint64_t>> marksKept;

    // The version last saved or opened, which changed bytes are told
    // against; they are coloured through the highlight layer.
    const tavix::SavedVersion& Saved() const { return saved; }
    void SetChangedColors(const tavix::ChangedColors& colors) { changedSource.SetColors(colors); }

    // Opening: proves the file can be opened, then loads it.
    bool OnNewDocument();
    // `openReadOnly`: the mode a loaded document starts in.
    bool OnOpenDocument(const QString& path, bool openReadOnly);
    // Reads the whole file as the document's bytes, through Edit; shows its
    // own messages. Also the revert command's way to reload `pathName`. A
    // success sets `readOnly` to `openReadOnly`; a failure leaves the bytes
    // and the mode as they were.
    bool LoadFile(const QString& path, bool openReadOnly);

    // Saving. OnSaveDocument writes the file at `path` and reports a failure.
    bool OnSaveDocument(const QString& path);
    // Stores the whole document at `path`: atomically, or in place where the
    // folder allows no temporary file, with the old contents kept in the
    // user's cache folder meanwhile.
    tavix::SaveResult Serialize(const QString& path);
    // Where a save in place keeps the old contents until the new ones are on disk.
    static QString CopyFolder();
    // Save: to the document's path, or asks for one first.
    bool DoFileSave();
    // Saves under `path`, or under a name asked for when `path` is empty;
    // `replace`: the document takes the new path and title.
    bool DoSave(const QString& path, bool replace = true);
    // Whether the file at the document's path changed on disk since the
    // document loaded or saved it: each change is reported once. Saving over
    // a changed file asks first.
    tavix::DiskWatch::Notice CheckDisk();
    // Whether another program wrote into the file the document reads on
    // demand: its bytes are then shown blank and it cannot be saved.
    bool SourceChangedInPlace() const { return tavix::SourceChangedInPlace(content); }

    // For closing: asks whether to save a modified document. False: cancel.
    bool SaveModified();
    // Asks for the document and its windows to be closed (closeRequested).
    void OnCloseDocument();

    void OnFileSave();
    void OnFileSaveAs();
    void OnFileClose();

    bool OnCmdMsg(int id) override;
    bool OnUpdateCmd(int id, tavix::CommandState& state) override;

signals:
    void bytesChanged(const tavix::DocChange& change, QObject* origin);
    void modifiedChanged(bool modified);
    void readOnlyChanged();
    void titleChanged();
    // `pathName` is another file now.
    void pathNameChanged();
    // SetPathName took `path`: the recent-file list takes it too.
    void pathNameSet(const QString& path);
    void closeRequested();
    // The document is being closed: windows outside the frames that show it
    // (a compare window) go now, before its frames and itself.
    void closing();
    void updateRequested();
    void highlightsChanged(std::int64_t begin, std::int64_t end);
    void marksChanged();
    // DoSave wrote the document, and it has taken the new path if it was to.
    void documentSaved();
    // The file at the document's path was written, replaced or removed by
    // someone; CheckDisk tells whether that is news.
    void diskFileChanged();

private:
    void SetLoadedPath(const QString& path);
    void ReadFromSaved(const QString& path);
    void SetModifiedFlag(bool modified);
    // Takes the state of the file at the document's path as the one loaded
    // or saved, and watches it.
    void RememberDiskFile();
    // False when the file at `path` changed on disk and the user does not
    // want it overwritten.
    bool MayOverwrite(const QString& path);
    std::optional<tavix::DocChange> MoveInHistory(
        tavix::EditHistory::Move (tavix::EditHistory::*move)(tavix::ByteStore&, tavix::DocChange&),
        QObject* origin);
    // Makes `version` the bytes and announces `change`.
    void Switch(const tavix::ByteStore& version, const tavix::DocChange& change, QObject* origin);
    // The present bytes are the version changed bytes are told against.
    void TakeAsSaved();

    tavix::ByteStore content;
    std::uint64_t switches = 0; // versions made the document's bytes
    tavix::EditHistory history;
    bool modified = false;
    QString savePath;
    tavix::DiskWatch disk;
    QString watchedPath; // the path FileWatch watches for this document
    QString title;
    std::vector<CBynexView*> views;
    tavix::HighlightLayer highlights;
    tavix::DocMarks marks;
    std::uint64_t marksChanges = 0;
    tavix::SavedVersion saved;
    tavix::ChangedHighlights changedSource{ content, saved, switches };
    tavix::RangeHighlights rangeSource{ marks };
};
