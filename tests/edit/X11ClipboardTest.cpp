#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DocBytes.h"
#include "ScriptedResponder.h"
#include "ViewTestAccess.h"
#include "app/ViewCommands.h"
#include "core/res/CommandIds.h"
#include "doc/BynexDoc.h"
#include "view/BynexView.h"

namespace tavix {
// The clipboard shared with other X11 programs, here xclip. Runs under a
// virtual X server (xvfb-run) on the xcb platform. While xclip reads, the
// event loop runs so that this process can hand over its selection.
namespace {
constexpr int kTimeout = 10000;

TEST(X11Clipboard, TextOfOtherProgramsPastesAndCopiedBytesReachThem)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    ScriptedResponder responder;
    const SettingsRecord settings;
    CBynexDoc doc;
    auto view = std::make_unique<CBynexView>(&doc, settings, ViewCommandMaps());

    // xclip owns the clipboard with UTF-8 text; Paste takes it as ANSI bytes.
    QProcess owner;
    owner.start("xclip", { "-i", "-selection", "clipboard", "-quiet" });
    ASSERT_TRUE(owner.waitForStarted(kTimeout));
    owner.write("caf\xc3\xa9 \xe2\x82\xac<bh:41>");
    owner.closeWriteChannel();
    const QString offered = QString::fromUtf8("caf\xc3\xa9 \xe2\x82\xac<bh:41>");
    EXPECT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::clipboard()->text() == offered; }, kTimeout));
    responder.AnswerMessage(IDYES);
    ASSERT_TRUE(view->OnCmdMsg(ID_EDIT_PASTE));
    EXPECT_EQ(DocString(doc), "caf\xe9 \x80<bh:41>");

    // Copy in the editor; xclip reads the coded text.
    ASSERT_TRUE(SetDocBytes(doc, { 0x41, 0x00, 0x3C, 0xFF, 0x0A }));
    ViewTestAccess::State(*view).selection = { 1, 0, 4 };
    ASSERT_TRUE(view->OnCmdMsg(ID_EDIT_COPY));
    QProcess reader;
    reader.start("xclip", { "-o", "-selection", "clipboard" });
    ASSERT_TRUE(reader.waitForStarted(kTimeout));
    EXPECT_TRUE(QTest::qWaitFor([&] { return reader.state() == QProcess::NotRunning; }, kTimeout));
    EXPECT_EQ(reader.readAllStandardOutput().toStdString(), "A<bh:00>\\<<bh:ff>\n");

    // The editor took the clipboard over, so xclip has ended; make sure.
    if (owner.state() != QProcess::NotRunning) {
        owner.kill();
        owner.waitForFinished(kTimeout);
    }
}
} // namespace
} // namespace tavix
