#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/base/Allocation.h"
#include "core/doc/EditHistory.h"

namespace tavix {
namespace {

ByteStore Store(const std::string& text)
{
    ByteStore s;
    EXPECT_TRUE(s.Insert(0, reinterpret_cast<const std::uint8_t*>(text.data()), std::int64_t(text.size())));
    return s;
}

std::string Text(const ByteStore& s)
{
    std::string text(static_cast<std::size_t>(s.Size()), '\0');
    EXPECT_TRUE(s.Read(0, s.Size(), reinterpret_cast<std::uint8_t*>(text.data())));
    return text;
}

// Steps that each write the next digit over byte 1 of "v0": "v1", "v2"...
struct Recorder {
    EditHistory history;
    ByteStore present = Store("v0");
    int last = 0;
    void Step(std::uint64_t run = 0)
    {
        ASSERT_TRUE(history.Reserve());
        ByteStore next = present;
        const auto digit = static_cast<std::uint8_t>('0' + ++last % 10);
        ASSERT_TRUE(next.Replace(1, 1, &digit, 1));
        history.Record(present, next, { 1, 1, 1 }, run);
        present = next;
    }
    std::string Undo()
    {
        DocChange change;
        EXPECT_EQ(history.Undo(present, change), EditHistory::Move::Done);
        EXPECT_EQ(change, (DocChange{ 1, 1, 1 }));
        return Text(present);
    }
    std::string Redo()
    {
        DocChange change;
        EXPECT_EQ(history.Redo(present, change), EditHistory::Move::Done);
        return Text(present);
    }
};

// Trying an edit, undoing it and editing otherwise gives its bytes back:
// the redo step that held them goes, and no version shows them any more.
TEST(EditHistory, ADroppedRedoStepGivesItsBytesBack)
{
    Recorder r;
    const std::int64_t before = r.present.MemoryUsed();
    for (int cycle = 0; cycle < 10; ++cycle) {
        ASSERT_TRUE(r.history.Reserve());
        ByteStore next = r.present;
        const std::string big(1 << 20, 'b');
        ASSERT_TRUE(next.Insert(0, reinterpret_cast<const std::uint8_t*>(big.data()), 1 << 20));
        r.history.Record(r.present, next, { 0, 0, 1 << 20 }, 0);
        r.present = next;
        DocChange change;
        ASSERT_EQ(r.history.Undo(r.present, change), EditHistory::Move::Done);
        r.Step(); // drops the redo step
    }
    EXPECT_LT(r.present.MemoryUsed(), before + (1 << 20));
    EXPECT_EQ(Text(r.present), "v0");
}

// Edits that each replace all the bytes (Replace All, say) past the memory
// bound: the oldest steps go, the newest stays, the present is untouched.
TEST(EditHistory, StepsPastTheMemoryBoundGoOldestFirst)
{
    EditHistory history;
    ByteStore present;
    constexpr std::int64_t kMiB = 1 << 20;
    std::size_t dropped = 0;
    for (char c = 'a'; c <= 'f'; ++c) {
        ASSERT_TRUE(history.Reserve());
        ByteStore next = present;
        const std::string bytes(kMiB, c);
        ASSERT_TRUE(next.Replace(0, next.Size(), reinterpret_cast<const std::uint8_t*>(bytes.data()), kMiB));
        history.Record(present, next, { 0, present.Size(), kMiB }, 0);
        present = next;
        dropped += history.TrimTo(3 * kMiB, present);
    }
    EXPECT_GT(dropped, 0u);
    EXPECT_LE(present.AddedMemory(), 3 * kMiB + (kMiB >> 2));
    auto first = [](const ByteStore& b) { return b.At(0).value_or('?'); };
    EXPECT_EQ(first(present), 'f');
    DocChange change;
    std::size_t undone = 0;
    while (history.Undo(present, change) == EditHistory::Move::Done)
        ++undone;
    EXPECT_EQ(undone + dropped, 6u);
    EXPECT_EQ(present.Size(), kMiB); // an edit's bytes, not the empty start
    EXPECT_EQ(first(present), static_cast<char>('f' - undone));
    EXPECT_FALSE(history.IsClean()); // the empty start is gone with its step
}

TEST(EditHistory, CombinedChangesCoverBoth)
{
    struct Case {
        DocChange first, second, both;
    };
    const Case cases[] = {
        { { 4, 1, 1 }, { 5, 1, 1 }, { 4, 2, 2 } }, // overwrites one after another
        { { 4, 0, 1 }, { 5, 0, 1 }, { 4, 0, 2 } }, // inserts one after another
        { { 4, 0, 1 }, { 4, 1, 1 }, { 4, 0, 1 } }, // the low digit of an inserted byte
        { { 4, 1, 1 }, { 4, 1, 1 }, { 4, 1, 1 } }, // both digits of one byte
        { { 4, 2, 0 }, { 3, 1, 0 }, { 3, 3, 0 } }, // removals going back
        { { 4, 0, 3 }, { 9, 2, 2 }, { 4, 4, 7 } }, // apart: the bytes between are kept
    };
    for (const Case& c : cases)
        EXPECT_EQ(CombineChanges(c.first, c.second), c.both)
            << c.second.pos << "," << c.second.removed << "," << c.second.inserted;
}

TEST(EditHistory, UndoAndRedoWalkTheVersions)
{
    Recorder r;
    for (int i = 0; i < 4; ++i)
        r.Step(); // the older steps keep only their bytes
    EXPECT_FALSE(r.history.IsClean());
    for (const char* version : { "v3", "v2", "v1", "v0" })
        EXPECT_EQ(r.Undo(), version);
    EXPECT_TRUE(r.history.IsClean());
    DocChange change;
    EXPECT_EQ(r.history.Undo(r.present, change), EditHistory::Move::Nothing);
    for (const char* version : { "v1", "v2", "v3", "v4" })
        EXPECT_EQ(r.Redo(), version);
    EXPECT_FALSE(r.history.CanRedo());
    EXPECT_EQ(r.Undo(), "v3");
}

TEST(EditHistory, AnUndoWithoutMemoryChangesNothing)
{
    Recorder r;
    r.Step();
    r.Step();
    EXPECT_EQ(r.Undo(), "v1"); // the latest step switches versions
    DocChange change;
    {
        AllocationFailureScope noMemory; // the older one writes its bytes back
        EXPECT_EQ(r.history.Undo(r.present, change), EditHistory::Move::NoMemory);
    }
    EXPECT_EQ(Text(r.present), "v1");
    EXPECT_EQ(r.Undo(), "v0");
}

TEST(EditHistory, ANewStepAfterUndoDropsTheRedoStepsAndACleanPointAmongThem)
{
    Recorder r;
    r.Step();
    r.Step();
    r.history.MarkClean(); // saved at v2
    r.Undo();
    r.Undo();
    r.Step();
    EXPECT_FALSE(r.history.CanRedo());
    EXPECT_EQ(r.history.StepCount(), 1u);
    EXPECT_FALSE(r.history.IsClean());
    r.Undo();
    EXPECT_FALSE(r.history.IsClean()); // v0 was not the saved version either
}

TEST(EditHistory, ATypingRunIsOneStepUntilItEnds)
{
    struct Case {
        const char* name;
        void (*between)(Recorder&); // what happens between two keystrokes
        std::size_t steps;
    };
    const Case cases[] = {
        { "nothing", [](Recorder&) {}, 1 },
        { "saved", [](Recorder& r) { r.history.MarkClean(); }, 2 },
        { "undone and redone", [](Recorder& r) { r.Undo(), r.Redo(); }, 2 },
    };
    for (const Case& c : cases) {
        Recorder r;
        const std::uint64_t run = r.history.NewRun();
        r.Step(run);
        c.between(r);
        r.Step(run);
        EXPECT_EQ(r.history.StepCount(), c.steps) << c.name;
        EXPECT_EQ(r.Undo(), c.steps == 1 ? "v0" : "v1") << c.name;
    }
    Recorder other; // another run, or a command, never joins
    other.Step(other.history.NewRun());
    other.Step(other.history.NewRun());
    other.Step(0);
    EXPECT_EQ(other.history.StepCount(), 3u);
}

TEST(EditHistory, AStepWithoutMemoryIsRefused)
{
    EditHistory history;
    AllocationFailureScope noMemory;
    EXPECT_FALSE(history.Reserve());
    EXPECT_FALSE(history.CanUndo());
}

} // namespace
} // namespace tavix
