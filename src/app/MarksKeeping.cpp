#include "app/MarksKeeping.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "app/BynexApp.h"
#include "app/MainFrame.h"
#include "core/bookmarks/MarksJson.h"
#include "core/res/StringTable.h"
#include "doc/BynexDoc.h"
#include "platform/Modal.h"
#include "platform/Text.h"

namespace tavix {
namespace {
void Prompt(const QString& text)
{
    if (CMainFrame* frame = App().MainFrame())
        frame->SetPrompt(text);
}

QString KeptFileOf(const CBynexDoc& doc)
{
    return KeptMarksFolder() + QLatin1Char('/')
        + QString::fromStdString(MarksFileName(doc.GetPathName().toStdString()));
}

StoredMarks MarksOf(const CBynexDoc& doc)
{
    return { doc.GetPathName().toStdString(), FingerprintOf(doc.Data()), doc.Marks().Bookmarks(),
        doc.Marks().AllRanges() };
}

// Reads the marks file at `path`: nothing when it is not there; when it
// cannot be read or holds no marks, `unreadable` is set.
std::optional<StoredMarks> ReadMarks(const QString& path, bool& unreadable)
{
    std::string text;
    bool missing = false;
    unreadable = false;
    if (!ReadSmallFile(QFile::encodeName(path).toStdString(), text, missing)) {
        unreadable = !missing;
        return std::nullopt;
    }
    StoredMarks marks;
    if (MarksFromJson(text, marks) != MarksRead::Ok) {
        unreadable = true;
        return std::nullopt;
    }
    return marks;
}

// Adds `marks` to the document's, those outside its data skipped; says
// in the prompt pane how many were skipped in all.
void AddMarks(CBynexDoc& doc, StoredMarks marks)
{
    std::int32_t skipped = marks.skipped + KeepInside(marks, doc.Size());
    doc.ChangeMarks([&](DocMarks& m) {
        skipped += m.Add(marks.bookmarks, std::move(marks.ranges));
        return true;
    });
    if (skipped > 0)
        Prompt(Text(IDS_MARKS_SKIPPED).arg(skipped));
}

// Loads the kept marks, or keeps those of an earlier version for the list.
void ReadKeptMarks(CBynexDoc& doc)
{
    bool unreadable = false;
    std::optional<StoredMarks> marks = ReadMarks(KeptFileOf(doc), unreadable);
    if (unreadable)
        return Prompt(Text(IDS_MARKS_UNREADABLE));
    // Another path of the same name hash keeps its own marks.
    if (!marks || marks->path != doc.GetPathName().toStdString())
        return;
    if (marks->fingerprint != FingerprintOf(doc.Data())) {
        doc.earlierMarks = std::move(marks);
        return Prompt(Text(IDS_MARKS_EARLIER));
    }
    AddMarks(doc, std::move(*marks));
}

std::pair<QString, std::uint64_t> KeptState(const CBynexDoc& doc)
{
    return { doc.GetPathName(), doc.MarksVersion() };
}
} // namespace

QString KeptMarksFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/marks");
}

void LoadKeptMarks(CBynexDoc& doc)
{
    if (App().settings.keepMarks == 0 || doc.GetPathName().isEmpty())
        return;
    ReadKeptMarks(doc);
    // What the kept file holds, even one not readable, stays until the marks change.
    doc.marksKept = KeptState(doc);
}

void KeepMarks(CBynexDoc& doc)
{
    if (App().settings.keepMarks == 0 || doc.GetPathName().isEmpty() || doc.IsModified()
        || doc.marksKept == KeptState(doc))
        return;
    doc.marksKept = KeptState(doc);
    const QString path = KeptFileOf(doc);
    if (doc.Marks().Empty()) {
        // Marks of an earlier version not taken stay for another time.
        if (!doc.earlierMarks)
            QFile::remove(path);
        return;
    }
    if (!QDir().mkpath(KeptMarksFolder())
        || !WriteSmallFile(QFile::encodeName(path).toStdString(), MarksToJson(MarksOf(doc))))
        Prompt(Text(IDS_MARKS_NOT_KEPT));
}

void UseEarlierMarks(CBynexDoc& doc)
{
    if (!doc.earlierMarks)
        return;
    StoredMarks marks = std::move(*doc.earlierMarks);
    doc.earlierMarks.reset();
    AddMarks(doc, std::move(marks));
}

bool ExportMarks(const CBynexDoc& doc, const QString& path)
{
    if (WriteSmallFile(QFile::encodeName(path).toStdString(), MarksToJson(MarksOf(doc))))
        return true;
    AppMessage(
        Text(IDS_MARKS_EXPORT_FAILED).arg(QDir::toNativeSeparators(path)), MsgButtons::Ok, MsgIcon::Error);
    return false;
}

bool ImportMarks(CBynexDoc& doc, const QString& path)
{
    bool unreadable = false;
    std::optional<StoredMarks> marks = ReadMarks(path, unreadable);
    if (!marks) {
        AppMessage(Text(IDS_MARKS_IMPORT_FAILED).arg(QDir::toNativeSeparators(path)), MsgButtons::Ok,
            MsgIcon::Error);
        return false;
    }
    AddMarks(doc, std::move(*marks));
    return true;
}
} // namespace tavix
