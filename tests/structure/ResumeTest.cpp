#include <gtest/gtest.h>

#include <random>

#include "structure/StructureTestSupport.h"

namespace tavix {
namespace {
// An edit: `removed` bytes at `pos` replaced by `inserted`.
struct Edit {
    std::int64_t pos;
    std::int64_t removed;
    std::vector<std::uint8_t> inserted;
};

// A description of a top-level array of varying size, an edit of its data,
// and whether the parse after the edit may take over the walk before it.
struct ResumeCase {
    const char* name;
    const char* ksy;
    Edit edit;
    bool reused;
};

void PrintTo(const ResumeCase& c, std::ostream* os)
{
    *os << c.name;
}

// 12,000 bytes of noise: records of a length byte and up to 7 bytes more
// are about 2,700 of them, and whatever ends the data ends it with a fault.
std::vector<std::uint8_t> Noise()
{
    std::vector<std::uint8_t> out(12000);
    std::mt19937 generator(3);
    for (std::uint8_t& b : out)
        b = static_cast<std::uint8_t>(generator());
    return out;
}

struct Parsed {
    KsySchema schema;
    std::unique_ptr<StructureParser> parser;
    std::string json, fault;

    // Dumps the tree unless `dump` is false.
    Parsed(const std::string& ksy, const std::vector<std::uint8_t>& data, const WalkMemo* prior,
        bool dump = true)
    {
        KsyError error;
        EXPECT_TRUE(LoadKsyText(ksy, "t.ksy", {}, schema, error)) << error.Text();
        StructureLimits limits;
        limits.onDemand = true;
        parser = std::make_unique<StructureParser>(schema, limits);
        if (prior) {
            // The memo is keyed by the description it was learnt on.
            WalkMemo same;
            same.schema = &schema;
            for (const auto& [attr, starts] : prior->starts)
                same.starts[Same(*prior->schema, attr)] = starts;
            parser->Resume(std::make_shared<const WalkMemo>(same));
        }
        std::optional<StructureFault> f;
        KsValue tree;
        tree.kind = KsValue::Kind::Object;
        tree.obj = parser->Parse(std::make_shared<MemorySource>(data), f);
        if (dump && !f)
            parser->EvaluateAll(*tree.obj, f);
        fault = f ? f->Text() : "";
        if (dump)
            WriteStructureJson(tree, json);
    }
    // The attribute of this schema at the place of `attr` in `other`'s top level.
    const Attr* Same(const KsySchema& other, const Attr* attr) const
    {
        return &schema.Root().seq[static_cast<std::size_t>(attr - other.Root().seq.data())];
    }
};

class Resume : public ::testing::TestWithParam<ResumeCase> { };

// After an edit, a parse that takes over what the parse before it learnt
// gives the tree and fault a fresh parse gives, and walks fewer elements
// only where the elements before the edit cannot depend on it.
TEST_P(Resume, GivesTheTreeOfAFreshParse)
{
    const ResumeCase& c = GetParam();
    const std::string ksy = std::string("meta: {id: t, endian: le}\n") + c.ksy;
    std::vector<std::uint8_t> data = Noise();
    const Parsed before(ksy, data, nullptr, false);
    const auto at = data.begin() + c.edit.pos;
    data.insert(data.erase(at, at + c.edit.removed), c.edit.inserted.begin(), c.edit.inserted.end());
    const Parsed fresh(ksy, data, nullptr);
    const WalkMemo prior = before.parser->Learnt().Before(c.edit.pos);
    const Parsed resumed(ksy, data, &prior);
    EXPECT_EQ(resumed.json, fresh.json);
    EXPECT_EQ(resumed.fault, fresh.fault);
    ASSERT_GT(before.parser->Walked(), 1024);
    // Taken over, the walk resumes at a checkpoint after the first.
    const std::int64_t saved = fresh.parser->Walked() - resumed.parser->Walked();
    if (c.reused) {
        EXPECT_GE(saved, 1024);
        EXPECT_EQ(saved % 1024, 0);
    } else {
        EXPECT_EQ(saved, 0);
    }
}

const char* const kRecords = "seq:\n  - {id: magic, type: u2}\n  - {id: recs, type: rec, repeat: eos}\n"
                             "types:\n  rec:\n    seq:\n      - {id: n, type: u1}\n"
                             "      - {id: body, size: n % 8}\n";
const char* const kCounted = "seq:\n  - {id: recs, type: rec, repeat: expr, repeat-expr: 2000}\n"
                             "  - {id: rest, size-eos: true}\n"
                             "types:\n  rec:\n    seq:\n      - {id: n, type: u1}\n"
                             "      - {id: body, size: n % 8}\n";
// Each record in a window of its own, read to the window's end.
const char* const kWindows = "seq:\n  - {id: recs, type: rec, repeat: eos}\n"
                             "types:\n  rec:\n    seq:\n      - {id: n, type: u1}\n"
                             "      - {id: body, type: items, size: n % 8}\n"
                             "  items:\n    seq:\n      - {id: item, type: u1, repeat: eos}\n";
// Records whose size depends on a byte far on, through an instance, on the
// size of the data, and an array that stops at a value far on.
const char* const kAtPos = "seq:\n  - {id: recs, type: rec, repeat: eos}\n"
                           "types:\n  rec:\n    seq:\n      - {id: n, type: u1}\n"
                           "      - {id: body, size: (n + far) % 8}\n"
                           "    instances:\n      far: {pos: 11990, type: u1}\n";
const char* const kIoSize = "seq:\n  - {id: recs, type: rec, repeat: eos}\n"
                            "types:\n  rec:\n    seq:\n      - {id: n, type: u1}\n"
                            "      - {id: body, size: (n + _io.size) % 8}\n";
const char* const kUntilFar
    = "seq:\n  - {id: recs, type: rec, repeat: until, repeat-until: _index == 1500 and _root.stop == 1}\n"
      "instances:\n  stop: {pos: 11990, type: u1}\n"
      "types:\n  rec:\n    seq:\n      - {id: n, type: u1}\n"
      "      - {id: body, size: n % 8}\n";

INSTANTIATE_TEST_SUITE_P(Edits, Resume,
    ::testing::Values(ResumeCase{ "a byte typed near the end", kRecords, { 11900, 1, { 0x41 } }, true },
        ResumeCase{ "bytes inserted near the end", kRecords, { 11900, 0, { 5, 6, 7 } }, true },
        ResumeCase{ "bytes removed near the end", kRecords, { 11900, 9, {} }, true },
        ResumeCase{ "a length changed early in the array", kRecords, { 40, 1, { 0x07 } }, false },
        ResumeCase{ "before the array", kRecords, { 0, 0, { 1 } }, false },
        ResumeCase{ "after the array", kCounted, { 11990, 1, { 0 } }, true },
        ResumeCase{ "inside the array, followed by more", kCounted, { 8000, 1, { 3 } }, true },
        ResumeCase{ "records in windows of their own", kWindows, { 11900, 2, { 1 } }, true },
        ResumeCase{ "records read at a place far on", kAtPos, { 11990, 1, { 0x9c } }, false },
        ResumeCase{ "records that read the size of the data", kIoSize, { 11900, 0, { 1 } }, false },
        ResumeCase{ "an array that stops at a value far on", kUntilFar, { 11990, 1, { 1 } }, false }));

// A memo of another description is not taken.
TEST(Resume, TakesNoMemoOfAnotherDescription)
{
    const std::vector<std::uint8_t> data = Noise();
    const std::string ksy = std::string("meta: {id: t, endian: le}\n") + kRecords;
    const Parsed before(ksy, data, nullptr, false);
    const Parsed other(ksy, data, nullptr, false);
    other.parser->Resume(std::make_shared<const WalkMemo>(before.parser->Learnt()));
    std::optional<StructureFault> fault;
    other.parser->Parse(std::make_shared<MemorySource>(data), fault);
    EXPECT_EQ(other.parser->Walked(), 2 * before.parser->Walked());
}
} // namespace
} // namespace tavix
