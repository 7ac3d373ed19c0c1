#pragma once

#include "doc/DocumentUi.h"

class QWidget;

namespace tavix {
// The document's questions, messages and long work, as the application
// shows them: message boxes and the file dialog over `owner`, the progress
// window, the wait cursor.
class DocumentPrompts final : public DocumentUi {
public:
    explicit DocumentPrompts(QWidget* (*owner)());

    void NoMemory() override;
    void HistoryTrimmed() override;
    void OpenRefused(const QString& path, int error, SpecialFile kind) override;
    void LoadFailed(const QString& path, LoadResult result, int error) override;
    void SaveFailed(const QString& path, const SaveResult& result) override;
    bool MayOverwrite(const QString& path, bool gone) override;
    QString AskSaveName(const QString& suggested) override;
    Answer AskSaveChanges(const QString& name) override;
    std::unique_ptr<Busy> Reading() override;
    std::unique_ptr<Progress> Saving() override;

private:
    QWidget* (*owner)();
};
} // namespace tavix
