#include "BenchEditor.h"
#include "BenchRatio.h"

#include <QApplication>
#include <QString>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/BynexApp.h"
#include "app/DocTemplate.h"
#include "app/MarksKeeping.h"
#include "core/bookmarks/MarksJson.h"
#include "doc/BynexDoc.h"
#include "view/BynexView.h"

namespace tavix {
// Opening a 1 MiB file with 100,000 kept marked ranges, to its first painted
// page, against opening the same bytes without kept marks and then parsing
// the marks' JSON file with a plain parser.
namespace {
constexpr int kRanges = 100000;
constexpr int kSize = 1 << 20;

std::string MakeFolder()
{
    char pattern[] = "/tmp/tavix-bench-marks-XXXXXX";
    if (!::mkdtemp(pattern))
        std::abort();
    return pattern;
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        std::abort();
}

// The two files, the kept marks of one of them and their JSON text.
struct Files {
    std::string dir = MakeFolder();
    std::string plain = dir + "/plain.bin";
    std::string marked = dir + "/marked.bin";
    std::string json;

    Files()
    {
        // The user's data folder, where the marks are kept, is a new one.
        ::setenv("XDG_DATA_HOME", (dir + "/data").c_str(), 1);
        std::string bytes(kSize, '\0');
        for (int i = 0; i < kSize; ++i)
            bytes[static_cast<std::size_t>(i)] = static_cast<char>(i * 7 + (i >> 9));
        WriteFile(plain, bytes);
        WriteFile(marked, bytes);
        StartEditor("bench_marks_load", dir + "/profile.ini");
        CBynexDoc* doc = App().OpenDocumentFile(QString::fromStdString(marked));
        if (!doc)
            std::abort();
        doc->ChangeMarks([](DocMarks& marks) {
            for (int i = 0; i < kRanges; ++i)
                marks.AddRange(10 * i, 10 * i + 4, { "range " + std::to_string(i), 0xFFE0B0, "a note" });
            return true;
        });
        const QString kept = KeptMarksFolder();
        App().DocTemplate().CloseAllDocuments();
        bool missing = false;
        if (!ReadSmallFile((kept + "/").toStdString() + MarksFileName(marked), json, missing))
            std::abort();
    }
    ~Files() { (void)std::system(("rm -rf '" + dir + "'").c_str()); }
};

Files& TheFiles()
{
    static Files files;
    return files;
}

// Opens `path` in a window, paints its first page, and closes it untimed.
bool OpenAndPaint(benchmark::State& state, const std::string& path, std::size_t ranges)
{
    CBynexDoc* doc = App().OpenDocumentFile(QString::fromStdString(path));
    if (!doc || doc->Views().empty() || doc->Marks().Ranges().Size() != ranges) {
        state.SkipWithError("open failed");
        return false;
    }
    doc->Views()[0]->repaint();
    state.PauseTiming();
    App().DocTemplate().CloseAllDocuments();
    QApplication::processEvents();
    state.ResumeTiming();
    return true;
}

void OpenWithMarks(benchmark::State& state)
{
    Files& files = TheFiles();
    for (auto _ : state)
        if (!OpenAndPaint(state, files.marked, kRanges))
            break;
}

void OpenThenParse(benchmark::State& state)
{
    Files& files = TheFiles();
    for (auto _ : state) {
        if (!OpenAndPaint(state, files.plain, 0))
            break;
        const nlohmann::json parsed = nlohmann::json::parse(files.json);
        benchmark::DoNotOptimize(parsed.size());
    }
}

const bool registered = RegisterRatioCase({ "marks-load", "1.5", OpenWithMarks, OpenThenParse, {} });
} // namespace
} // namespace tavix
