#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "doc/Allocation.h"
#include "doc/EditHistory.h"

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

// Records versions "v1", "v2", ... after "v0", each a change at `pos`.
struct Recorder {
    EditHistory history;
    int last = 0;
    void Step(std::uint64_t run = 0)
    {
        ASSERT_TRUE(history.Reserve());
        history.Record(
            Store("v" + std::to_string(last)), Store("v" + std::to_string(last + 1)), { 1, 1, 1 }, run);
        ++last;
    }
};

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
    r.Step();
    r.Step();
    EXPECT_FALSE(r.history.IsClean());
    const EditStep* step = r.history.Undo();
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(Text(step->before), "v1");
    step = r.history.Undo();
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(Text(step->before), "v0");
    EXPECT_TRUE(r.history.IsClean());
    EXPECT_EQ(r.history.Undo(), nullptr);
    step = r.history.Redo();
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(Text(step->after), "v1");
    EXPECT_TRUE(r.history.CanRedo());
}

TEST(EditHistory, ANewStepAfterUndoDropsTheRedoStepsAndACleanPointAmongThem)
{
    Recorder r;
    r.Step();
    r.Step();
    r.history.MarkClean(); // saved at v2
    (void)r.history.Undo();
    (void)r.history.Undo();
    r.Step();
    EXPECT_FALSE(r.history.CanRedo());
    EXPECT_EQ(r.history.StepCount(), 1u);
    EXPECT_FALSE(r.history.IsClean());
    (void)r.history.Undo();
    EXPECT_FALSE(r.history.IsClean()); // v0 was not the saved version either
}

TEST(EditHistory, ATypingRunIsOneStepUntilItEnds)
{
    struct Case {
        const char* name;
        void (*between)(EditHistory&); // what happens between two keystrokes
        std::size_t steps;
    };
    const Case cases[] = {
        { "nothing", [](EditHistory&) {}, 1 },
        { "run ended", [](EditHistory& h) { h.EndRun(); }, 2 },
        { "saved", [](EditHistory& h) { h.MarkClean(); }, 2 },
        { "undone and redone", [](EditHistory& h) { (void)h.Undo(), (void)h.Redo(); }, 2 },
    };
    for (const Case& c : cases) {
        Recorder r;
        const std::uint64_t run = r.history.NewRun();
        r.Step(run);
        c.between(r.history);
        r.Step(run);
        EXPECT_EQ(r.history.StepCount(), c.steps) << c.name;
        const EditStep* step = r.history.Undo();
        ASSERT_NE(step, nullptr);
        EXPECT_EQ(Text(step->after), "v2") << c.name;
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
