// The editing soak: random keys, clicks, drags, scrolling, settings changes
// and commands on random small documents shown in one to three views. After
// every step each view's caret, selection, layout and bookmarks must fit the
// data, every view paints, and for the commands whose effect is simple the
// bytes must equal those of the plain reference model (SoakModel). Each
// document is one round with its own seed; a failure prints that seed and
// the steps of the round.
//
// TAVIX_SOAK_SEED (first round's seed) and TAVIX_SOAK_STEPS (steps over all
// rounds) choose a run; a failing round is repeated alone with the seed it
// prints, and TAVIX_SOAK_TRACE=1 adds the views' state to every step.

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "AppSession.h"
#include "DocBytes.h"
#include "SettingsFixture.h"
#include "SoakChecks.h"
#include "SoakModel.h"
#include "SoakSteps.h"
#include "app/BynexApp.h"
#include "app/DocTemplate.h"
#include "app/MainFrame.h"
#include "core/base/Allocation.h"
#include "core/res/CommandIds.h"
#include "doc/BynexDoc.h"
#include "view/BynexView.h"

namespace tavix {
namespace {
std::uint64_t EnvNumber(const char* name, std::uint64_t fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 0) : fallback;
}

// Rounds of random steps (SoakSteps) and the checks after each (SoakChecks).
class Soak : public SoakSteps {
public:
    explicit Soak(SettingsRecord& settings, bool framed = false)
        : SoakSteps(framed, settings)
    {
    }

    // Runs rounds from `seed` until `steps` steps are done; false on failure.
    bool Run(std::uint64_t seed, long steps)
    {
        for (std::uint64_t roundSeed = seed; steps > 0; ++roundSeed) {
            if (!Round(roundSeed, steps))
                return false;
            ++rounds;
        }
        std::printf("soak: %ld rounds, %ld steps, %ld changed the bytes, %ld unmodelled, %ld with failing "
                    "allocations, %ld messages, %ld new windows\n",
            rounds, stepsDone, changedSteps, unmodelledSteps, failingSteps, messagesShown, windowsOpened);
        return true;
    }

private:
    bool Round(std::uint64_t seed, long& budget)
    {
        rng.seed(seed);
        log.clear();
        roundSeed = seed;
        NewDocument();
        const long steps = std::min<long>(budget, 40 + static_cast<long>(rng() % 360));
        bool ok = true;
        for (long i = 0; i < steps && ok; ++i)
            ok = Step();
        budget -= steps;
        CloseDocument();
        return ok;
    }

    // Random bytes, often from a few values so that searches and repeats meet.
    Bytes RandomBytes(int maxSize)
    {
        const int size = Chance(10) ? Below(2) : Below(maxSize + 1);
        static const std::uint8_t common[] = { 0x00, 0x41, 0x61, 0x3C, 0x5C, 0x0D, 0xFF, 0x20 };
        Bytes b(static_cast<std::size_t>(size));
        const bool few = Chance(50);
        for (auto& c : b)
            c = few ? common[Below(sizeof common)] : static_cast<std::uint8_t>(rng());
        return b;
    }

    void WriteFile(const QString& path, const Bytes& b)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(reinterpret_cast<const char*>(b.data()), static_cast<qint64>(b.size()));
    }

    void NewDocument()
    {
        settings.autoBytesPerLine = Chance(30) ? kAutomaticBytesPerLine : kFixedBytesPerLine;
        settings.bytesPerLine = 1 + Below(Chance(50) ? 8 : 40);
        settings.offsetLength = 1 + Below(9);
        settings.charSetFont = Chance(70) ? kCharSetAnsi : kCharSetOem;
        disk = RandomBytes(Chance(20) ? 2000 : 300);
        const QString path = dir.filePath(QStringLiteral("doc.bin"));
        WriteFile(path, disk);
        inserted = RandomBytes(40);
        WriteFile(dir.filePath(QStringLiteral("insert.bin")), inserted);
        responder.openPath = dir.filePath(QStringLiteral("insert.bin"));
        responder.savePath = dir.filePath(QStringLiteral("saved.bin"));

        if (framed) {
            doc = App().OpenDocumentFile(path);
            views = doc ? doc->Views() : std::vector<CBynexView*>();
            active = 0;
        } else {
            ownedDoc = std::make_unique<CBynexDoc>();
            doc = ownedDoc.get();
            EXPECT_TRUE(SetDocBytes(*doc, disk));
            doc->pathName = path;
            doc->untitled = false;
        }
        model = disk;
        history.Start(disk);
        // Nothing of an earlier round may reach into this one.
        QApplication::clipboard()->setText(QStringLiteral("clip"));
        const int count = 1 + Below(3);
        for (int i = static_cast<int>(views.size()); i < count; ++i)
            AddView();
        Note("document of " + std::to_string(disk.size()) + " bytes " + Hex(disk) + ", bytesPerLine "
            + std::to_string(settings.bytesPerLine) + (settings.autoBytesPerLine ? " auto" : "")
            + ", offsetLength " + std::to_string(settings.offsetLength) + ", charSet "
            + std::to_string(settings.charSetFont) + ", " + std::to_string(count) + " views");
        FlushNote();
    }

    void CloseDocument()
    {
        if (framed) {
            App().DocTemplate().CloseDocument(doc);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            views.clear();
        }
        while (!windows.empty())
            CloseView(0);
        ownedDoc.reset();
        doc = nullptr;
    }

    void FlushNote()
    {
        log.push_back(step);
        step.clear();
    }

    // One random step and its checks.
    bool Step()
    {
        const Bytes before = DocBytes(*doc);
        const ViewState state = View().State();
        placed = false;
        stepProblem.clear();
        responder.messages.clear();
        responder.notes.clear();
        responder.lastFileName.clear();
        Outcome outcome = Outcome::Exactly(before);
        historyMove = 0;
        const int failAfter = Chance(4) ? Below(3) : -1;
        if (failAfter >= 0) {
            Note("[allocations fail after " + std::to_string(failAfter) + "]");
            FailAllocationsAfter(failAfter);
        }

        const int kind = Below(108);
        if (kind < 30)
            TypeStep(state, outcome);
        else if (kind < 48)
            NavigationStep();
        else if (kind < 56)
            ClickStep();
        else if (kind < 61)
            DragStep();
        else if (kind < 79)
            CommandStep(state, outcome);
        else if (kind < 83)
            FindDialogStep(outcome);
        else if (kind < 88)
            ScrollStep();
        else if (kind < 90)
            ResizeStep();
        else if (kind < 92)
            SettingsStep();
        else if (kind < 95)
            ClipboardStep();
        else if (kind < 100)
            WindowStep();
        else // Undo and Redo often enough to walk back and forth over many steps
            CommandStep(state, outcome, Chance(60) ? ID_EDIT_UNDO : ID_EDIT_REDO);
        ResetAllocationFailures();
        if (!responder.notes.empty())
            Note("{" + responder.notes + "}");

        // A step whose storage failed may leave the bytes as they were.
        if (failAfter >= 0)
            outcome.Allow(before);
        const Bytes after = DocBytes(*doc);
        ++stepsDone;
        changedSteps += after != before;
        unmodelledSteps += outcome.any;
        failingSteps += failAfter >= 0;
        messagesShown += static_cast<long>(responder.messages.size());
        std::string problem;
        if (!outcome.Admits(after))
            problem = "bytes differ from the model: got " + Hex(after) + ", expected "
                + (outcome.allowed.empty() ? std::string("?") : Hex(outcome.allowed.front()));
        if (!doc->Data().Valid())
            problem = "byte store broke its rules (balance, sizes, pieces inside their sources)";
        if (problem.empty())
            problem = stepProblem;
        for (std::size_t i = 0; i < views.size() && problem.empty(); ++i) {
            CBynexView& v = *views[i];
            problem = CheckView(v, *doc, placed && &v == &View());
            if (!problem.empty())
                problem = "view " + std::to_string(i) + ": " + problem;
        }
        if (trace)
            for (std::size_t i = 0; i < views.size(); ++i) {
                const ViewState& v = views[i]->State();
                Note("\n     view " + std::to_string(i) + ": caret " + std::to_string(v.layout.caretOffset)
                    + " top " + std::to_string(v.layout.topLine) + " lines "
                    + std::to_string(v.layout.lineCount) + " sel "
                    + std::to_string(v.selection.selectionActive) + " " + std::to_string(v.selection.selStart)
                    + ".." + std::to_string(v.selection.selEnd) + " size " + std::to_string(doc->Size()));
            }
        FlushNote();
        model = after;
        history.Follow(before, after, historyMove);
        if (problem.empty())
            return true;
        std::ostringstream report;
        report << "Soak failure: " << problem << "\nRepeat with TAVIX_SOAK_SEED=" << roundSeed
               << " TAVIX_SOAK_STEPS=" << log.size() - 1 << "\nSteps:\n";
        for (std::size_t i = 0; i < log.size(); ++i)
            report << "  " << i << ": " << log[i] << "\n";
        ADD_FAILURE() << report.str();
        return false;
    }

    const bool trace = EnvNumber("TAVIX_SOAK_TRACE", 0) != 0; // the views' state after each step
    std::uint64_t roundSeed = 0;
    long rounds = 0, stepsDone = 0, changedSteps = 0, unmodelledSteps = 0, failingSteps = 0,
         messagesShown = 0;
    std::vector<std::string> log;
};

// The application's settings, which the steps change, are as they were afterwards.
using EditSoak = SettingsFixture;

TEST_F(EditSoak, RandomStepsKeepViewsInsideTheData)
{
    QApplication::setCursorFlashTime(0);
    Soak soak(settings);
    EXPECT_TRUE(
        soak.Run(EnvNumber("TAVIX_SOAK_SEED", 1), static_cast<long>(EnvNumber("TAVIX_SOAK_STEPS", 3000))));
}
TEST_F(EditSoak, FramedWindowsKeepViewsInsideTheData)
{
    AppSession session;
    ASSERT_TRUE(session.started);
    QApplication::setCursorFlashTime(0);
    App().MainFrame()->show();
    Soak soak(settings, true);
    EXPECT_TRUE(soak.Run(EnvNumber("TAVIX_SOAK_SEED", 1) + 1000000,
        static_cast<long>(EnvNumber("TAVIX_SOAK_STEPS", 3000) / 2)));
}
} // namespace
} // namespace tavix
