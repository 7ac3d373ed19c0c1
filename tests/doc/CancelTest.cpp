/*
 * Runs the long loops of searching, replacing, saving, reading, pasting and encoding over one
 * large store and stops each at chosen steps. The StopAt progress counts how often the work asks
 * whether to go on, and refuses at its n-th ask. Each entry of kCases starts one loop and turns
 * its own way of reporting a stop into a bool. The main test first lets an entry run to its end to
 * learn how many asks it makes, restores the store and the file, and then stops it at the first,
 * second and last ask. After each stop the store, the file and the folder must be as SetUp left
 * them.
 */
#include <dirent.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "StoreFixture.h"
#include "core/base/Allocation.h"
#include "core/base/Progress.h"
#include "core/commands/HexdumpWriter.h"
#include "core/doc/FileIO.h"
#include "core/edit/CodedText.h"
#include "core/edit/PasteCopies.h"
#include "core/search/ReplaceAllStore.h"
#include "core/search/SearchStore.h"
#include "support/TempFolder.h"

namespace tavix {
namespace {
// Stops the work at its n-th step, and counts the steps.
class StopAt : public Progress {
public:
    explicit StopAt(int n)
        : n(n)
    {
    }
    // Counts the refused ask too, so after a stop it equals n.
    int steps = 0;

protected:
    // With n = 2 the first ask gives 1 < 2 and goes on, the second gives 2 < 2 and stops. The
    // count rises before the comparison, so n = 1 stops at the very first ask.
    bool Step(std::int64_t, std::int64_t) override { return ++steps < n; }

private:
    const int n;
};

// Several strides long, so that a loop over the whole store has to ask more than once; the test
// relies on this.
constexpr std::int64_t kSize = 6 * kProgressStride;

class Cancel : public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_FALSE(temp.Path().empty());
        dir = temp.Path();
        // Many pieces, a match near each end.
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(kSize), 'a');
        // The matches lie at 10 and at kSize - 10. The searches start at 20 and kSize - 20, just
        // beyond the nearer match, and so must cross nearly the whole store before they could find
        // the other.
        std::copy_n("needle", 6, bytes.begin() + 10);
        std::copy_n("needle", 6, bytes.end() - 10);
        store = StoreInPieces(bytes, { 1000, kProgressStride + 3, 3 * kProgressStride });
        original = Contents(store);
        std::ofstream(Path(), std::ios::binary) << "old";
    }

    std::string Path() const { return dir + "/file"; }
    // The file is as it was, and nothing else is left in the folder.
    bool FolderAsItWas() const
    {
        std::ifstream in(Path(), std::ios::binary);
        if (std::string(std::istreambuf_iterator<char>(in), {}) != "old")
            return false;
        int entries = 0;
        DIR* d = ::opendir(dir.c_str());
        // Hidden names count as well: ".tmp" has a 't' in second place and is counted, while "."
        // and ".." are passed over. A leftover temporary file therefore shows up.
        while (dirent* e = ::readdir(d))
            entries += e->d_name[0] != '.' || (e->d_name[1] != '\0' && e->d_name[1] != '.');
        ::closedir(d);
        return entries == 1;
    }

    TempFolder temp{ "cancel" };
    std::string dir;
    ByteStore store;
    std::vector<std::uint8_t> original;
};

// Each long loop: run with a progress, it tells whether it reported the
// stop as its result.
struct Case {
    const char* name;
    // True only if the loop itself reported the stop. The same function must give false when the
    // progress lets it finish.
    std::function<bool(Cancel&, Progress*)> stopped;
};

const Case kCases[] = {
    { "search down",
        [](Cancel& t, Progress* p) {
            return SearchStore(t.store, 20, "needle", true, true, false, AnsiLeadBytes(), p)
                == kSearchCancelled;
        } },
    { "search up",
        [](Cancel& t, Progress* p) {
            return SearchStore(t.store, kSize - 20, "needle", false, true, false, AnsiLeadBytes(), p)
                == kSearchCancelled;
        } },
    { "search up, multi-byte",
        [](Cancel& t, Progress* p) {
            // The table is not empty, but the store holds only ASCII letters, so the lead bytes
            // change how the search runs and not what it could find.
            const LeadByteTable leads{ { 0x81, 0x9f } };
            return SearchStore(t.store, kSize - 20, "needle", false, true, false, leads, p)
                == kSearchCancelled;
        } },
    { "replace all",
        [](Cancel& t, Progress* p) {
            std::int64_t last = 0;
            // The search begins right on the first match, so a stop may come when a replacement is
            // already due; the store must still hold its old bytes.
            return !ReplaceAllInStore(t.store, 10, "needle", "pin", true, false, &last, AnsiLeadBytes(), p);
        } },
    { "save",
        [](Cancel& t, Progress* p) { return SaveWholeFile(t.Path().c_str(), t.store, p) == ECANCELED; } },
    { "save a range",
        [](Cancel& t, Progress* p) {
            return SaveWholeFile(t.Path().c_str(), t.store, 1, kSize - 2, p) == ECANCELED;
        } },
    { "save or in place",
        [](Cancel& t, Progress* p) {
            return SaveWholeFileOrInPlace(t.Path().c_str(), t.store, "", p).error == ECANCELED;
        } },
    { "save in place",
        [](Cancel& t, Progress* p) {
            // The folder takes no temporary file; the copy of the old
            // contents goes beside the file, and must be gone afterwards.
            FileFailureScope noTemporary(FileStep::CreateTemp, EACCES);
            const SaveResult result = SaveWholeFileOrInPlace(t.Path().c_str(), t.store, t.dir.c_str(), p);
            // The copy would lie in the folder that FolderAsItWas counts, so a copy left behind
            // fails there even if it is not reported here.
            return result.error == ECANCELED && result.keptCopy.empty();
        } },
    { "export",
        [](Cancel& t, Progress* p) {
            const HexdumpWriter writer({}, t.store, { 0, kSize - 16 });
            return SaveStreamedFile(
                       t.Path().c_str(), [&](const ContentSink& sink) { return StreamHexdump(writer, sink); },
                       writer.TextSize(), false, p)
                == ECANCELED;
        } },
    { "hexdump text",
        [](Cancel& t, Progress* p) {
            const HexdumpWriter writer({}, t.store, { 0, kSize - 16 });
            std::size_t length = 0;
            char* text = ComposeHexdumpText(writer, length, p);
            // Runs on both outcomes: it releases the text of a finished run and gets null after a
            // stop.
            FreeBlock(text);
            return text == nullptr;
        } },
    { "read",
        [](Cancel& t, Progress* p) {
            // A second file is needed as the source. It is removed again before returning, or the
            // folder check would count two entries.
            const std::string from = t.dir + "/source";
            EXPECT_EQ(SaveWholeFile(from.c_str(), t.store), 0);
            ByteBuffer data(1);
            int error = 0;
            // ReadFailed alone would also fit an ordinary read error; only ECANCELED beside it
            // tells the stop, and no part of the file may stay in the buffer.
            const bool stopped = ReadWholeFile(from.c_str(), data, error, p) == LoadResult::ReadFailed
                && error == ECANCELED && data.Size() == 0;
            ::unlink(from.c_str());
            return stopped;
        } },
    { "paste copies with gaps",
        [](Cancel& t, Progress* p) {
            const std::uint8_t bytes[] = { 1, 2, 3 };
            return PasteCopies(t.store, { bytes, 3, 1 << 22, 1, 0, PasteMode::Insert }, p)
                == PasteOutcome::Cancelled;
        } },
    { "paste copies with long gaps",
        [](Cancel& t, Progress* p) {
            const std::uint8_t bytes[] = { 1, 2, 3 };
            return PasteCopies(t.store, { bytes, 3, 1 << 17, 100, 0, PasteMode::Overwrite }, p)
                == PasteOutcome::Cancelled;
        } },
    { "coded text size", [](Cancel& t, Progress* p) { return EncodedTextSize(t.store, 0, kSize, p) == -1; } },
    { "coded text",
        [](Cancel& t, Progress* p) {
            // The size is taken without a progress, so that the stop falls in the encoding and not
            // in the measuring.
            std::vector<char> text(static_cast<std::size_t>(EncodedTextSize(t.store, 0, kSize)));
            return EncodeCodedText(t.store, 0, kSize, text.data(), p) == -1;
        } },
};

TEST_F(Cancel, AStopAtAnyStepEndsTheWorkAndChangesNothing)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Going on, the work asks several times and reports no stop.
        StopAt never(1000);
        // Replacing and pasting change the store when they run to their end, so it is put back
        // before the stops are tried.
        ByteStore kept = store;
        EXPECT_FALSE(c.stopped(*this, &never));
        // With a single ask, the stop at n = 2 below would never come.
        EXPECT_GT(never.steps, 1);
        store = kept;
        (void)::unlink(Path().c_str());
        std::ofstream(Path(), std::ios::binary) << "old";
        // The last ask is the latest moment a stop can come, when nearly all the work is done and
        // has to be dropped.
        for (int n : { 1, 2, never.steps }) {
            StopAt stop(n);
            EXPECT_TRUE(c.stopped(*this, &stop)) << n;
            EXPECT_TRUE(stop.Stopped());
            // Equality shows that the work did not ask again once it was refused.
            EXPECT_EQ(stop.steps, n);
            EXPECT_EQ(Contents(store), original) << n;
            EXPECT_TRUE(FolderAsItWas()) << n;
        }
    }
}

TEST(Progress, AsksOnlyEveryStrideAndNeverAgainAfterAStop)
{
    StopAt stop(2);
    stop.Begin(10 * kProgressStride);
    // The division rounds down, so the thousand advances add up to one stride at most: a stride of
    // 65536 would give 1000 * 65 = 65000. No ask is due yet.
    for (int i = 0; i < 1000; ++i)
        EXPECT_TRUE(stop.Advance(kProgressStride / 1000)) << i;
    EXPECT_EQ(stop.steps, 0);
    EXPECT_TRUE(stop.Advance(kProgressStride));
    EXPECT_EQ(stop.steps, 1);
    EXPECT_FALSE(stop.Advance(kProgressStride));
    // From here on the answer stays false without another ask, however far the work advances, so
    // the count below is still 2.
    EXPECT_FALSE(stop.Advance(1));
    EXPECT_FALSE(stop.Advance(kProgressStride));
    EXPECT_EQ(stop.steps, 2);
}
} // namespace
} // namespace tavix
