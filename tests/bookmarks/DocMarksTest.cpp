#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <tuple>
#include <vector>

#include "core/bookmarks/DocMarks.h"
#include "core/bookmarks/MarkMapping.h"

namespace tavix {
namespace {
struct MapCase {
    std::int64_t x;
    DocChange change;
    std::int64_t start;
    std::int64_t end;
};

TEST(MarkMappingTest, StartsAndEndsFollowTheBytes)
{
    const MapCase cases[] = {
        { 5, { 10, 0, 3 }, 5, 5 }, // before an insert
        { 10, { 10, 0, 3 }, 13, 10 }, // at it: a start moves along, an end stays
        { 20, { 10, 0, 3 }, 23, 23 }, // after it
        { 12, { 10, 5, 0 }, 10, 10 }, // inside a removal: gathered at its start
        { 15, { 10, 5, 0 }, 10, 10 }, // just after it
        { 30, { 10, 5, 0 }, 25, 25 }, { 12, { 10, 5, 5 }, 12, 12 }, // an overwrite moves nothing
        { 14, { 10, 5, 2 }, 12, 12 }, // inside a shorter replacement: at its end
    };
    for (const MapCase& c : cases) {
        EXPECT_EQ(MapStart(c.x, c.change), c.start) << c.x;
        EXPECT_EQ(MapEnd(c.x, c.change), c.end) << c.x;
    }
}

// A change made of `removed`-byte parts at `starts`, each giving way to
// `inserted` bytes: the one stretch that holds them, and the parts as
// changes of their own, each in the positions after those before it.
struct PartsChange {
    ChangeParts parts;
    DocChange whole;
    std::vector<DocChange> each;

    MarkChange Change() const { return { whole, &parts }; }
};

PartsChange MakeParts(std::vector<std::int64_t> starts, std::int64_t removed, std::int64_t inserted)
{
    PartsChange c{ { starts, removed, inserted }, {}, {} };
    const std::int64_t n = static_cast<std::int64_t>(starts.size());
    for (std::int64_t i = 0; i < n; ++i)
        c.each.push_back(
            { starts[static_cast<std::size_t>(i)] + i * (inserted - removed), removed, inserted });
    const std::int64_t first = starts.front();
    const std::int64_t end = starts.back() + removed;
    c.whole = { first, end - first, end - first + n * (inserted - removed) };
    return c;
}

// Where a start (else an end) at x goes, or comes back from (`undo`), when
// the parts are replaced one by one.
std::int64_t OneByOne(std::int64_t x, const PartsChange& c, bool undo, bool start)
{
    auto map = [start](std::int64_t y, const DocChange& part) {
        return start ? MapStart(y, part) : MapEnd(y, part);
    };
    if (undo)
        for (auto part = c.each.rbegin(); part != c.each.rend(); ++part)
            x = map(x, Reversed(*part));
    else
        for (const DocChange& part : c.each)
            x = map(x, part);
    return x;
}

TEST(MarkMappingTest, BetweenPartsOfAChangeOnlyThePartsBeforeCount)
{
    // "ab" at 2, 6 and 8 of "..ab..abab.." becomes "xyzab": 3 more each.
    const PartsChange grow = MakeParts({ 2, 6, 8 }, 2, 5);
    const struct {
        std::int64_t x, start, end;
    } cases[] = {
        { 1, 1, 1 }, // before the first
        { 2, 2, 2 }, // at the first: where its replacement begins
        { 3, 3, 3 }, // inside the first: as a replace of it alone
        { 4, 7, 7 }, // after it
        { 5, 8, 8 }, // between the first and second: one before it
        { 8, 14, 14 }, // at the third, right after the second
        { 10, 19, 19 }, // at the stretch's end
        { 11, 20, 20 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MapStart(c.x, grow.Change()), c.start) << c.x;
        EXPECT_EQ(MapEnd(c.x, grow.Change()), c.end) << c.x;
    }
    // Every position, also of the bytes after and back (Undo), goes where
    // replacing the parts one by one takes it.
    const PartsChange changes[] = {
        grow,
        MakeParts({ 2, 6, 8 }, 2, 1), // shrinking
        MakeParts({ 0, 2, 7, 9 }, 2, 0), // removing: adjacent ones meet, Undo inserts at one place
        MakeParts({ 3, 4, 5 }, 1, 4),
        MakeParts({ 5 }, 3, 0),
    };
    for (const PartsChange& c : changes)
        for (const bool undo : { false, true }) {
            const MarkChange change = undo ? Reversed(c.Change()) : c.Change();
            for (std::int64_t x = 0; x < 25; ++x) {
                EXPECT_EQ(MapStart(x, change), OneByOne(x, c, undo, true)) << x << " " << undo;
                EXPECT_EQ(MapEnd(x, change), OneByOne(x, c, undo, false)) << x << " " << undo;
            }
        }
}

std::int64_t Below(std::mt19937& random, std::int64_t n)
{
    return static_cast<std::int64_t>(random() % static_cast<std::uint32_t>(n));
}

using Spans = std::vector<std::tuple<std::int64_t, std::int64_t, std::uint32_t>>;

Spans Sorted(const std::vector<MarkSpan>& spans)
{
    Spans out;
    for (const MarkSpan& s : spans)
        out.emplace_back(s.begin, s.end, s.id);
    std::sort(out.begin(), out.end());
    return out;
}

// Random edits, many of them touching spans, against the same mapping done
// span by span.
TEST(RangeSetTest, FollowsEditsAsEverySpanMappedAlone)
{
    std::mt19937 random(7);
    std::int64_t size = 100000;
    std::vector<MarkSpan> model;
    RangeSet set;
    for (std::uint32_t id = 1; id <= 3000; ++id) {
        const std::int64_t begin = Below(random, (size - 100));
        const MarkSpan s{ id, begin, begin + 1 + Below(random, 100) };
        model.push_back(s);
        set.Insert(s);
    }
    for (int step = 0; step < 300; ++step) {
        const std::int64_t pos = Below(random, size);
        const std::int64_t removed
            = std::min<std::int64_t>(size - pos, Below(random, 3) == 0 ? Below(random, 500) : 0);
        const DocChange change{ pos, removed, Below(random, 50) };
        size += change.inserted - change.removed;
        std::vector<MarkSpan> next;
        for (const MarkSpan& s : model) {
            const MarkSpan now{ s.id, MapStart(s.begin, change), MapEnd(s.end, change) };
            if (now.begin < now.end)
                next.push_back(now);
        }
        model = next;
        std::vector<MovedSpan> moved;
        set.Follow({ change }, moved);
        if (step % 50 == 0 && !model.empty()) { // and some come and go meanwhile
            ASSERT_TRUE(set.Erase(model.back().id, model.back().begin));
            model.pop_back();
        }
    }
    EXPECT_EQ(set.Size(), model.size());
    EXPECT_EQ(Sorted(set.All()), Sorted(model));

    std::vector<MarkSpan> overlapping;
    set.ForOverlapping(5000, 5100, [&](const MarkSpan& s) { overlapping.push_back(s); });
    std::erase_if(model, [](const MarkSpan& s) { return s.end <= 5000 || s.begin >= 5100; });
    EXPECT_EQ(Sorted(overlapping), Sorted(model));
}

struct State {
    Spans spans;
    std::vector<std::int64_t> bookmarks;
    bool operator==(const State&) const = default;
};

State StateOf(const DocMarks& marks)
{
    State s{ Sorted(marks.Ranges().All()), {} };
    for (std::int32_t i = 0; i < marks.Bookmarks().bookmarkCount; ++i)
        s.bookmarks.push_back(marks.Bookmarks().bookmarks[static_cast<std::size_t>(i)].offset);
    return s;
}

// Undo puts every mark back exactly where it was before each step, also
// those gathered by a removal and ranges it removed; Redo goes forward again.
TEST(DocMarksTest, UndoAndRedoPutEveryMarkBack)
{
    std::mt19937 random(3);
    DocMarks marks;
    std::int64_t size = 5000;
    for (int i = 0; i < 600; ++i) {
        const std::int64_t begin = Below(random, (size - 50));
        marks.AddRange(begin, begin + 1 + Below(random, 50), { "r" + std::to_string(i), 0x112233, "" });
    }
    ASSERT_TRUE(
        marks.ChangeBookmarks([](BookmarkList& list) { return AddBookmark(list, 100, "a", 5000) == 0; }));
    std::vector<State> states{ StateOf(marks) };
    for (int step = 0; step < 60; ++step) {
        const std::int64_t pos = Below(random, size);
        const DocChange change{ pos, std::min<std::int64_t>(size - pos, Below(random, 200)),
            Below(random, 100) };
        size += change.inserted - change.removed;
        marks.Follow(change, false);
        // A second keystroke of a run joins the step.
        if (step % 7 == 0) {
            marks.Follow({ pos, 0, 2 }, true);
            size += 2;
        }
        states.push_back(StateOf(marks));
    }
    EXPECT_LT(marks.Ranges().Size(), 600u); // removals took some
    for (std::size_t i = states.size() - 1; i > 0; --i) {
        marks.Undo();
        ASSERT_EQ(StateOf(marks), states[i - 1]) << i;
    }
    EXPECT_EQ(marks.AllRanges().size(), 600u);
    for (std::size_t i = 1; i < states.size(); ++i) {
        marks.Redo();
        ASSERT_EQ(StateOf(marks), states[i]) << i;
    }
}

// A change made of many parts moves each mark as the parts replaced one by
// one would, and Undo and Redo put them back exactly.
TEST(DocMarksTest, ChangeOfPartsMovesMarksAsEachPartAloneAndUndoes)
{
    std::mt19937 random(11);
    const std::int64_t size = 20000;
    DocMarks marks;
    for (int i = 0; i < 2000; ++i) {
        const std::int64_t begin = Below(random, size - 30);
        marks.AddRange(begin, begin + 1 + Below(random, 30), { "r", 0, "" });
    }
    const std::vector<MarkSpan> model = marks.Ranges().All();
    ASSERT_TRUE(marks.ChangeBookmarks([](BookmarkList& list) {
        return AddBookmark(list, 4001, "a", size) == 0 && AddBookmark(list, 9000, "b", size) == 0;
    }));
    for (const std::int64_t inserted : { 0, 1, 7 }) {
        std::vector<std::int64_t> starts;
        for (std::int64_t at = 4000 + Below(random, 10); at < 15000; at += 3 + Below(random, 40))
            starts.push_back(at);
        const PartsChange c = MakeParts(starts, 3, inserted);
        const State before = StateOf(marks);
        State expected{ {}, {} };
        std::vector<MarkSpan> next;
        for (const MarkSpan& s : model) {
            const MarkSpan now{ s.id, OneByOne(s.begin, c, false, true), OneByOne(s.end, c, false, false) };
            if (now.begin < now.end)
                next.push_back(now);
        }
        expected.spans = Sorted(next);
        for (const std::int64_t b : before.bookmarks)
            expected.bookmarks.push_back(OneByOne(b, c, false, true));

        marks.Follow(c.whole, false, std::make_shared<const ChangeParts>(c.parts));
        ASSERT_EQ(StateOf(marks), expected) << inserted;
        marks.Undo();
        ASSERT_EQ(StateOf(marks), before) << inserted;
        marks.Redo();
        ASSERT_EQ(StateOf(marks), expected) << inserted;
        marks.Undo();
    }
}

TEST(DocMarksTest, RangeRemovedWithItsBytesComesBackWithItsNote)
{
    DocMarks marks;
    const std::uint32_t id = marks.AddRange(10, 20, { "head", 0xFF, "the header" });
    marks.Follow({ 5, 20, 0 }, false);
    EXPECT_TRUE(marks.Ranges().Empty());
    EXPECT_EQ(marks.Info(id), nullptr);
    marks.Undo();
    ASSERT_EQ(marks.AllRanges().size(), 1u);
    EXPECT_EQ(marks.AllRanges()[0].span, (MarkSpan{ id, 10, 20 }));
    EXPECT_EQ(marks.AllRanges()[0].info, (RangeInfo{ "head", 0xFF, "the header" }));
    EXPECT_EQ(marks.RangesAt(15).size(), 1u);
    EXPECT_TRUE(marks.RangesAt(20).empty());
}

TEST(DocMarksTest, MarksChangedByTheUserStayChanged)
{
    DocMarks marks;
    const std::uint32_t id = marks.AddRange(10, 20, { "r", 0, "" });
    ASSERT_TRUE(
        marks.ChangeBookmarks([](BookmarkList& list) { return AddBookmark(list, 12, "b", 100) == 0; }));
    marks.Follow({ 11, 5, 0 }, false); // the range shrinks, the bookmark gathers at 11
    ASSERT_TRUE(marks.RemoveRange({ id, 10, 15 }));
    ASSERT_TRUE(marks.ChangeBookmarks([](BookmarkList& list) {
        list.bookmarks[0].offset = 40;
        return true;
    }));
    marks.Undo();
    EXPECT_TRUE(marks.Ranges().Empty());
    EXPECT_EQ(marks.Bookmarks().bookmarks[0].offset, 45); // moved back by the size only
}

TEST(DocMarksTest, MarksReadFromAFileAreAddedWithNewIds)
{
    DocMarks marks;
    BookmarkList read;
    ASSERT_EQ(AddBookmark(read, 3, "three", 100), 0);
    std::vector<MarkedRange> ranges{ { { 7, 5, 9 }, { "a", 1, "" } }, { { 7, 1, 2 }, { "b", 2, "" } } };
    EXPECT_EQ(marks.Add(read, ranges), 0); // all at once
    EXPECT_EQ(marks.Add(read, ranges), 1); // again: the bookmark's offset is taken
    const std::vector<MarkedRange> all = marks.AllRanges();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].span.begin, 1);
    EXPECT_EQ(all[0].info.name, "b");
    EXPECT_NE(all[0].span.id, all[1].span.id);
    EXPECT_EQ(marks.Bookmarks().bookmarkCount, 1);
}
} // namespace
} // namespace tavix
