#include "doc/BynexDoc.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

#include "core/doc/FileIO.h"
#include "core/platform/FileReader.h"
#include "core/res/CommandIds.h"
#include "doc/DocumentUi.h"
#include "doc/FileWatch.h"

using namespace tavix;

namespace {
const CommandMap<CBynexDoc>& DocCommands()
{
    static const CommandMap<CBynexDoc> map = {
        { ID_FILE_CLOSE, &CBynexDoc::OnFileClose },
        { ID_FILE_SAVE, &CBynexDoc::OnFileSave },
        { ID_FILE_SAVE_AS, &CBynexDoc::OnFileSaveAs },
    };
    return map;
}
} // namespace

CBynexDoc::CBynexDoc()
{
    highlights.Add(changedSource, kChangedPriority);
    highlights.Add(rangeSource, kMarkPriority);
    connect(&FileWatch::Instance(), &FileWatch::fileChanged, this, [this](const QString& changed) {
        if (watchedPath.isEmpty() || changed != watchedPath)
            return;
        // Bytes of a file read on demand that was written into are shown
        // blank at once, before anyone is asked.
        if (SourceChangedInPlace())
            UpdateAllViews();
        emit diskFileChanged();
    });
}

CBynexDoc::~CBynexDoc()
{
    if (!watchedPath.isEmpty())
        FileWatch::Instance().Remove(watchedPath);
}

void CBynexDoc::SetModifiedFlag(bool m)
{
    if (modified == m)
        return;
    modified = m;
    emit modifiedChanged(m);
}

void CBynexDoc::SetTitle(const QString& t)
{
    title = t;
    emit titleChanged();
}

void CBynexDoc::SetPathName(const QString& path)
{
    const QFileInfo info(path);
    const QString before = savePath;
    savePath = info.absoluteFilePath();
    SetTitle(info.fileName());
    // Loading and saving under the same name have taken the file's state already.
    if (savePath != before)
        RememberDiskFile();
    emit pathNameSet(savePath);
}

void CBynexDoc::RememberDiskFile()
{
    disk.Take(IdentityOf(QFile::encodeName(savePath).constData()));
    // Watched anew even when the path stays: a save that replaced the file
    // left the watch on the old one.
    FileWatch& watch = FileWatch::Instance();
    if (!watchedPath.isEmpty())
        watch.Remove(watchedPath);
    watchedPath = disk.Watching() ? savePath : QString();
    if (!watchedPath.isEmpty())
        watch.Add(watchedPath);
}

DiskWatch::Notice CBynexDoc::CheckDisk()
{
    // A document with no file on disk has nothing to look at.
    if (!disk.Watching())
        return DiskWatch::Notice::None;
    return disk.Check(IdentityOf(QFile::encodeName(savePath).constData()));
}

bool CBynexDoc::MayOverwrite(const QString& path)
{
    if (path != savePath)
        return true;
    const std::optional<FileIdentity> now = IdentityOf(QFile::encodeName(path).constData());
    // Gone with its folder or its disk, the path may now lead somewhere else.
    const bool gone = disk.Watching() && now && !now->exists;
    if (!gone && !disk.WouldOverwriteChange(now))
        return true;
    // This question is the news of the change: activation does not ask again.
    (void)disk.Check(now);
    return TheDocumentUi().MayOverwrite(path, gone);
}

void CBynexDoc::SetLoadedPath(const QString& path)
{
    untitled = false;
    if (pathName == path)
        return;
    pathName = path;
    emit pathNameChanged();
}

void CBynexDoc::SetReadOnly(bool mode)
{
    if (readOnly == mode)
        return;
    readOnly = mode;
    emit readOnlyChanged();
}

void CBynexDoc::MarkClean()
{
    history.MarkClean();
    SetModifiedFlag(false);
    TakeAsSaved();
}

void CBynexDoc::StartHistory()
{
    history.Clear();
    marks.ForgetHistory();
    SetModifiedFlag(false);
    TakeAsSaved();
}

void CBynexDoc::TakeAsSaved()
{
    if (saved.Bytes().SameVersion(content))
        return;
    saved = SavedVersion(content);
    HighlightsChanged(0, content.Size());
}

void CBynexDoc::ChangeMarks(const std::function<bool(DocMarks&)>& change)
{
    if (!change(marks))
        return;
    ++marksChanges;
    emit marksChanged();
}

bool CBynexDoc::Edit(
    const EditFn& apply, QObject* origin, std::uint64_t run, std::shared_ptr<const ChangeParts> parts)
{
    if (!history.Reserve()) {
        TheDocumentUi().NoMemory();
        return false;
    }
    const std::optional<AddBuffer::Mark> appended = content.AppendPosition();
    const std::uint64_t switchesBefore = switches;
    ByteStore next = content;
    const std::optional<DocChange> change = apply(next);
    if (!change || next.Size() > kMaxDocumentSize) {
        // The bytes a failed or cancelled edit appended go with it, unless a
        // version made meanwhile (while its long work let events through)
        // may refer to bytes appended after the mark.
        next = ByteStore();
        if (switches == switchesBefore)
            content.TakeBackAppended(appended);
        return false;
    }
    marks.Follow(*change, history.Record(content, next, *change, run), std::move(parts));
    if (const std::size_t dropped = history.TrimTo(HistoryMemoryBound(), next)) {
        marks.DropOldest(dropped);
        TheDocumentUi().HistoryTrimmed();
    }
    Switch(next, *change, origin);
    return true;
}

void CBynexDoc::Switch(const ByteStore& version, const DocChange& change, QObject* origin)
{
    content = version;
    ++switches;
    SetModifiedFlag(!history.IsClean());
    emit bytesChanged(change, origin);
}

std::optional<DocChange> CBynexDoc::Undo(QObject* origin)
{
    return MoveInHistory(&EditHistory::Undo, origin);
}

std::optional<DocChange> CBynexDoc::Redo(QObject* origin)
{
    return MoveInHistory(&EditHistory::Redo, origin);
}

std::optional<DocChange> CBynexDoc::MoveInHistory(
    EditHistory::Move (EditHistory::*move)(ByteStore&, DocChange&), QObject* origin)
{
    ByteStore bytes = content;
    DocChange change;
    switch ((history.*move)(bytes, change)) {
    case EditHistory::Move::Nothing: return std::nullopt;
    case EditHistory::Move::NoMemory: TheDocumentUi().NoMemory(); return std::nullopt;
    case EditHistory::Move::Done: break;
    }
    if (move == &EditHistory::Undo)
        marks.Undo();
    else
        marks.Redo();
    Switch(bytes, change, origin);
    return change;
}

bool CBynexDoc::Replace(std::int64_t pos, std::int64_t removed, const std::uint8_t* bytes,
    std::int64_t inserted, QObject* origin, bool* storeFailed)
{
    return Edit(
        [&](ByteStore& b) -> std::optional<DocChange> {
            // The store refuses a range outside the data.
            if (removed == 0 && inserted == 0)
                return std::nullopt; // nothing to change
            // A result past the largest size is refused before its bytes are copied.
            if (b.Size() - removed > kMaxDocumentSize - inserted)
                return std::nullopt;
            if (!b.Replace(pos, removed, bytes, inserted)) {
                if (storeFailed)
                    *storeFailed = true;
                return std::nullopt;
            }
            return DocChange{ pos, removed, inserted };
        },
        origin);
}

bool CBynexDoc::Overwrite(std::int64_t pos, const std::uint8_t* bytes, std::int64_t count, QObject* origin)
{
    if (pos < 0 || count < 1 || pos > Size() - count)
        return false;
    // Inside the data, the store fails only for memory: even one byte can
    // need new pieces around it.
    bool noMemory = false;
    const bool done = Replace(pos, count, bytes, count, origin, &noMemory);
    if (noMemory)
        TheDocumentUi().NoMemory();
    return done;
}

void CBynexDoc::AddView(CBynexView* view)
{
    views.push_back(view);
}

void CBynexDoc::RemoveView(CBynexView* view)
{
    views.erase(std::remove(views.begin(), views.end(), view), views.end());
}

bool CBynexDoc::OnNewDocument()
{
    return true;
}

bool CBynexDoc::OnOpenDocument(const QString& path, bool openReadOnly)
{
    // Nothing is opened of a device that is not a disk, nor of a pipe: even
    // opening one can wait or have effects.
    if (const SpecialFile kind = SpecialFileAt(QFile::encodeName(path).constData());
        kind != SpecialFile::None) {
        TheDocumentUi().OpenRefused(path, 0, kind);
        return false;
    }
    // Prove that the file can be opened before anything else.
    if (const int error = ProbeOpen(QFile::encodeName(path).constData())) {
        TheDocumentUi().OpenRefused(path, error, SpecialFile::None);
        return false;
    }
    SetModifiedFlag(true);
    if (!LoadFile(path, openReadOnly))
        return false;
    StartHistory();
    return true;
}

bool CBynexDoc::LoadFile(const QString& path, bool openReadOnly)
{
    const QByteArray native = QFile::encodeName(path);
    int error = 0;
    LoadResult result = LoadResult::Ok;
    bool changed = false;
    {
        const std::unique_ptr<DocumentUi::Busy> busy = TheDocumentUi().Reading();
        changed = Edit([&](ByteStore& loaded) -> std::optional<DocChange> {
            const std::int64_t before = loaded.Size();
            result = LoadWholeFile(native.constData(), loaded, error);
            if (result != LoadResult::Ok)
                return std::nullopt;
            return DocChange{ 0, before, loaded.Size() };
        });
    }
    // The history refused the step, with its message, before the file was read.
    if (result == LoadResult::Ok && !changed)
        return false;
    if (result != LoadResult::Ok) {
        TheDocumentUi().LoadFailed(path, result, error);
        return false;
    }
    // Only a load that succeeded takes the mode from the setting; a disk
    // opens read-only until the user turns that off.
    SetReadOnly(openReadOnly || (content.File() && content.File()->IsDevice()));
    SetLoadedPath(path);
    if (path == savePath)
        RememberDiskFile();
    return true;
}

QString CBynexDoc::CopyFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
}

SaveResult CBynexDoc::Serialize(const QString& path)
{
    const std::unique_ptr<Progress> work = TheDocumentUi().Saving();
    return SaveWholeFileOrInPlace(QFile::encodeName(path).constData(), content,
        QFile::encodeName(CopyFolder()).constData(), work.get());
}

bool CBynexDoc::OnSaveDocument(const QString& path)
{
    if (!MayOverwrite(path))
        return false;
    const QByteArray native = QFile::encodeName(path);
    const bool ownFile = path == savePath;
    const std::optional<FileIdentity> before = ownFile ? IdentityOf(native.constData()) : std::nullopt;
    const SaveResult result = Serialize(path);
    if (result.error != 0) {
        // A save in place that failed has written the file itself: that
        // change is ours, not another program's.
        if (ownFile && IdentityOf(native.constData()) != before)
            RememberDiskFile();
        // A cancelled save left the file as it was and says nothing; one
        // whose old contents could not be put back says where they are.
        if (result.error != ECANCELED || !result.keptCopy.empty())
            TheDocumentUi().SaveFailed(path, result);
        return false;
    }
    // A disk written in place holds no old bytes for the versions before.
    if (result.disk)
        StartHistory();
    MarkClean();
    // Our own save replaced the file: that is the state to compare with now.
    if (ownFile)
        RememberDiskFile();
    // A new document saved under a name becomes that file.
    if (untitled)
        SetLoadedPath(path);
    ReadFromSaved(path);
    return true;
}

void CBynexDoc::ReadFromSaved(const QString& path)
{
    // A document read on demand reads the file just written from now on; the
    // versions in the history keep the old file through its open descriptor.
    // Should the new file not open, the old one still holds the same bytes.
    if (!content.ReadsFiles())
        return;
    ByteStore reread;
    int error = 0;
    if (LoadWholeFile(QFile::encodeName(path).constData(), reread, error) == LoadResult::Ok
        && reread.Size() == content.Size()) {
        // The versions before read the old file: told against the bytes
        // written, by their pieces.
        const ByteStore written = content;
        content = reread;
        ++switches;
        saved = SavedVersion(content, written);
        HighlightsChanged(0, content.Size());
    }
}

bool CBynexDoc::DoFileSave()
{
    const QFileInfo info(savePath);
    if (savePath.isEmpty() || (info.exists() && !info.isWritable()))
        return DoSave(QString());
    return DoSave(savePath);
}

bool CBynexDoc::DoSave(const QString& path, bool replace)
{
    QString newName = path;
    if (newName.isEmpty()) {
        newName = TheDocumentUi().AskSaveName(savePath.isEmpty() ? title : savePath);
        if (newName.isEmpty())
            return false;
    }
    if (!OnSaveDocument(newName))
        return false;
    if (replace)
        SetPathName(newName);
    emit documentSaved();
    return true;
}

bool CBynexDoc::SaveModified()
{
    if (!IsModified())
        return true;
    const QString name = savePath.isEmpty() ? title : savePath;
    switch (TheDocumentUi().AskSaveChanges(name)) {
    case DocumentUi::Answer::Cancel: return false;
    case DocumentUi::Answer::Yes: return DoFileSave();
    case DocumentUi::Answer::No: break;
    }
    return true;
}

void CBynexDoc::OnCloseDocument()
{
    emit closeRequested();
}

void CBynexDoc::OnFileSave()
{
    (void)DoFileSave();
}

void CBynexDoc::OnFileSaveAs()
{
    (void)DoSave(QString());
}

void CBynexDoc::OnFileClose()
{
    if (SaveModified())
        OnCloseDocument();
}

bool CBynexDoc::OnCmdMsg(int id)
{
    return DispatchCommand(DocCommands(), *this, id);
}

bool CBynexDoc::OnUpdateCmd(int id, CommandState& state)
{
    return UpdateCommand(DocCommands(), *this, id, state);
}
