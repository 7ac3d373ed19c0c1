#include "core/edit/EditedText.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace tavix {
namespace {
constexpr char16_t kPara = EditedText::kParagraphSeparator;
constexpr char16_t kLine = EditedText::kLineSeparator;

std::string Readable(const std::u16string& text)
{
    std::string out;
    for (const char16_t c : text) {
        if (c >= 0x20 && c < 0x7F)
            out += static_cast<char>(c);
        else
            out += "<" + std::to_string(c) + ">";
    }
    return out;
}

TEST(EditedText, ShowsEveryLineEndAsOneSeparatorAndGivesBackTheText)
{
    const struct {
        std::u16string original;
        std::u16string shown;
    } cases[] = {
        { u"", u"" },
        { u"ab", u"ab" },
        { u"a\r\nb", { u'a', kPara, u'b' } },
        { u"\r\r\n\n", { kPara, kPara, kPara } },
        { u"\n\r", { kPara, kPara } },
        { u"a\u00A0\tb\r", { u'a', 0xA0, u'\t', u'b', kPara } },
    };
    for (const auto& c : cases) {
        const EditedText text(c.original);
        EXPECT_EQ(text.Shown(), c.shown) << Readable(c.original);
        EXPECT_EQ(text.ShownLength(), c.shown.size());
        EXPECT_EQ(text.Text(), c.original) << Readable(c.original);
    }
}

// Whether `text` reads as `shown`: each character as itself, each paragraph
// separator as CR LF, CR or LF, each line separator as CR LF.
bool StandsFor(const std::u16string& text, const std::u16string& shown)
{
    std::vector<bool> reached(text.size() + 1);
    reached[0] = true;
    for (const char16_t c : shown) {
        std::vector<bool> next(text.size() + 1);
        for (std::size_t j = 0; j < text.size(); ++j) {
            if (!reached[j])
                continue;
            if (c != kPara && c != kLine) {
                next[j + 1] = next[j + 1] || text[j] == c;
                continue;
            }
            if (text.compare(j, 2, u"\r\n") == 0)
                next[j + 2] = true;
            if (c == kPara && (text[j] == u'\r' || text[j] == u'\n'))
                next[j + 1] = true;
        }
        reached = std::move(next);
    }
    return reached[text.size()];
}

struct Edit {
    std::size_t position;
    std::size_t removed;
    std::u16string inserted;
};

TEST(EditedText, KeepsUntouchedCharactersAndTakesTypedOnes)
{
    const std::u16string mixed = u"a\rb\nc\u00A0d\r\n"; // shown: a P b P c nbsp d P
    const struct {
        std::u16string original;
        std::vector<Edit> edits;
        std::u16string text;
    } cases[] = {
        { u"\r\n<bh:01>", { { 8, 0, u"x" } }, u"\r\n<bh:01>x" },
        { mixed, { { 0, 0, u"y" }, { 9, 0, u"z" } }, u"ya\rb\nc\u00A0d\r\nz" },
        { mixed, { { 6, 1, u"" } }, u"a\rb\nc\u00A0\r\n" },
        { mixed, { { 1, 1, u"" } }, u"ab\nc\u00A0d\r\n" },
        // Typed line breaks are CR LF; a typed no-break space stays one.
        { u"ab", { { 1, 0, { kPara, kLine, 0xA0 } } }, u"a\r\n\r\n\u00A0b" },
        // Typing on, then deleting some of it.
        { u"ab", { { 1, 0, u"x" }, { 2, 0, u"y" }, { 3, 0, u"z" }, { 2, 1, u"" } }, u"axzb" },
        // A change reported wider than it was keeps what it did not change.
        { mixed, { { 0, 8, { u'a', kPara, u'b', kPara, u'Q', 0xA0, u'd', kPara } } }, u"a\rb\nQ\u00A0d\r\n" },
        { mixed, { { 0, 8, { u'a', kPara, u'b', kPara, u'c', 0xA0, u'd', kPara, u'e' } } },
            u"a\rb\nc\u00A0d\r\ne" },
        // Everything replaced.
        { mixed, { { 0, 8, { u'q', kPara } } }, u"q\r\n" },
        // A range outside the text changes nothing.
        { u"ab", { { 3, 0, u"x" }, { 1, 2, u"" } }, u"ab" },
    };
    for (const auto& c : cases) {
        EditedText text(c.original);
        for (const Edit& e : c.edits)
            text.Replace(e.position, e.removed, e.inserted);
        EXPECT_EQ(text.Text(), c.text) << Readable(c.original);
    }
}

// Random edits against a plain list of where each shown character came
// from. The typed characters differ from the original ones, so each edit
// changes exactly what it names. The same edits reported over a wider range
// keep the shown text; where equal characters stand side by side, which of
// them was kept is open, so that text is only checked to stand for it.
TEST(EditedText, FollowsRandomEdits)
{
    const std::u16string originals = { u'a', u'\r', u'\n' };
    const std::u16string typeable = { u'x', 0xA0, kLine };
    std::mt19937 random(7);
    const auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n)(random); };
    const auto joined = [](const std::vector<std::u16string>& sources) {
        std::u16string text;
        for (const std::u16string& s : sources)
            text += s;
        return text;
    };
    for (int round = 0; round < 300; ++round) {
        std::u16string original;
        for (std::size_t n = pick(12); n > 0; --n)
            original.push_back(originals[pick(originals.size() - 1)]);
        EditedText exact(original);
        EditedText wide(original);
        std::u16string shown = exact.Shown();
        std::vector<std::u16string> sources; // per shown character, the text it stands for
        for (std::size_t i = 0; i < original.size(); ++i) {
            const bool pair = original[i] == u'\r' && i + 1 < original.size() && original[i + 1] == u'\n';
            sources.push_back(original.substr(i, pair ? 2 : 1));
            i += pair ? 1 : 0;
        }
        for (int step = 0; step < 20; ++step) {
            const std::size_t position = pick(shown.size());
            const std::size_t removed = pick(shown.size() - position);
            std::u16string inserted;
            for (std::size_t n = pick(3); n > 0; --n)
                inserted.push_back(typeable[pick(typeable.size() - 1)]);
            const std::size_t before = shown.size();
            shown.replace(position, removed, inserted);
            sources.erase(sources.begin() + static_cast<std::ptrdiff_t>(position),
                sources.begin() + static_cast<std::ptrdiff_t>(position + removed));
            for (std::size_t i = 0; i < inserted.size(); ++i) {
                const bool lineBreak = inserted[i] == kLine;
                sources.insert(sources.begin() + static_cast<std::ptrdiff_t>(position + i),
                    lineBreak ? std::u16string(u"\r\n") : std::u16string(1, inserted[i]));
            }
            exact.Replace(position, removed, inserted);

            const std::size_t from = pick(position);
            const std::size_t to = position + removed + pick(before - position - removed);
            const std::size_t end = to - before + shown.size();
            wide.Replace(from, to - from, std::u16string_view(shown).substr(from, end - from));

            const std::string where = "round " + std::to_string(round) + " step " + std::to_string(step);
            ASSERT_EQ(exact.Shown(), shown) << where;
            ASSERT_EQ(exact.Text(), joined(sources)) << where;
            ASSERT_EQ(wide.Shown(), shown) << where;
            ASSERT_TRUE(StandsFor(wide.Text(), shown)) << where;
        }
    }
}

TEST(EditedText, ChangeReportsFitTheText)
{
    const struct {
        std::int64_t position, removed, added;
        std::size_t before, after;
        TextChange fitted;
    } cases[] = {
        { 3, 1, 2, 10, 11, { 3, 1, 2 } },
        // Reports that count the closing separator.
        { 0, 0, 18, 0, 17, { 0, 0, 17 } },
        { 0, 1, 0, 0, 0, { 0, 0, 0 } },
        { 0, 21, 3, 21, 3, { 0, 21, 3 } },
        // Reports that disagree with the lengths: the whole text.
        { 2, 1, 5, 10, 10, { 0, 10, 10 } },
        { 12, 0, 0, 10, 11, { 0, 10, 11 } },
        { -1, 0, 1, 10, 11, { 0, 10, 11 } },
    };
    for (const auto& c : cases) {
        const TextChange fitted = FitTextChange(c.position, c.removed, c.added, c.before, c.after);
        EXPECT_EQ(fitted.position, c.fitted.position) << c.position << " " << c.removed << " " << c.added;
        EXPECT_EQ(fitted.removed, c.fitted.removed) << c.position << " " << c.removed << " " << c.added;
        EXPECT_EQ(fitted.added, c.fitted.added) << c.position << " " << c.removed << " " << c.added;
    }
}
} // namespace
} // namespace tavix
