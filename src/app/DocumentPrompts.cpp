/*
 * Puts the documents' questions, failures and waiting times before the user. Result codes are
 * turned into texts of the string table and shown in message boxes, and the button pressed comes
 * back as a plain answer. While a file is read or saved, the caller holds an object that shows the
 * work going on. The owner window is asked for at each use, since it can be missing early and late
 * in the program's life.
 */
#include "app/DocumentPrompts.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include "app/MainFrame.h"
#include "core/res/StringTable.h"
#include "doc/BynexDoc.h"
#include "doc/SourceChangedText.h"
#include "platform/LongWork.h"
#include "platform/Modal.h"
#include "platform/Text.h"
#include "platform/WaitCursor.h"

namespace tavix {
namespace {
// strerror answers in the encoding of the locale, not necessarily in UTF-8.
QString Reason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString SpecialFileText(SpecialFile kind)
{
    switch (kind) {
    case SpecialFile::CharacterDevice: return Text(IDS_KIND_CHARACTER_DEVICE);
    case SpecialFile::Pipe: return Text(IDS_KIND_PIPE);
    case SpecialFile::Socket: return Text(IDS_KIND_SOCKET);
    case SpecialFile::None:
    case SpecialFile::Other: break;
    }
    return Text(IDS_KIND_SPECIAL);
}

// The first condition that holds chooses the text, so the order ranks the causes: with both
// `noCopy` and `keptCopy` set, the message is the one about the missing copy. The general text
// comes last, for a failure that none of the conditions describes.
QString SaveFailureText(const QString& path, const SaveResult& result)
{
    const QString reason = Reason(result.error);
    if (result.special != SpecialFile::None)
        return Text(IDS_SAVE_NOT_A_FILE).arg(path, SpecialFileText(result.special));
    if (result.diskSize)
        return Text(IDS_SAVE_DISK_SIZE).arg(path);
    if (result.diskMoved)
        return Text(IDS_SAVE_DISK_MOVED).arg(path);
    if (result.disk)
        return Text(IDS_SAVE_DISK_FAILED).arg(path, reason);
    if (result.readOnDemand)
        return Text(result.keepsFile ? IDS_SAVE_KEEP_READ_ON_DEMAND : IDS_SAVE_READ_ON_DEMAND).arg(path);
    if (result.sourceChanged)
        return SourceChangedText(path, result.changedInserted);
    const QString copies = CBynexDoc::CopyFolder();
    if (result.noCopy)
        return Text(result.keepsFile ? IDS_SAVE_KEEP_NO_COPY : IDS_SAVE_NO_COPY).arg(path, reason, copies);
    // The message names the path of the kept copy, so that the user can find it.
    if (!result.keptCopy.empty())
        return Text(IDS_SAVE_NOT_PUT_BACK).arg(path, reason, QFile::decodeName(result.keptCopy.c_str()));
    return Text(IDS_FAILED_TO_SAVE).arg(path, reason);
}

// A message of the loader: its own caption, the error icon, no owner.
void LoadError(const QString& text)
{
    ShowMessage(nullptr, { text, Text(IDS_LOAD_ERROR_CAPTION), MsgButtons::Ok, MsgIcon::Error });
}

// The wait cursor is a member, so it lasts for as long as the caller keeps the object.
class Cursor final : public DocumentUi::Busy {
    WaitCursor wait;
};

class SaveWork final : public LongWork {
public:
    explicit SaveWork(QWidget* owner)
        : LongWork(owner, IDS_PROGRESS_SAVING)
    {
    }

private:
    // As a member it is made after the LongWork base and destroyed before it.
    WaitCursor wait;
};
} // namespace

// A plain function pointer accepts only a lambda without captures. It is stored here and not
// called yet.
DocumentPrompts::DocumentPrompts(QWidget* (*owner)())
    : owner(owner)
{
}

void DocumentPrompts::NoMemory()
{
    AppMessage(Text(IDS_HISTORY_NO_MEMORY), MsgButtons::Ok, MsgIcon::Error);
}

void DocumentPrompts::HistoryTrimmed()
{
    // Without a main frame the cast gives nullptr and the notice is dropped.
    if (auto* frame = qobject_cast<CMainFrame*>(owner()))
        frame->SetPrompt(Text(IDS_HISTORY_TRIMMED));
}

void DocumentPrompts::OpenRefused(const QString& path, int error, SpecialFile kind)
{
    // Error 0 means that the system reported no failure: the path is refused for what it is, and
    // `kind` supplies the word for it. LoadFailed relies on this for NotAFile.
    if (error == 0)
        AppMessage(Text(IDS_OPEN_NOT_A_FILE).arg(QDir::toNativeSeparators(path), SpecialFileText(kind)),
            MsgButtons::Ok, MsgIcon::Error);
    else
        AppMessage(Text(IDS_FAILED_TO_OPEN).arg(path, Reason(error)), MsgButtons::Ok, MsgIcon::Error);
}

void DocumentPrompts::LoadFailed(const QString& path, LoadResult result, int error)
{
    switch (result) {
    case LoadResult::Ok:
    case LoadResult::CannotOpen: return;
    case LoadResult::OpenFailed:
    case LoadResult::SizeFailed:
        // The string from the table serves as a printf format here. It must take an unsigned
        // number and then a string, in that order; the path is passed as UTF-8, which asprintf
        // expects.
        LoadError(QString::asprintf(
            LoadString(IDS_LOAD_OPEN_ERROR), static_cast<unsigned>(error), path.toUtf8().constData()));
        return;
    case LoadResult::TooLarge:
    case LoadResult::NoMemory: LoadError(Text(IDS_LOAD_NO_MEMORY)); return;
    case LoadResult::ReadFailed: LoadError(Text(IDS_LOAD_READ_ERROR)); return;
    case LoadResult::NotAFile:
        // The load result does not say what kind of file it met, so the path is looked at again.
        OpenRefused(path, 0, SpecialFileAt(QFile::encodeName(path).constData()));
        return;
    }
}

void DocumentPrompts::SaveFailed(const QString& path, const SaveResult& result)
{
    AppMessage(SaveFailureText(path, result), MsgButtons::Ok, MsgIcon::Error);
}

bool DocumentPrompts::MayOverwrite(const QString& path, bool gone)
{
    // Only Yes allows the overwriting; any other way out of the box leaves the file alone.
    return AppMessage(
               Text(gone ? IDS_DISK_SAVE_GONE : IDS_DISK_OVERWRITE).arg(QDir::toNativeSeparators(path)),
               MsgButtons::YesNo, MsgIcon::Warning)
        == IDYES;
}

QString DocumentPrompts::AskSaveName(const QString& suggested)
{
    // True asks for the saving form of the file dialog; OnFileOpen passes false to open one.
    return AskFileName(owner(), { true, Text(IDS_SAVE_AS_CAPTION), suggested, Text(IDS_ALL_FILES_FILTER) });
}

DocumentUi::Answer DocumentPrompts::AskSaveChanges(const QString& name)
{
    switch (AppMessage(Text(IDS_ASK_TO_SAVE).arg(name), MsgButtons::YesNoCancel, MsgIcon::Warning)) {
    case IDCANCEL: return Answer::Cancel;
    case IDYES: return Answer::Yes;
    // Whatever is neither Cancel nor Yes counts as No, so a further button would need a case of
    // its own.
    default: return Answer::No;
    }
}

std::unique_ptr<DocumentUi::Busy> DocumentPrompts::Reading()
{
    return std::make_unique<Cursor>();
}

// The caller owns the result and ends the display by letting it go.
std::unique_ptr<Progress> DocumentPrompts::Saving()
{
    return std::make_unique<SaveWork>(owner());
}
} // namespace tavix
