#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <vector>

#include "app/CommandTarget.h"
#include "doc/ByteBuffer.h"

class CBynexView;

// One open file, held whole in memory. Views work on `data` in place.
class CBynexDoc : public QObject, public CommandTarget {
    Q_OBJECT
public:
    CBynexDoc();
    ~CBynexDoc() override;

    std::int32_t readOnly = 0;  // keyboard entry refuses to change the bytes
    ByteBuffer data{100};
    QString pathName = QStringLiteral("Untitled");  // the path last loaded
    std::int32_t untitled = 1;    // never loaded from a file
    std::int32_t titleDirty = 1;  // views rebuild their window text

    bool IsModified() const { return modified; }
    void SetModifiedFlag(bool modified = true);

    const std::vector<CBynexView*>& Views() const { return views; }
    void AddView(CBynexView* view);
    void RemoveView(CBynexView* view);
    // Has every view (but the sender) lay itself out again.
    void UpdateAllViews(CBynexView* sender = nullptr);

    bool OnCmdMsg(int id) override;
    bool OnUpdateCmd(int id, CommandState& state) override;

signals:
    void modifiedChanged(bool modified);

private:
    bool modified = false;
    std::vector<CBynexView*> views;
};
