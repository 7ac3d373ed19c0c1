#include "BenchRatio.h"
#include "BenchViews.h"
#include "CaretMoves.h"
#include "MemoryProbeRun.h"

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTreeView>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "ViewTestAccess.h"
#include "app/BynexApp.h"
#include "app/StructureDock.h"
#include "app/StructureModel.h"
#include "app/ViewCommands.h"
#include "core/structure/KsyLoader.h"
#include "core/structure/StructureParser.h"
#include "doc/BynexDoc.h"
#include "edit/ViewInput.h"
#include "view/BynexView.h"

namespace tavix {
// The structure dock on a 16 GiB file of a header and 10^8 records of 160
// bytes (sparse, read on demand) against a 1 KiB file of the same kind: the
// first screen of the tree, its memory, and selecting a record far into it;
// the interpreter parsing 256 MiB of variable-size records against a loop
// written for them; the caret followed through 1,000 fields; and a digit
// typed near the end of 256 MiB of such records against 1 MiB of them.
namespace {
constexpr std::int64_t kRecords = 100'000'000;
constexpr std::int64_t kRecordSize = 160;
constexpr std::int64_t kHeader = 16;
constexpr std::int64_t kHuge = std::int64_t{ 16 } << 30;

const char* const kRecordsKsy = "meta: {id: records, endian: le}\n"
                                "seq:\n"
                                "  - {id: magic, contents: RECS}\n"
                                "  - {id: count, type: u4}\n"
                                "  - {id: reserved, size: 8}\n"
                                "  - {id: records, type: record, repeat: expr, repeat-expr: count}\n"
                                "types:\n"
                                "  record:\n"
                                "    seq:\n"
                                "      - {id: id, type: u8}\n"
                                "      - {id: kind, type: u4}\n"
                                "      - {id: flags, type: u4}\n"
                                "      - {id: payload, size: 144}\n";

struct Files {
    QTemporaryDir dir;
    QString huge, small, description, bytes;

    Files()
    {
        huge = Records("huge.bin", kRecords, kHuge);
        small = Records("small.bin", (1024 - kHeader) / kRecordSize, 1024);
        description = Write("records.ksy", kRecordsKsy);
        bytes = Write("bytes.ksy", "meta: {id: bytes}\nseq:\n  - {id: fields, type: u1, repeat: eos}\n");
    }
    QString Write(const char* name, const QByteArray& text)
    {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            return {};
        return file.fileName();
    }
    // A sparse file of `count` records, `size` bytes long.
    QString Records(const char* name, std::int64_t count, std::int64_t size)
    {
        const QString path = dir.filePath(name);
        const int fd = ::open(QFile::encodeName(path).constData(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        char header[kHeader] = { 'R', 'E', 'C', 'S' };
        const auto n = static_cast<std::uint32_t>(count);
        std::memcpy(header + 4, &n, 4);
        const bool made
            = fd >= 0 && ::ftruncate(fd, size) == 0 && ::pwrite(fd, header, kHeader, 0) == kHeader;
        if (fd >= 0)
            ::close(fd);
        return made ? path : QString();
    }
};

Files& TheFiles()
{
    static Files* files = new Files;
    return *files;
}

// A window with a view of a file and the structure dock beside it; never
// destroyed, like the application.
struct Editor {
    CBynexDoc doc;
    QMainWindow* window = nullptr;
    CBynexView* view = nullptr;
    CStructureDock* dock = nullptr;

    explicit Editor(const QString& path)
    {
        CBynexApp& app = StartViewBench("bench_structure");
        // Choosing a description writes it into the profile: not the user's.
        static QTemporaryDir profile;
        app.profilePath = profile.filePath("profile.ini");
        if (path.isEmpty() || !doc.LoadFile(path, false))
            return;
        window = new QMainWindow;
        view = new CBynexView(&doc, app.settings, ViewCommandMaps());
        window->setCentralWidget(view);
        dock = new CStructureDock(window);
        window->addDockWidget(Qt::RightDockWidgetArea, dock);
        window->resize(1400, 900);
        window->show();
        dock->SetView(view);
        view->setFocus();
        QApplication::processEvents();
    }

    // Parses the document anew with `description` and shows the first
    // screen of its tree, its top level, painted.
    bool ShowTree(const QString& description)
    {
        if (!dock->UseDescription(description))
            return false;
        while (dock->Parsing())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        StructureModel* model = dock->Model();
        if (!model || model->rowCount() == 0)
            return false;
        QApplication::processEvents();
        return true;
    }
};

Editor& Huge()
{
    static Editor* editor = new Editor(TheFiles().huge);
    return *editor;
}

Editor& Small()
{
    static Editor* editor = new Editor(TheFiles().small);
    return *editor;
}

void First(benchmark::State& state, Editor& e)
{
    if (!e.view) {
        state.SkipWithError("no document");
        return;
    }
    for (auto _ : state)
        if (!e.ShowTree(TheFiles().description))
            state.SkipWithError("no tree");
}

// Selecting record `record` in a tree just shown: the way down to it is read
// as the selection needs it.
void Jump(benchmark::State& state, Editor& e, std::int64_t record)
{
    if (!e.view) {
        state.SkipWithError("no document");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (!e.ShowTree(TheFiles().description))
            state.SkipWithError("no tree");
        state.ResumeTiming();
        const QModelIndex at = e.dock->Model()->IndexAt(kHeader + record * kRecordSize);
        e.dock->tree->setCurrentIndex(at);
        e.dock->tree->scrollTo(at);
        QApplication::processEvents();
        if (!at.isValid() || at.data().toString() != QStringLiteral("id"))
            state.SkipWithError("missed the record");
    }
}

// 1,000 caret moves, each into the next field, with the dock shown or hidden.
void Follow(benchmark::State& state, bool shown)
{
    static Editor* editor = new Editor(TheFiles().small);
    Editor& e = *editor;
    if (!e.view || !e.ShowTree(TheFiles().bytes)) {
        state.SkipWithError("no tree");
        return;
    }
    TimeCaretMoves(state, *e.view, *e.dock, shown, 1000);
}

double FirstMemory()
{
    double empty = 0, shown = 0;
    if (!ProbeMemory(TheFiles().huge.toStdString(), empty, shown, {}, TheFiles().description.toStdString()))
        return -1;
    std::fprintf(stderr, "structure-first memory: empty editor %.1f MiB, with the tree of 16 GiB: %.1f MiB\n",
        empty / 1048576, shown / 1048576);
    return shown / (empty + 16 * 1048576.0);
}

// Records of a 4-byte length and a body of 0 to 8 KiB, `size` bytes of them.
std::vector<std::uint8_t> MakeVariableRecords(std::size_t size)
{
    std::vector<std::uint8_t> out(size);
    std::mt19937_64 generator(7);
    std::size_t at = 0;
    while (at + 4 <= out.size()) {
        auto length = static_cast<std::uint32_t>(generator() % 8193);
        length = static_cast<std::uint32_t>(std::min<std::size_t>(length, out.size() - at - 4));
        std::memcpy(&out[at], &length, 4);
        for (std::uint32_t i = 0; i < length; ++i)
            out[at + 4 + i] = static_cast<std::uint8_t>(i * 13);
        at += 4 + length;
    }
    out.resize(at);
    return out;
}

const std::vector<std::uint8_t>& VariableRecords()
{
    static const std::vector<std::uint8_t> bytes = MakeVariableRecords(std::size_t{ 256 } << 20);
    return bytes;
}

const char* const kChunksKsy = "meta: {id: chunks, endian: le}\n"
                               "seq:\n  - {id: records, type: record, repeat: eos}\n"
                               "types:\n  record:\n    seq:\n      - {id: length, type: u4}\n"
                               "      - {id: body, size: length}\n";

void ParseOurs(benchmark::State& state)
{
    KsySchema schema;
    KsyError error;
    if (!LoadKsyText(kChunksKsy, "chunks.ksy", {}, schema, error)) {
        state.SkipWithError("no description");
        return;
    }
    const auto data = std::make_shared<MemorySource>(VariableRecords());
    for (auto _ : state) {
        StructureParser parser(schema);
        std::optional<StructureFault> fault;
        const std::shared_ptr<KsObject> root = parser.Parse(data, fault);
        if (fault)
            state.SkipWithError(fault->Text().c_str());
        benchmark::DoNotOptimize(root.get());
    }
}

// The same records read by hand: each length, and its body copied out.
void ParseBaseline(benchmark::State& state)
{
    const std::vector<std::uint8_t>& bytes = VariableRecords();
    for (auto _ : state) {
        struct Record {
            std::uint32_t length;
            std::string body;
        };
        std::vector<Record> records;
        for (std::size_t at = 0; at + 4 <= bytes.size();) {
            Record r;
            std::memcpy(&r.length, &bytes[at], 4);
            r.body.assign(reinterpret_cast<const char*>(&bytes[at + 4]), r.length);
            at += 4 + r.length;
            records.push_back(std::move(r));
        }
        benchmark::DoNotOptimize(records.data());
    }
}

// An editor of `bytes` in a file, showing its tree by the description of
// the records above; never destroyed.
Editor& RecordsEditor(const char* name, const std::vector<std::uint8_t>& bytes)
{
    const QString path = TheFiles().Write(name,
        QByteArray::fromRawData(
            reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    Editor& e = *new Editor(path);
    if (e.view && !e.ShowTree(TheFiles().Write("chunks.ksy", kChunksKsy)))
        e.view = nullptr;
    return e;
}

// A digit typed near the end of a file of variable-size records with the
// dock shown, until the tree of the edited bytes is shown.
void TypeNearEnd(benchmark::State& state, Editor& e)
{
    if (!e.view) {
        state.SkipWithError("no tree");
        return;
    }
    const std::int64_t at = e.doc.Size() - 100;
    for (auto _ : state) {
        ViewTestAccess::State(*e.view).layout.caretOffset = at;
        ViewTestAccess::State(*e.view).layout.caretNibble = 0;
        OnChar(*e.view, '7');
        while (e.dock->Parsing())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QApplication::processEvents();
        if (!e.dock->Model() || e.dock->Model()->rowCount() == 0)
            state.SkipWithError("no tree");
    }
}

void EditHuge(benchmark::State& state)
{
    static Editor& e = RecordsEditor("edit-huge.bin", VariableRecords());
    TypeNearEnd(state, e);
}

void EditSmall(benchmark::State& state)
{
    static Editor& e = RecordsEditor("edit-small.bin", MakeVariableRecords(std::size_t{ 1 } << 20));
    TypeNearEnd(state, e);
}

const bool registered
    = RegisterRatioCase({ "structure-first", "1.5", [](benchmark::State& s) { First(s, Huge()); },
          [](benchmark::State& s) { First(s, Small()); }, {} })
    && RegisterRatioCase({ "structure-first-memory", "1.1", {}, {}, FirstMemory })
    && RegisterRatioCase({ "structure-jump", "1.5", [](benchmark::State& s) { Jump(s, Huge(), 90'000'000); },
        [](benchmark::State& s) { Jump(s, Huge(), 10); }, {} })
    && RegisterRatioCase({ "structure-parse", "4.0", ParseOurs, ParseBaseline, {} })
    && RegisterRatioCase({ "structure-follow", "1.5", [](benchmark::State& s) { Follow(s, true); },
        [](benchmark::State& s) { Follow(s, false); }, {} })
    && RegisterRatioCase({ "structure-edit", "1.5", EditHuge, EditSmall, {} });
} // namespace
} // namespace tavix
