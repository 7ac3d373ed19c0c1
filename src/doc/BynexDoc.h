#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <vector>

#include "doc/ByteBuffer.h"
#include "doc/FileIO.h"
#include "platform/CommandTarget.h"

class CBynexView;

// One open file, held whole in memory. Views work on `data` in place.
class CBynexDoc : public QObject, public CommandTarget {
    Q_OBJECT
public:
    CBynexDoc();
    ~CBynexDoc() override;

    std::int32_t readOnly = 0; // keyboard entry refuses to change the bytes
    ByteBuffer data{ 100 };
    QString pathName = QStringLiteral("Untitled"); // the path last loaded
    std::int32_t untitled = 1; // never loaded from a file
    std::int32_t titleDirty = 1; // views rebuild their window text

    bool IsModified() const { return modified; }
    void SetModifiedFlag(bool modified = true);

    // The path Save writes to (empty until the document has one) and the
    // title the windows show: the file name, or "Bynex1" and so on.
    const QString& GetPathName() const { return savePath; }
    const QString& GetTitle() const { return title; }
    void SetTitle(const QString& title);
    // Makes `path` the document's path and its file name the title, and adds
    // it to the recent-file list.
    void SetPathName(const QString& path);

    const std::vector<CBynexView*>& Views() const { return views; }
    void AddView(CBynexView* view);
    void RemoveView(CBynexView* view);
    // Has every view (but the sender) lay itself out again.
    void UpdateAllViews(CBynexView* sender = nullptr);

    // Opening: proves the file can be opened, then loads it.
    bool OnNewDocument();
    bool OnOpenDocument(const QString& path);
    // Reads the whole file into `data`; shows its own messages. Also the
    // revert command's way to reload `pathName`. A failure leaves the bytes
    // and `readOnly` as they were.
    bool LoadFile(const QString& path);

    // Saving. OnSaveDocument writes the file at `path` and reports a failure.
    bool OnSaveDocument(const QString& path);
    // Stores the whole document at `path`: atomically, or in place where the
    // folder allows no temporary file, with the old contents kept in the
    // user's cache folder meanwhile.
    SaveResult Serialize(const QString& path);
    // Save: to the document's path, or asks for one first.
    bool DoFileSave();
    // Saves under `path`, or under a name asked for when `path` is empty;
    // `replace`: the document takes the new path and title.
    bool DoSave(const QString& path, bool replace = true);
    // For closing: asks whether to save a modified document. False: cancel.
    bool SaveModified();
    // Closes every window of the document and the document itself.
    void OnCloseDocument();

    void OnFileSave();
    void OnFileSaveAs();
    void OnFileClose();

    bool OnCmdMsg(int id) override;
    bool OnUpdateCmd(int id, CommandState& state) override;

signals:
    void modifiedChanged(bool modified);
    void titleChanged();

private:
    bool modified = false;
    QString savePath;
    QString title;
    std::vector<CBynexView*> views;
};
