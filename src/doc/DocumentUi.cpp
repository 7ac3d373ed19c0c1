/*
 * Holds the one pointer through which documents reach the user, with a silent object answering
 * while it is null.
 */
#include "doc/DocumentUi.h"

namespace tavix {
namespace {
// Shows nothing and answers no: documents made before the application, or
// without one.
class SilentUi final : public DocumentUi {
public:
    void NoMemory() override { }
    void HistoryTrimmed() override { }
    void OpenRefused(const QString&, int, SpecialFile) override { }
    void LoadFailed(const QString&, LoadResult, int) override { }
    void SaveFailed(const QString&, const SaveResult&) override { }
    bool MayOverwrite(const QString&, bool) override { return false; }
    QString AskSaveName(const QString&) override { return {}; }
    // Cancel rather than No, which would mean closing without saving.
    Answer AskSaveChanges(const QString&) override { return Answer::Cancel; }
    // Null here, so callers must check before using the result.
    std::unique_ptr<Busy> Reading() override { return nullptr; }
    std::unique_ptr<Progress> Saving() override { return nullptr; }
};

SilentUi silent;
// Not owned: whoever installs an object must replace it before destroying it.
DocumentUi* installed = nullptr;
} // namespace

DocumentUi& TheDocumentUi()
{
    return installed ? *installed : silent;
}

void SetDocumentUi(DocumentUi* ui)
{
    // Null brings the silent one back.
    installed = ui;
}
} // namespace tavix
