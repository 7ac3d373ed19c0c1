/*
 * Compares edited stores with a saved version and checks which stretches are told as overwritten
 * or inserted. Most tests load 64 known bytes, keep them as a SavedVersion, edit a copy of the
 * store and hold the reported runs against a list worked out by hand. RunsOf gathers what the run
 * callback receives, so that whole lists can be compared. Later tests walk from stretch to
 * stretch, change what counts as saved, and compare stores that share no sources.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/doc/ChangedBytes.h"
#include "doc/StoreFixture.h"

namespace tavix {
namespace {
using Kind = ChangedRun::Kind;
using Runs = std::vector<ChangedRun>;

// Returns the runs in the order they are reported. The callback answers true each time, so the
// walk is not ended early. Version is 0 unless a test numbers the present bytes.
Runs RunsOf(const SavedVersion& saved, const ByteStore& present, std::int64_t from, std::int64_t to,
    std::uint64_t version = 0)
{
    Runs runs;
    saved.Runs(
        present, from, to,
        [&](const ChangedRun& run) {
            runs.push_back(run);
            return true;
        },
        version);
    return runs;
}

// Byte i holds i, so all 64 values differ and stay below 0x40. The new bytes of the tests start at
// 0xA0 or above, and cannot equal an old byte by chance.
std::vector<std::uint8_t> Original()
{
    std::vector<std::uint8_t> bytes(64);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i);
    return bytes;
}

struct EditCase {
    const char* what;
    std::function<bool(ByteStore&)> edit;
    Runs runs;
};

TEST(ChangedBytesTest, TellsOverwrittenFromInsertedBytes)
{
    const std::uint8_t x[] = { 0xA0, 0xA1, 0xA2, 0xA3, 0xA4 };
    const std::uint8_t same[] = { 4, 5 };
    // Replacing counts as overwriting as far as the old bytes reach, and as inserting beyond: 5
    // bytes over 2 at offset 4 give 4..6 overwritten and 6..9 inserted. A removal leaves no
    // present byte to mark, so it gives no run.
    const EditCase cases[] = {
        { "overwrite", [&](ByteStore& b) { return b.Replace(4, 2, x, 2); }, { { 4, 6, Kind::Overwritten } } },
        { "insert", [&](ByteStore& b) { return b.Insert(4, x, 3); }, { { 4, 7, Kind::Inserted } } },
        { "replace by more", [&](ByteStore& b) { return b.Replace(4, 2, x, 5); },
            { { 4, 6, Kind::Overwritten }, { 6, 9, Kind::Inserted } } },
        { "same bytes written", [&](ByteStore& b) { return b.Replace(4, 2, same, 2); }, {} },
        { "removal", [&](ByteStore& b) { return b.Remove(4, 10); }, {} },
        { "appended", [&](ByteStore& b) { return b.Insert(64, x, 2); }, { { 64, 66, Kind::Inserted } } },
        { "partly the same",
            [&](ByteStore& b) {
                // Offsets 3 and 5 get the values they had; only the 9 at offset 4 differs, so the
                // run shrinks to that one byte.
                return b.Replace(3, 3, std::vector<std::uint8_t>{ 3, 9, 5 }.data(), 3);
            },
            { { 4, 5, Kind::Overwritten } } },
        { "zeros written",
            [&](ByteStore& b) {
                // Two bytes go and two others come in separate edits. They fill the gap exactly,
                // so they count as overwritten and not as inserted.
                return b.Remove(0, 2) && b.InsertRepeated(0, x, 0, 0) && b.InsertRepeated(0, same, 1, 2);
            },
            { { 0, 2, Kind::Overwritten } } },
    };
    for (const EditCase& c : cases) {
        const ByteStore loaded = LoadedStore(Original());
        const SavedVersion saved(loaded);
        ByteStore present = loaded;
        ASSERT_TRUE(c.edit(present)) << c.what;
        EXPECT_EQ(RunsOf(saved, present, 0, present.Size()), c.runs) << c.what;
        // The edit was made on a copy, so the store loaded first must still equal the saved
        // version.
        EXPECT_TRUE(RunsOf(saved, loaded, 0, loaded.Size()).empty()) << c.what;
    }
}

TEST(ChangedBytesTest, BytesPutBackInManyPiecesAreNoChange)
{
    const std::vector<std::uint8_t> bytes = Original();
    const SavedVersion saved(LoadedStore(bytes));
    const ByteStore present = FragmentedStore(bytes, 40);
    // Makes sure that the comparison really has to cross many piece borders.
    ASSERT_GT(present.PieceCount(), 10);
    EXPECT_TRUE(RunsOf(saved, present, 0, present.Size()).empty());
}

// Any window tells the runs the whole document has there, also where it
// starts or ends inside new bytes or inside a kept piece, and also when
// the windows are asked one after the other about one numbered version.
TEST(ChangedBytesTest, WindowsAgreeWithTheWhole)
{
    const SavedVersion saved(LoadedStore(Original()));
    ByteStore present = saved.Bytes();
    const std::uint8_t x[8] = { 0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7 };
    ASSERT_TRUE(present.Replace(5, 3, x, 8));
    ASSERT_TRUE(present.Replace(30, 1, x, 1));
    ASSERT_TRUE(present.Insert(40, x, 4));
    ASSERT_TRUE(present.Replace(50, 6, x, 2));
    const Runs whole = RunsOf(saved, present, 0, present.Size());
    // The edits give 5..8 overwritten and 8..13 inserted, then 30..31 overwritten, 40..44 inserted
    // and 50..52 overwritten. The last edit also drops four bytes, which adds no run.
    ASSERT_EQ(whole.size(), 5u);
    for (std::int64_t from = 0; from < present.Size(); from += 3)
        for (std::int64_t to = from + 1; to <= present.Size(); to += 5) {
            Runs cut;
            // Cuts the runs of the whole to the window: for 6..12, the run 5..8 becomes 6..8 and
            // 8..13 becomes 8..12. Runs that only touch the window's edge are left out.
            for (const ChangedRun& r : whole)
                if (r.end > from && r.begin < to)
                    cut.push_back({ std::max(r.begin, from), std::min(r.end, to), r.kind });
            ASSERT_EQ(RunsOf(saved, present, from, to), cut) << from << ".." << to;
            // The store is not edited inside the loops, so one number is right for all the
            // windows.
            ASSERT_EQ(RunsOf(saved, present, from, to, 1), cut) << from << ".." << to;
        }
}

TEST(ChangedBytesTest, NextAndPreviousWalkTheStretches)
{
    const SavedVersion saved(LoadedStore(Original()));
    ByteStore present = saved.Bytes();
    const std::uint8_t x[3] = { 0xE0, 0xE1, 0xE2 };
    ASSERT_TRUE(present.Replace(10, 1, x, 1));
    ASSERT_TRUE(present.Replace(20, 2, x, 3)); // overwritten and inserted, one stretch
    // The edit before made the document one byte longer, so this is the byte that stood at 30.
    ASSERT_TRUE(present.Replace(31, 1, x, 1));
    const std::int64_t size = present.Size();
    // Next gives the start of a stretch that begins after pos, so from 21, inside 20..23, it is
    // 31. Previous gives the nearest start before pos, which from 21 is that same stretch's start,
    // 20.
    const struct {
        std::int64_t pos;
        std::optional<std::int64_t> next, previous;
    } cases[] = {
        { 0, 10, std::nullopt },
        { 10, 20, std::nullopt },
        { 21, 31, 20 },
        { 25, 31, 20 },
        { 31, std::nullopt, 20 },
        { size, std::nullopt, 31 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(saved.Next(present, c.pos), c.next) << c.pos;
        EXPECT_EQ(saved.Previous(present, c.pos), c.previous) << c.pos;
    }
}

TEST(ChangedBytesTest, ASavedEditedVersionIsTheNewBase)
{
    ByteStore present = LoadedStore(Original());
    const std::uint8_t x[2] = { 0xD0, 0xD1 };
    ASSERT_TRUE(present.Insert(8, x, 2));
    const SavedVersion saved(present);
    EXPECT_TRUE(RunsOf(saved, present, 0, present.Size()).empty());
    // Only this byte may be told; the two inserted at 8 already belong to the saved version.
    ASSERT_TRUE(present.Insert(30, x, 1));
    EXPECT_EQ(RunsOf(saved, present, 0, present.Size()), (Runs{ { 30, 31, Kind::Inserted } }));
}
// A new document saved as nothing: all it holds is inserted, edited or not.
TEST(ChangedBytesTest, ANewDocumentIsAllInserted)
{
    const SavedVersion saved{ ByteStore() };
    ByteStore present;
    const std::vector<std::uint8_t> bytes = Original();
    ASSERT_TRUE(present.Insert(0, bytes.data(), 64));
    const std::uint8_t x = 0xEE;
    // There is no saved byte at this offset to be overwritten, so the byte stays inserted and does
    // not split the run.
    ASSERT_TRUE(present.Replace(20, 1, &x, 1));
    EXPECT_EQ(RunsOf(saved, present, 10, 30), (Runs{ { 10, 30, Kind::Inserted } }));
    // The one stretch starts at 0 itself, and no other begins after it.
    EXPECT_EQ(saved.Next(present, 0), std::nullopt);
}

// A saved file read anew names other sources than the versions before it:
// those are told against the version written, not by offsets alone.
TEST(ChangedBytesTest, VersionsOfTheFileBeforeASaveAreToldByTheirPieces)
{
    const ByteStore opened = LoadedStore(Original());
    ByteStore written = opened;
    const std::uint8_t x = 0xEE;
    ASSERT_TRUE(written.Replace(7, 1, &x, 1));
    std::vector<std::uint8_t> bytes = Original();
    bytes[7] = x;
    const ByteStore reread = LoadedStore(bytes);
    // Without this the stores could be matched by shared sources, and the test would show nothing
    // about stores read anew.
    ASSERT_FALSE(reread.SharesSources(opened));
    const SavedVersion alone(reread);
    const SavedVersion withWritten(reread, written);
    // Byte 7 is 7 in the opened version and 0xEE in the saved one. Going back to the older bytes
    // is a change as well, seen from the saved file.
    const Runs undone{ { 7, 8, Kind::Overwritten } };
    EXPECT_EQ(RunsOf(alone, opened, 0, opened.Size()), undone); // compared byte by byte
    EXPECT_EQ(RunsOf(withWritten, opened, 0, opened.Size()), undone);
    EXPECT_TRUE(RunsOf(withWritten, written, 0, written.Size()).empty());
    EXPECT_TRUE(RunsOf(withWritten, reread, 0, reread.Size()).empty());
}
} // namespace
} // namespace tavix
