#include <gtest/gtest.h>

#include "structure/StructureTestSupport.h"

namespace tavix {
namespace {
// Parsed on demand, a tree prints as when parsed at once, and a fault is the
// same; an array read on demand holds the elements before a faulty one.
class OnDemand : public ::testing::TestWithParam<StructureCase> { };

TEST_P(OnDemand, GivesTheSameTree)
{
    const StructureCase& c = GetParam();
    const std::string ksy = std::string("meta: {id: t, endian: le}\n") + c.ksy;
    StructureLimits onDemand;
    onDemand.onDemand = true;
    std::string fault, eagerFault;
    EXPECT_EQ(DumpJson(ksy, c.data, &fault, onDemand), c.json);
    const std::string eager = DumpJson(ksy, c.data, &eagerFault);
    if (!*c.fault) {
        EXPECT_EQ(eager, c.json);
    }
    EXPECT_EQ(fault, c.fault);
    EXPECT_EQ(eagerFault, c.fault);
}

INSTANTIATE_TEST_SUITE_P(Arrays, OnDemand,
    ::testing::Values(StructureCase{ "fixed-size objects to the end",
                          "seq:\n  - {id: r, type: rec, repeat: eos}\n"
                          "types:\n  rec:\n    seq:\n      - {id: a, type: u1}\n      - {id: b, type: u2}\n",
                          Bytes({ 1, 2, 0, 3, 4, 0 }), R"({"r":[{"a":1,"b":2},{"a":3,"b":4}]})" },
        StructureCase{ "fixed-size objects counted, with _index",
            "seq:\n  - {id: n, type: u1}\n  - {id: r, type: 'p(_index)', repeat: expr, repeat-expr: n}\n"
            "  - {id: after, type: u1}\n"
            "types:\n  p:\n    params:\n      - {id: i, type: u1}\n    seq:\n"
            "      - {id: v, size: 1, process: 'xor(i)'}\n",
            Bytes({ 2, 10, 20, 9 }), R"({"n":2,"r":[{"v":[10]},{"v":[21]}],"after":9})" },
        StructureCase{ "objects of varying size, to the end and until",
            "seq:\n  - {id: u, type: var, repeat: until, repeat-until: _.n == 0}\n"
            "  - {id: e, type: var, repeat: eos}\n"
            "types:\n  var:\n    seq:\n      - {id: n, type: u1}\n      - {id: body, size: n}\n",
            Bytes({ 1, 7, 0, 2, 8, 9, 0 }),
            R"({"u":[{"n":1,"body":[7]},{"n":0,"body":[]}],"e":[{"n":2,"body":[8,9]},{"n":0,"body":[]}]})" },
        StructureCase{ "a sized object parsed when asked for",
            "seq:\n  - {id: s, type: rec, size: 4}\n  - {id: t, type: u1}\n"
            "types:\n  rec:\n    seq:\n      - {id: a, type: u1}\n      - {id: b, type: u2}\n",
            Bytes({ 1, 2, 0, 0, 5 }), R"({"s":{"a":1,"b":2},"t":5})" },
        StructureCase{ "a fault in an element of varying size",
            "seq:\n  - {id: e, type: var, repeat: eos}\n"
            "types:\n  var:\n    seq:\n      - {id: n, type: u1}\n      - {id: body, size: n}\n",
            Bytes({ 1, 7, 5, 1 }), R"({"e":[{"n":1,"body":[7]}]})",
            "e[1].body: at offset 3: requested 5 bytes, but only 1 bytes available" }));

// A source of `size` bytes, byte i being i % 251, that counts what is read.
class CountingSource final : public ByteSource {
public:
    explicit CountingSource(std::int64_t size)
        : size_(size)
    {
    }
    std::int64_t Size() const override { return size_; }
    bool Read(std::int64_t pos, std::int64_t count, std::uint8_t* out) const override
    {
        if (pos < 0 || count < 0 || count > size_ - pos)
            return false;
        for (std::int64_t i = 0; i < count; ++i)
            out[i] = static_cast<std::uint8_t>((pos + i) % 251);
        read += count;
        return true;
    }
    mutable std::int64_t read = 0;

private:
    std::int64_t size_;
};

struct OnDemandParse {
    KsySchema schema;
    std::unique_ptr<StructureParser> parser;
    std::shared_ptr<KsObject> root;
    std::optional<StructureFault> fault;

    OnDemandParse(const std::string& ksy, std::shared_ptr<const ByteSource> source, StructureLimits limits)
    {
        KsyError error;
        EXPECT_TRUE(LoadKsyText(ksy, "t.ksy", {}, schema, error)) << error.Text();
        limits.onDemand = true;
        parser = std::make_unique<StructureParser>(schema, limits);
        root = parser->Parse(std::move(source), fault);
    }
    const KsArray& Array(std::size_t field) const { return *root->seq[field].value.arr; }
};

KsInt FieldOf(const KsValue& object, std::size_t field)
{
    return object.obj->seq[field].value.i;
}

// 16 GiB of 16-byte records after a 4-byte header: parsing reads the
// header alone, and a record far in reads its own bytes.
TEST(OnDemandArrays, FixedSizeObjectsAreAViewOfTheirBytes)
{
    auto source = std::make_shared<CountingSource>((std::int64_t{ 1 } << 34) + 4);
    OnDemandParse p("meta: {id: t, endian: le}\nseq:\n  - {id: magic, type: u4}\n"
                    "  - {id: recs, type: rec, repeat: eos}\n"
                    "types:\n  rec:\n    seq:\n      - {id: k, type: u1}\n      - {id: rest, size: 15}\n",
        source, {});
    ASSERT_FALSE(p.fault) << p.fault->Text();
    EXPECT_EQ(source->read, 4);
    ASSERT_EQ(p.Array(1).Size(), std::int64_t{ 1 } << 30);
    const std::int64_t i = 900'000'000;
    EXPECT_EQ(FieldOf(p.Array(1).At(i), 0), (4 + i * 16) % 251);
    EXPECT_EQ(source->read, 4 + 16);
}

// Objects in windows of one size (a `size` that is the same for each) are a
// view too: 16 GiB of them cost the bytes of the one read.
TEST(OnDemandArrays, ObjectsInWindowsOfOneSizeAreAViewOfTheirBytes)
{
    auto source = std::make_shared<CountingSource>((std::int64_t{ 1 } << 34) + 1);
    OnDemandParse p("meta: {id: t}\nseq:\n  - {id: w, type: u1}\n"
                    "  - {id: rows, type: row, size: w + 16, repeat: eos}\n"
                    "types:\n  row:\n    seq:\n      - {id: k, type: u1}\n",
        source, {});
    ASSERT_FALSE(p.fault) << p.fault->Text();
    EXPECT_EQ(source->read, 1); // w is 0: rows of 16 bytes
    ASSERT_EQ(p.Array(1).Size(), std::int64_t{ 1 } << 30);
    const std::int64_t i = 900'000'000;
    const KsValue row = p.Array(1).At(i);
    std::optional<StructureFault> fault;
    ASSERT_TRUE(p.parser->Unfold(*row.obj, fault));
    EXPECT_EQ(FieldOf(row, 0), (1 + i * 16) % 251);
    EXPECT_EQ(row.obj->io->Absolute(row.obj->start), 1 + i * 16);
    EXPECT_LE(source->read, 1 + 16);
}

// Records of varying size are walked once without being held (far more of
// them than the values the parse may hold); reading one later parses at
// most a step of checkpoints before it.
TEST(OnDemandArrays, ObjectsOfVaryingSizeKeepCheckpoints)
{
    // Byte i is i % 251: a record at p holds p % 251 bytes after its length.
    std::vector<std::int64_t> starts{ 0 };
    while (starts.back() < 8'000'000)
        starts.push_back(starts.back() + 1 + starts.back() % 251);
    auto source = std::make_shared<CountingSource>(starts.back());
    StructureLimits limits;
    limits.maxItems = 1000;
    OnDemandParse p("meta: {id: t}\nseq:\n  - {id: recs, type: var, repeat: eos}\n"
                    "types:\n  var:\n    seq:\n      - {id: n, type: u1}\n      - {id: body, size: n}\n",
        source, limits);
    ASSERT_FALSE(p.fault) << p.fault->Text();
    const KsArray& recs = p.Array(0);
    ASSERT_EQ(recs.Size(), static_cast<std::int64_t>(starts.size()) - 1);
    const std::int64_t far = recs.Size() - 3;
    source->read = 0;
    const KsValue rec = recs.At(far);
    EXPECT_EQ(FieldOf(rec, 0), starts[far] % 251);
    EXPECT_EQ(rec.obj->io->Absolute(rec.obj->start), starts[far]);
    EXPECT_LE(source->read, 1024 * 252);
}

// A sized object is parsed when first asked for, and its fault is kept.
TEST(OnDemandObjects, ParseWhenUnfolded)
{
    auto source = std::make_shared<CountingSource>(10);
    OnDemandParse p("meta: {id: t}\nseq:\n  - {id: s, type: inner, size: 8}\n  - {id: after, type: u1}\n"
                    "types:\n  inner:\n    seq:\n      - {id: a, type: u1}\n      - {id: b, size: 9}\n",
        source, {});
    ASSERT_FALSE(p.fault) << p.fault->Text();
    EXPECT_EQ(source->read, 1);
    KsObject& s = *p.root->seq[0].value.obj;
    std::optional<StructureFault> fault;
    for (int twice = 0; twice < 2; ++twice) {
        EXPECT_FALSE(p.parser->Unfold(s, fault));
        ASSERT_TRUE(fault);
        EXPECT_EQ(fault->Text(), "b: at offset 1: requested 9 bytes, but only 7 bytes available");
    }
    EXPECT_EQ(s.seq[0].value.i, 0);
}
} // namespace
} // namespace tavix
