/*
 * Checks how marks become JSON text and come back, which input is refused whole and which entries
 * are skipped one by one, and how marks are held against the data they belong to. Sample builds
 * the marks that the round trip and the size check share. The last tests cover the fingerprint of
 * the data and the reading and writing of small files.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/bookmarks/MarksJson.h"
#include "doc/StoreFixture.h"

namespace tavix {
namespace {
StoredMarks Sample()
{
    StoredMarks marks;
    marks.path = "/data/file.bin";
    marks.fingerprint = { 100, "0123456789abcdef", "fedcba9876543210" };
    // EXPECT_EQ rather than ASSERT_EQ, as the latter cannot be used in a function that returns a
    // value.
    EXPECT_EQ(AddBookmark(marks.bookmarks, 16, "start", 100), 0);
    // An offset equal to the size is accepted: a bookmark may stand just after the last byte.
    EXPECT_EQ(AddBookmark(marks.bookmarks, 100, "end", 100), 0);
    // The quotes and the line break have to be escaped in the text for the round trip to give the
    // same note.
    marks.ranges.push_back({ { 0, 4, 12 }, { "header", 0x3366CC, "magic and \"version\"\nsecond line" } });
    marks.ranges.push_back({ { 0, 50, 100 }, { "tail", 0x000000, "" } });
    return marks;
}

TEST(MarksJsonTest, RoundTrips)
{
    const StoredMarks marks = Sample();
    StoredMarks back;
    ASSERT_EQ(MarksFromJson(MarksToJson(marks), back), MarksRead::Ok);
    EXPECT_EQ(back.skipped, 0);
    EXPECT_EQ(back.path, marks.path);
    EXPECT_EQ(back.fingerprint, marks.fingerprint);
    ASSERT_EQ(back.bookmarks.bookmarkCount, 2);
    EXPECT_EQ(back.bookmarks.bookmarks[1].offset, 100);
    EXPECT_EQ(back.bookmarks.bookmarks[1].name, "end");
    ASSERT_EQ(back.ranges.size(), 2u);
    EXPECT_EQ(back.ranges[0].span, (MarkSpan{ 0, 4, 12 }));
    EXPECT_EQ(back.ranges[0].info, marks.ranges[0].info);
}

TEST(MarksJsonTest, RefusesWhatIsNotMarks)
{
    // The tavixMarks number is what makes an object count as marks: missing or given as text, it
    // is refused, while the lists may be left out.
    const struct {
        const char* text;
        MarksRead read;
    } cases[] = {
        { "", MarksRead::NotJson },
        { "{\"tavixMarks\": 1, ", MarksRead::NotJson },
        { "[1, 2]", MarksRead::WrongShape },
        { "{\"ranges\": []}", MarksRead::WrongShape },
        { "{\"tavixMarks\": \"1\"}", MarksRead::WrongShape },
        { "{\"tavixMarks\": 1}", MarksRead::Ok },
    };
    for (const auto& c : cases) {
        StoredMarks out;
        EXPECT_EQ(MarksFromJson(c.text, out), c.read) << c.text;
    }
}

TEST(MarksJsonTest, SkipsEntriesOfTheWrongShape)
{
    const std::string text = R"({"tavixMarks": 1,
        "bookmarks": [{"offset": 3, "name": "ok"}, {"offset": -1, "name": "negative"}, {"offset": "7", "name": "text"},
                      {"offset": 3, "name": "same place"}, {"offset": 9, "name": ""}, 5],
        "ranges": [{"begin": 1, "end": 2, "name": "ok", "color": "#ff0000"},
                   {"begin": 5, "end": 5, "name": "empty", "color": "#ff0000"},
                   {"begin": 5, "end": 9, "name": "no colour"},
                   {"begin": 5, "end": 9, "name": "bad colour", "color": "red"},
                   {"begin": 1.5, "end": 9, "name": "fraction", "color": "#000000"},
                   null]})";
    StoredMarks out;
    ASSERT_EQ(MarksFromJson(text, out), MarksRead::Ok);
    // Five bookmarks and five ranges: one entry of each list is good. The second bookmark at
    // offset 3 counts as skipped too.
    EXPECT_EQ(out.skipped, 10);
    EXPECT_EQ(out.bookmarks.bookmarkCount, 1);
    ASSERT_EQ(out.ranges.size(), 1u);
    EXPECT_EQ(out.ranges[0].info.color, 0x0000FFu); // red in the low byte
}

TEST(MarksJsonTest, KeepsOnlyMarksInsideTheData)
{
    StoredMarks marks = Sample();
    // The range from 50 to 100 begins inside the 60 bytes but is dropped whole, not cut short.
    EXPECT_EQ(KeepInside(marks, 60), 2); // the bookmark at 100 and the range to 100
    EXPECT_EQ(marks.bookmarks.bookmarkCount, 1);
    EXPECT_EQ(marks.ranges.size(), 1u);
}

TEST(MarksJsonTest, FingerprintTellsAChangeAtEitherEnd)
{
    std::vector<std::uint8_t> bytes(10000, 7);
    const MarksFingerprint before = FingerprintOf(LoadedStore(bytes));
    EXPECT_EQ(FingerprintOf(LoadedStore(bytes)), before);
    // The size stays 10000 throughout, so only the contents can make the fingerprints differ.
    bytes.back() = 8;
    EXPECT_NE(FingerprintOf(LoadedStore(bytes)), before);
    bytes.back() = 7;
    bytes.front() = 8;
    EXPECT_NE(FingerprintOf(LoadedStore(bytes)), before);
    EXPECT_EQ(FingerprintOf(LoadedStore({ 1, 2 })).size, 2);
}

TEST(MarksJsonTest, SmallFilesAreWrittenWholeOrNotAtAll)
{
    const std::string path = testing::TempDir() + "marks-test.json";
    ASSERT_TRUE(WriteSmallFile(path, "{}"));
    std::string text;
    bool missing = true;
    ASSERT_TRUE(ReadSmallFile(path, text, missing));
    EXPECT_EQ(text, "{}");
    std::remove(path.c_str());
    EXPECT_FALSE(ReadSmallFile(path, text, missing));
    EXPECT_TRUE(missing);
    // The missing folder is not created; the write just fails.
    EXPECT_FALSE(WriteSmallFile(testing::TempDir() + "no-such-folder/marks.json", "{}"));
}
} // namespace
} // namespace tavix
