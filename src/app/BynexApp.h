#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

#include "app/DocTemplate.h"
#include "app/DocumentPrompts.h"
#include "app/RecentFileList.h"
#include "core/app/SettingsRecord.h"
#include "core/app/WindowPlacement.h"
#include "core/platform/CommandTarget.h"

class CMainFrame;
class QPrinter;
class QSettings;

namespace tavix {
struct RangeCommandLineInfo;
} // namespace tavix

// The one application object: owns the settings for the life of the process
// and hands them to each view it makes; nothing below the application reads
// them from here.
class CBynexApp : public tavix::CommandTarget {
public:
    CBynexApp();
    ~CBynexApp() override;
    CBynexApp(const CBynexApp&) = delete;
    CBynexApp& operator=(const CBynexApp&) = delete;

    // Start-up: reads the settings and the recent files, creates the main
    // frame, opens the file the command line names and shows the frame.
    // `arguments` begins with the program name. False: the program ends.
    bool InitInstance(const QStringList& arguments);
    // End of the process, after the event loop: closes what is still open,
    // writes the recent files and every setting, and returns the exit code.
    int ExitInstance();

    CMainFrame* MainFrame() const { return mainFrame.get(); }
    tavix::CDocTemplate& DocTemplate() { return docTemplate; }

    // An empty path makes a new document. nullptr when the file could not
    // be opened.
    CBynexDoc* OpenDocumentFile(const QString& path);
    void AddToRecentFileList(const QString& path);

    // Zoom: makes `size` the font size setting, as the Options sheet would,
    // and lays out every view anew.
    void SetFontSize(std::int32_t size);
    // A window's automatic layout fitted `bytesPerLine` bytes on a line. While
    // the setting is automatic that count becomes the setting, for the Options
    // sheet to show and the profile to keep: the one place a layout writes a
    // setting.
    void KeepFittedBytesPerLine(std::int32_t bytesPerLine);

    // The printer that print setup and printing share.
    QPrinter& Printer();

    // The profile the settings live in: the user's, unless `profilePath`
    // names an INI file to use instead (tests do).
    std::unique_ptr<QSettings> OpenProfile() const;
    QString profilePath;

    // Read from the profile at start-up and written back at the end; the
    // views are given it, and the Options sheet stores into it.
    tavix::SettingsRecord settings;

    tavix::RecentFileList recentFiles;
    // Where the main window opens, and whether document windows open
    // maximised; what is kept when the editor ends.
    tavix::WindowPlacement windowPlacement;
    // The start-up selection from the command line.
    std::uint64_t selStartArg = 0;
    std::uint64_t selEndArg = 0;

    void OnFileNew();
    void OnFileOpen();
    void OnFilePrintSetup();
    void OnOpenRecentFile(int id);
    void OnUpdateRecentFile(tavix::CommandState& state);
    void OnAppAbout();
    void OnViewOptions();
    void OnViewZoomReset();
    void OnAppExit();

    bool OnCmdMsg(int id) override;
    bool OnUpdateCmd(int id, tavix::CommandState& state) override;

private:
    bool ProcessShellCommand(const tavix::RangeCommandLineInfo& info);

    // Before the documents, which ask and tell through it until they go.
    tavix::DocumentPrompts documentPrompts;
    tavix::CDocTemplate docTemplate;
    std::unique_ptr<CMainFrame> mainFrame;
    std::unique_ptr<QPrinter> printer;
    bool profileLoaded = false;
    int exitCode = 0;
};

namespace tavix {
// The current application object; exactly one exists while the editor runs.
CBynexApp& App();
} // namespace tavix
