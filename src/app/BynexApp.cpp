/*
 * Runs the editor from start-up to exit and answers the commands that belong to no single
 * document. InitInstance reads the profile into the public settings, makes the main frame and
 * opens what the command line names; ExitInstance closes everything and writes the same values
 * back. In between, commands come in through OnCmdMsg and are looked up in a static map. Documents
 * are opened through the template, which needs the main frame to exist first. The pointer
 * `current` lets free functions and callbacks reach the one object.
 */
#include "app/BynexApp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QSettings>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstring>
#include <string>

#include "app/AboutDlg.h"
#include "app/ChildFrame.h"
#include "app/MainFrame.h"
#include "app/SettingsStore.h"
#include "app/WindowMemory.h"
#include "app/options/OptionsSheet.h"
#include "core/app/CommandLine.h"
#include "core/platform/FileReader.h"
#include "core/res/CommandIds.h"
#include "core/res/StringTable.h"
#include "doc/BynexDoc.h"
#include "platform/Modal.h"
#include "platform/Text.h"
#include "view/BynexView.h"

using namespace tavix;

namespace {
// Set by the constructor and cleared last by the destructor. Callbacks that may run outside that
// span test it first.
CBynexApp* current = nullptr;

const CommandMap<CBynexApp>& AppCommands()
{
    // The recent files share one entry that covers a range of ids, so their handler is given the
    // id to tell which file is meant.
    static const CommandMap<CBynexApp> map = {
        { ID_FILE_NEW, &CBynexApp::OnFileNew },
        { ID_FILE_OPEN, &CBynexApp::OnFileOpen },
        { ID_FILE_PRINT_SETUP, &CBynexApp::OnFilePrintSetup },
        { ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST, &CBynexApp::OnOpenRecentFile, &CBynexApp::OnUpdateRecentFile },
        { ID_APP_ABOUT, &CBynexApp::OnAppAbout },
        { ID_VIEW_OPTIONS, &CBynexApp::OnViewOptions },
        { ID_VIEW_ZOOM_RESET, &CBynexApp::OnViewZoomReset },
        { ID_APP_EXIT, &CBynexApp::OnAppExit },
    };
    return map;
}

} // namespace

// The prompts get a function instead of a pointer: no main frame exists yet at this point, and it
// is gone again before the prompts are.
CBynexApp::CBynexApp()
    : documentPrompts([]() -> QWidget* { return current ? current->MainFrame() : nullptr; })
{
    assert(!current);
    current = this;
    SetDocumentUi(&documentPrompts);
    // The icons and texts are linked from a static library.
    Q_INIT_RESOURCE(tavix);
    // A file read on demand that cannot be read any more is reported once,
    // on the interface's thread, whichever thread found it. One that another
    // program wrote into is the news of the disk check, which offers to
    // revert it.
    FileReader::SetFaultHandler([](const std::string& path, int error) {
        if (error == ESTALE) {
            // The call runs later, from the event loop, so the lambda takes its own decoded copy
            // of the path; the handler's reference need not live that long.
            QMetaObject::invokeMethod(
                qApp,
                [changed = QFile::decodeName(path.c_str())] {
                    // The application object may have gone between the queuing of the call and its
                    // running.
                    if (!current)
                        return;
                    // The disk check looks at the documents' own files; a
                    // file inserted into one is told about here.
                    const std::vector<CBynexDoc*>& documents = current->docTemplate.Documents();
                    if (std::none_of(documents.begin(), documents.end(),
                            [&](const CBynexDoc* doc) { return doc->pathName == changed; })) {
                        // The views are updated before the message opens, so that they are not out
                        // of date while the user reads it.
                        for (CBynexDoc* doc : documents)
                            if (doc->SourceChangedInPlace())
                                doc->UpdateAllViews();
                        AppMessage(Text(IDS_INSERTED_FILE_CHANGED).arg(QDir::toNativeSeparators(changed)),
                            MsgButtons::Ok, MsgIcon::Warning);
                        return;
                    }
                    if (current->MainFrame())
                        current->MainFrame()->CheckDiskLater();
                },
                Qt::QueuedConnection);
            return;
        }
        // The text is finished here, on the thread that found the fault, and the queued call
        // carries only the string. The error number needs no second look-up later.
        const QString text
            = QString::fromUtf8(LoadString(IDS_FILE_READ_FAULT))
                  .arg(QFile::decodeName(path.c_str()), QString::fromLocal8Bit(std::strerror(error)));
        QMetaObject::invokeMethod(
            qApp, [text] { AppMessage(text, MsgButtons::Ok, MsgIcon::Error); }, Qt::QueuedConnection);
    });
}

// The order matters. Closing a document still takes its windows out of the main frame's area and
// calls App(), so the documents go before the frame and `current` is cleared last. The two
// handlers are withdrawn before the members they use are destroyed. After ExitInstance the first
// two steps find nothing left to close.
CBynexApp::~CBynexApp()
{
    // Nothing is written here: ExitInstance has saved what is to be kept.
    docTemplate.CloseAllDocuments();
    mainFrame.reset();
    FileReader::SetFaultHandler(nullptr);
    SetDocumentUi(nullptr);
    current = nullptr;
}

// Without a profile path QSettings finds its place by the organization and application names, so
// InitInstance must set both before the first call. Each call makes a new object, and its changes
// are written out at the latest when it is destroyed.
std::unique_ptr<QSettings> CBynexApp::OpenProfile() const
{
    if (!profilePath.isEmpty())
        return std::make_unique<QSettings>(profilePath, QSettings::IniFormat);
    return std::make_unique<QSettings>();
}

bool CBynexApp::InitInstance(const QStringList& arguments)
{
    // The profile: the company key, then the application's name.
    QCoreApplication::setOrganizationName(Text(IDS_REGISTRY_KEY));
    QCoreApplication::setApplicationName(Text(IDS_APP_TITLE));
    {
        std::unique_ptr<QSettings> profile = OpenProfile();
        ReadSettings(*profile, settings);
        recentFiles.Read(*profile);
        windowPlacement = ReadPlacement(*profile);
    }
    // From here on ExitInstance may write the profile. A start that had not read it yet would
    // otherwise replace the user's settings with the defaults.
    profileLoaded = true;
    // Start-up counts as failed until it is through, so an early return ends the program with code
    // 1. Printing from the command line sets 0 itself before it returns false.
    exitCode = 1;

    docTemplate.Reset();
    mainFrame = std::make_unique<CMainFrame>();
    if (!mainFrame->LoadFrame())
        return false;
    ApplyPlacement(*mainFrame, windowPlacement);

    std::vector<std::string> words;
    // Word 0 is the program's name and is left out.
    for (qsizetype i = 1; i < arguments.size(); ++i)
        words.push_back(arguments[i].toStdString());
    RangeCommandLineInfo info = ParseCommandLine(words);
    selStartArg = info.selStartArg;
    selEndArg = info.selEndArg;
    // Without a file name the frame starts empty.
    if (info.shellCommand == ShellCommand::FileNew)
        info.shellCommand = ShellCommand::FileNothing;
    if (!ProcessShellCommand(info))
        return false;

    const std::vector<CBynexDoc*>& docs = docTemplate.Documents();
    // Reset emptied the list, so the front document is the one the command line opened. Only a
    // range with its start below its end is selected: 16 and 32 pass, 16 and 16 or 32 and 16
    // select nothing.
    if (!docs.empty() && !docs.front()->Views().empty() && selStartArg < selEndArg)
        docs.front()->Views().front()->SelectRange(SwitchOffset(selStartArg), SwitchOffset(selEndArg));

    if (windowPlacement.maximized)
        mainFrame->showMaximized();
    else
        mainFrame->show();
    mainFrame->UpdateCommandUI();
    exitCode = 0;
    return true;
}

// False ends the program, both after a failure and after finished printing; the exit code tells
// the two apart. In the printing case InitInstance returns before it shows the main frame, so none
// appears on the screen.
bool CBynexApp::ProcessShellCommand(const RangeCommandLineInfo& info)
{
    const QString file = QString::fromStdString(info.fileName);
    switch (info.shellCommand) {
    case ShellCommand::FileNew: return OpenDocumentFile(QString()) != nullptr;
    case ShellCommand::FileOpen: return OpenDocumentFile(file) != nullptr;
    case ShellCommand::FilePrint:
    case ShellCommand::FilePrintTo: {
        // Print the file and end.
        CBynexDoc* doc = OpenDocumentFile(file);
        if (!doc)
            return false;
        if (!info.printerName.empty())
            Printer().setPrinterName(QString::fromStdString(info.printerName));
        if (!doc->Views().empty())
            doc->Views().front()->OnCmdMsg(ID_FILE_PRINT_DIRECT);
        doc->OnCloseDocument();
        exitCode = 0;
        return false;
    }
    case ShellCommand::FileNothing: return true;
    }
    return false;
}

// The placement is taken while the window still exists, and the documents are closed before the
// frame they sit in. Closing them here asks nothing about unsaved changes.
int CBynexApp::ExitInstance()
{
    // A window closed by the user has kept its place already.
    if (mainFrame && mainFrame->isVisible())
        mainFrame->KeepPlacement();
    docTemplate.CloseAllDocuments();
    mainFrame.reset();
    printer.reset();
    if (profileLoaded) {
        std::unique_ptr<QSettings> profile = OpenProfile();
        recentFiles.Write(*profile);
        WritePlacement(*profile, windowPlacement);
        WriteSettings(*profile, settings); // and the profile goes to disk
        // A second call then writes nothing.
        profileLoaded = false;
    }
    return exitCode;
}

CBynexDoc* CBynexApp::OpenDocumentFile(const QString& path)
{
    return docTemplate.OpenDocumentFile(path);
}

void CBynexApp::AddToRecentFileList(const QString& path)
{
    recentFiles.Add(path);
}

// Made at the first need and then kept, so that what the user chose in print setup holds for later
// printing.
QPrinter& CBynexApp::Printer()
{
    if (!printer)
        printer = std::make_unique<QPrinter>();
    return *printer;
}

void CBynexApp::OnFileNew()
{
    (void)OpenDocumentFile(QString());
}

void CBynexApp::OnFileOpen()
{
    // The dialog starts in the folder of the active document.
    QString folder;
    // With no document window, or with an untitled document in it, the folder stays empty.
    if (CChildFrame* child = mainFrame ? mainFrame->ActiveChild() : nullptr)
        if (!child->Document()->GetPathName().isEmpty())
            folder = QFileInfo(child->Document()->GetPathName()).absolutePath();
    const QString path
        = AskFileName(mainFrame.get(), { false, Text(IDS_OPEN_CAPTION), folder, Text(IDS_ALL_FILES_FILTER) });
    if (!path.isEmpty())
        (void)OpenDocumentFile(path);
}

void CBynexApp::OnFilePrintSetup()
{
    QPageSetupDialog dialog(&Printer(), mainFrame.get());
    RunModal(dialog);
}

void CBynexApp::OnOpenRecentFile(int id)
{
    // The ids run on from the first one, so the difference is the index: ID_FILE_MRU_FILE1 + 2 is
    // the third file. The range may hold more ids than the list has files, hence the test.
    const int index = id - ID_FILE_MRU_FILE1;
    if (index >= recentFiles.Files().size())
        return;
    // A file that can no longer be opened leaves the list.
    if (!OpenDocumentFile(recentFiles.Files()[index]))
        recentFiles.Remove(index);
}

void CBynexApp::OnUpdateRecentFile(CommandState& state)
{
    state.enabled = !recentFiles.Files().isEmpty();
}

void CBynexApp::OnAppAbout()
{
    CAboutDlg dialog(mainFrame.get());
    RunModal(dialog);
}

void CBynexApp::OnViewOptions()
{
    (void)RunOptionsSheet(mainFrame.get(), docTemplate.Documents());
}

void CBynexApp::SetFontSize(std::int32_t size)
{
    // Zero notches send the size through the same function as zooming does. The comparison comes
    // after it, so a request that ends at the present size does not lay out every view again.
    const std::int32_t zoomed = ZoomedFontSize(size, 0);
    if (zoomed == settings.fontSize)
        return;
    settings.fontSize = zoomed;
    for (CBynexDoc* document : docTemplate.Documents())
        document->UpdateAllViews();
}

void CBynexApp::KeepFittedBytesPerLine(std::int32_t bytesPerLine)
{
    // No view is updated from here: the count comes out of a view's layout, and a new layout could
    // report back to this method again.
    if (settings.autoBytesPerLine == kAutomaticBytesPerLine)
        settings.bytesPerLine = bytesPerLine;
}

void CBynexApp::OnViewZoomReset()
{
    SetFontSize(kDefaultFontSize);
}

// Goes through the frame's close event, as when the user closes the window, instead of ending the
// event loop directly.
void CBynexApp::OnAppExit()
{
    if (mainFrame)
        mainFrame->close();
}

bool CBynexApp::OnCmdMsg(int id)
{
    return DispatchCommand(AppCommands(), *this, id);
}

bool CBynexApp::OnUpdateCmd(int id, CommandState& state)
{
    return UpdateCommand(AppCommands(), *this, id, state);
}

namespace tavix {
// May be called only between the constructor and the destructor of the application object; the
// assertion checks this in debug builds alone.
CBynexApp& App()
{
    assert(current);
    return *current;
}
} // namespace tavix
