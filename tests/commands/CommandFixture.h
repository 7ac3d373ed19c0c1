#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

#include "DocBytes.h"
#include "MemoryFile.h"
#include "ScriptedResponder.h"
#include "SettingsFixture.h"
#include "app/ViewCommands.h"
#include "core/res/StringTable.h"
#include "doc/BynexDoc.h"
#include "view/BynexView.h"

namespace tavix {
// A document with one view of 16 bytes per line, a scratch folder and the
// scripted answers. The settings a test changes are restored.
class CommandFixture : public SettingsFixture {
protected:
    // The view lays itself out whenever the bytes change.
    CommandFixture()
        : SettingsFixture(16, 6)
    {
    }

    void SetData(const QByteArray& bytes)
    {
        ASSERT_TRUE(SetDocBytes(doc, reinterpret_cast<const std::uint8_t*>(bytes.constData()),
            static_cast<std::int32_t>(bytes.size())));
    }
    QByteArray Data() const { return QByteArray::fromStdString(DocString(doc)); }
    // Makes the document's bytes a file read on demand that another program
    // has cut meanwhile, so that they can no longer be read.
    void SetCutFile()
    {
        const std::vector<std::uint8_t> bytes(200000, 'a');
        ByteStore cut;
        ASSERT_TRUE(StoreOnFile(bytes.data(), bytes.size(), cut, 65538));
        ASSERT_TRUE(doc.Edit([&](ByteStore& data) -> std::optional<DocChange> {
            const std::int64_t before = data.Size();
            data = cut;
            return DocChange{ 0, before, cut.Size() };
        }));
    }
    QString WriteFile(const QString& name, const QByteArray& bytes) const
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    static QByteArray ReadFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // The string-table ids of the messages shown so far.
    std::vector<int> MessageIds() const
    {
        std::vector<int> ids;
        for (const MessageRequest& m : responder.messages)
            for (int id = 2002; id <= 2052; ++id)
                if (*LoadString(id) && m.text == QString::fromUtf8(LoadString(id)))
                    ids.push_back(id);
        return ids;
    }

    QTemporaryDir dir;
    ScriptedResponder responder;
    CBynexDoc doc;
    CBynexView view{ &doc, settings, ViewCommandMaps() };
};
} // namespace tavix
