#pragma once

#include <QString>

#include <memory>

#include "core/base/Progress.h"
#include "core/doc/FileIO.h"

namespace tavix {
// What a document asks the user and tells them, and how its long work shows:
// the document decides when, the application how (its message boxes, file
// dialog, progress window and wait cursor). One for the program, installed by
// the application; until then nothing is shown and every question is
// answered no.
class DocumentUi {
public:
    enum class Answer { Yes, No, Cancel };
    // Held while a file is read: the wait cursor.
    class Busy {
    public:
        virtual ~Busy() = default;
    };

    virtual ~DocumentUi() = default;

    // Memory for an edit or for a step of the history ran out.
    virtual void NoMemory() = 0;
    // The oldest steps of Undo were let go, as their bytes took too much memory.
    virtual void HistoryTrimmed() = 0;
    // `path` is not opened: the errno `error` of proving that it opens, or
    // (error 0) it is the special file `kind`.
    virtual void OpenRefused(const QString& path, int error, SpecialFile kind) = 0;
    // Reading `path` failed with `result` (and errno `error` where it has one).
    virtual void LoadFailed(const QString& path, LoadResult result, int error) = 0;
    virtual void SaveFailed(const QString& path, const SaveResult& result) = 0;
    // Whether to save over `path` although another program changed it since
    // (`gone`: it is no longer there, and would be written anew).
    virtual bool MayOverwrite(const QString& path, bool gone) = 0;
    // The name to save under, offering `suggested`; empty when cancelled.
    virtual QString AskSaveName(const QString& suggested) = 0;
    // Whether to save the changes of `name` before it closes.
    virtual Answer AskSaveChanges(const QString& name) = 0;
    virtual std::unique_ptr<Busy> Reading() = 0;
    // The progress of a save, shown while it lives.
    virtual std::unique_ptr<Progress> Saving() = 0;
};

// The program's one; a silent one until SetDocumentUi installs another.
DocumentUi& TheDocumentUi();
void SetDocumentUi(DocumentUi* ui);
} // namespace tavix
