/*
 * Tests the edits, reads and walks of ByteStore, mostly on a sample of three pieces, so that
 * positions fall inside a piece, on a boundary and across several. A copied store is a version of
 * its own that goes on showing its bytes while the other is edited, and versions report the
 * storage they share through MemoryUsed. The memory tests build on that. The failure tests let a
 * set number of allocations succeed before one fails, then check that nothing changed and nothing
 * is still held.
 */
#include "core/doc/ByteStore.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "StoreFixture.h"
#include "core/base/Allocation.h"
#include "core/base/ByteBuffer.h"

namespace tavix {
namespace {
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// "abcde" "XY" "fghij": the loaded block cut by an insert, three pieces.
ByteStore ThreePieces()
{
    ByteStore store = LoadedStore(BytesOf("abcdefghij"));
    // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void.
    EXPECT_TRUE(store.Insert(5, reinterpret_cast<const std::uint8_t*>("XY"), 2));
    return store;
}

// The runs a walk over [pos, pos + count) hands out, in the order given.
std::vector<std::string> Chunks(const ByteStore& store, std::int64_t pos, std::int64_t count, bool forward)
{
    std::vector<std::string> chunks;
    // Copies each run into a string, so the result does not depend on the store's memory;
    // returning true keeps the walk going.
    auto keep = [&](const std::uint8_t* bytes, std::size_t length) {
        chunks.emplace_back(reinterpret_cast<const char*>(bytes), length);
        return true;
    };
    // A walk that is never stopped returns true, also when it has nothing to hand out.
    EXPECT_TRUE(
        forward ? store.ForEachChunk(pos, count, keep) : store.ForEachChunkBackward(pos, count, keep));
    return chunks;
}

enum class Op { Insert, Remove, Replace };

// One edit of the sample and the text it must leave. Inserts ignore `count` and removals ignore
// `bytes`; a replace uses both.
struct EditCase {
    const char* name;
    Op op;
    std::int64_t pos, count; // count: bytes removed
    const char* bytes; // bytes inserted
    bool ok;
    const char* after;
};

class ByteStoreEdit : public testing::TestWithParam<EditCase> { };

TEST_P(ByteStoreEdit, ContentsAfter)
{
    const EditCase& c = GetParam();
    ByteStore store = ThreePieces();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(c.bytes);
    // The length comes from strlen, so the bytes of a case cannot contain a zero.
    const auto length = static_cast<std::int64_t>(std::strlen(c.bytes));
    bool ok = false;
    switch (c.op) {
    case Op::Insert: ok = store.Insert(c.pos, bytes, length); break;
    case Op::Remove: ok = store.Remove(c.pos, c.count); break;
    case Op::Replace: ok = store.Replace(c.pos, c.count, bytes, length); break;
    }
    // In a failing case `after` is the sample's own text, so the checks below also prove that a
    // refused edit changed nothing.
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(Text(store), c.after);
    EXPECT_EQ(store.Size(), static_cast<std::int64_t>(std::strlen(c.after)));
    EXPECT_TRUE(store.Valid());
}

// The sample holds 12 bytes with piece boundaries at 5 and 7. An insert may therefore go to 12 but
// not to 13, and removing 7 bytes from 6 fails because it would end at 13.
INSTANTIATE_TEST_SUITE_P(Cases, ByteStoreEdit,
    testing::Values(EditCase{ "InsertAtStart", Op::Insert, 0, 0, "12", true, "12abcdeXYfghij" },
        EditCase{ "InsertAtEnd", Op::Insert, 12, 0, "12", true, "abcdeXYfghij12" },
        EditCase{ "InsertAtPieceBoundary", Op::Insert, 5, 0, "12", true, "abcde12XYfghij" },
        EditCase{ "InsertInsidePiece", Op::Insert, 2, 0, "12", true, "ab12cdeXYfghij" },
        EditCase{ "InsertNothing", Op::Insert, 3, 0, "", true, "abcdeXYfghij" },
        EditCase{ "InsertPastEndFails", Op::Insert, 13, 0, "1", false, "abcdeXYfghij" },
        EditCase{ "InsertAtNegativeFails", Op::Insert, -1, 0, "1", false, "abcdeXYfghij" },
        EditCase{ "RemoveAcrossPieces", Op::Remove, 4, 4, "", true, "abcdghij" },
        EditCase{ "RemoveWholePiece", Op::Remove, 5, 2, "", true, "abcdefghij" },
        EditCase{ "RemoveInsidePiece", Op::Remove, 1, 2, "", true, "adeXYfghij" },
        EditCase{ "RemoveToEnd", Op::Remove, 6, 6, "", true, "abcdeX" },
        EditCase{ "RemoveEverything", Op::Remove, 0, 12, "", true, "" },
        EditCase{ "RemoveNothingAtEnd", Op::Remove, 12, 0, "", true, "abcdeXYfghij" },
        EditCase{ "RemovePastEndFails", Op::Remove, 6, 7, "", false, "abcdeXYfghij" },
        EditCase{ "RemoveAtEndFails", Op::Remove, 12, 1, "", false, "abcdeXYfghij" },
        EditCase{ "RemoveNegativeCountFails", Op::Remove, 3, -1, "", false, "abcdeXYfghij" },
        EditCase{ "ReplaceAcrossPieces", Op::Replace, 4, 4, "123", true, "abcd123ghij" },
        EditCase{ "ReplaceByLonger", Op::Replace, 5, 2, "1234", true, "abcde1234fghij" },
        EditCase{ "ReplaceEverything", Op::Replace, 0, 12, "z", true, "z" },
        EditCase{ "ReplaceByNothing", Op::Replace, 0, 3, "", true, "deXYfghij" },
        EditCase{ "ReplacePastEndFails", Op::Replace, 11, 2, "z", false, "abcdeXYfghij" }),
    [](const auto& info) { return info.param.name; });

TEST(ByteStore, RefusesBadArguments)
{
    ByteStore store = ThreePieces();
    const std::uint8_t byte = 1;
    EXPECT_FALSE(store.Insert(0, nullptr, 1));
    EXPECT_FALSE(store.Insert(0, &byte, -1));
    EXPECT_FALSE(store.Replace(0, 1, &byte, -1));
    EXPECT_FALSE(store.InsertRepeated(0, &byte, 1, -1));
    // Twice (kMax / 2 + 1) is kMax + 1, one more than 64 bits signed can hold.
    EXPECT_FALSE(store.InsertRepeated(0, &byte, 2, kMax / 2 + 1)); // the count overflows
    const std::uint8_t zero = 0;
    // The count alone fits, but 12 + (kMax - 11) is kMax + 1. Zeros need no storage, so it is the
    // size check that has to refuse this, not a lack of memory.
    EXPECT_FALSE(store.InsertRepeated(0, &zero, 1, kMax - 11)); // the size would overflow
    EXPECT_EQ(Text(store), "abcdeXYfghij");
    EXPECT_EQ(store.At(-1), std::nullopt);
    EXPECT_EQ(store.At(12), std::nullopt);
    std::uint8_t out[4] = {};
    // Position 10 is inside, but three bytes from there would end at 13, past the 12 there are.
    EXPECT_FALSE(store.Read(10, 3, out));
    EXPECT_FALSE(store.Read(-1, 2, out));
    // A refused read leaves the start of the caller's buffer as it was.
    EXPECT_EQ(out[0], 0);
}

TEST(ByteStore, EmptyStore)
{
    ByteStore store;
    EXPECT_EQ(store.Size(), 0);
    EXPECT_EQ(store.PieceCount(), 0);
    EXPECT_TRUE(store.Valid());
    // Reading no bytes succeeds even without a buffer to put them in.
    EXPECT_TRUE(store.Read(0, 0, nullptr));
    EXPECT_FALSE(store.Remove(0, 1));
    EXPECT_TRUE(store.Insert(0, reinterpret_cast<const std::uint8_t*>("ab"), 2));
    EXPECT_EQ(Text(store), "ab");
}

TEST(ByteStore, FailedFirstEditLeavesAnEmptyStoreEmpty)
{
    // Each round lets one more allocation succeed, until the insert goes through. That way every
    // allocation the first edit makes gets its turn to fail, without the test knowing how many
    // there are.
    for (long successes = 0;; ++successes) {
        ByteStore store;
        bool ok = false;
        {
            // The inner block limits the failures to the edit, so they are over before the checks
            // run.
            AllocationFailureScope fail(successes);
            ok = store.Insert(0, reinterpret_cast<const std::uint8_t*>("ab"), 2);
        }
        if (ok)
            break;
        EXPECT_EQ(store.Size(), 0);
        // No half-built storage may stay behind from the allocations that did succeed.
        EXPECT_EQ(store.MemoryUsed(), 0) << "after " << successes;
    }
}

TEST(ByteStore, AtReadsEveryPosition)
{
    const ByteStore store = ThreePieces();
    const std::string expected = "abcdeXYfghij";
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(store.At(static_cast<std::int64_t>(i)), expected[i]) << i;
}

TEST(ByteStore, FromLoadedTakesTheBlockWithoutCopying)
{
    ByteBuffer buffer(100);
    ASSERT_TRUE(buffer.SetCapacity(8));
    buffer.SetSize(8);
    std::memcpy(buffer.Data(), "12345678", 8);
    // Remembered to be compared with the first chunk of the store: the same address means the
    // bytes were not copied.
    const std::uint8_t* block = buffer.Data();
    ByteStore store;
    ASSERT_TRUE(ByteStore::FromLoaded(buffer, store));
    // The buffer lets go of the block once the store has it, so that the two never both own it.
    EXPECT_EQ(buffer.Data(), nullptr);
    EXPECT_EQ(buffer.Size(), 0);
    EXPECT_EQ(store.Size(), 8);
    const std::uint8_t* first = nullptr;
    EXPECT_TRUE(store.ForEachChunk(0, 8, [&](const std::uint8_t* bytes, std::size_t) {
        first = bytes;
        return true;
    }));
    EXPECT_EQ(first, block);
}

TEST(ByteStore, ReplaceTakingKeepsTheBlockWithoutCopying)
{
    ByteStore store = ThreePieces();
    // The block comes from AllocateBlock because the store takes it over and later frees it.
    auto* block = static_cast<std::uint8_t*>(AllocateBlock(8));
    ASSERT_NE(block, nullptr);
    std::memcpy(block, "123", 3);
    // The block has room for 8 bytes, of which 3 are used; they take the place of "cde" at 2..4.
    ASSERT_TRUE(store.ReplaceTaking(2, 3, block, 8, 3));
    EXPECT_EQ(Text(store), "ab123XYfghij");
    const std::uint8_t* at = nullptr;
    // The range is exactly the new piece, so the walk hands out one run, which starts at the block
    // itself.
    EXPECT_TRUE(store.ForEachChunk(2, 3, [&](const std::uint8_t* bytes, std::size_t) {
        at = bytes;
        return true;
    }));
    EXPECT_EQ(at, block);
    EXPECT_TRUE(store.Valid());
}

// The store frees the block of a failed edit: the sanitizer run reports a leak or a double free.
TEST(ByteStore, FailedReplaceTakingLeavesTheStore)
{
    for (long successes = 0;; ++successes) {
        ByteStore first;
        // Each round needs a new block, since the failed edit before it has freed its own.
        auto* block = static_cast<std::uint8_t*>(AllocateBlock(4));
        ASSERT_NE(block, nullptr);
        std::memcpy(block, "wxyz", 4);
        bool ok = false;
        {
            AllocationFailureScope fail(successes); // the table of chunks, then the nodes
            ok = first.ReplaceTaking(0, 0, block, 4, 4);
        }
        if (ok) {
            EXPECT_EQ(Text(first), "wxyz");
            break;
        }
        EXPECT_EQ(first.Size(), 0);
        EXPECT_EQ(first.MemoryUsed(), 0) << "after " << successes;
    }
    ByteStore store = ThreePieces();
    auto* outside = static_cast<std::uint8_t*>(AllocateBlock(4));
    EXPECT_FALSE(store.ReplaceTaking(13, 0, outside, 4, 4)); // past the end
    EXPECT_FALSE(store.ReplaceTaking(0, 0, nullptr, 4, 4));
    EXPECT_EQ(Text(store), "abcdeXYfghij");
}

// A series of edits given up takes back what it appended; the version it
// started from reads and edits on as before.
TEST(ByteStore, TakeBackAppendedFreesTheBytesOfVersionsGivenUp)
{
    ByteStore store = ThreePieces();
    const std::int64_t memory = store.MemoryUsed();
    // Taken before the copy below is edited: it marks how far the add buffer was filled at that
    // point.
    const std::optional<AddBuffer::Mark> mark = store.AppendPosition();
    ASSERT_TRUE(mark);
    {
        // The inner scope drops this version before its bytes are taken back; one still alive
        // would show storage that is gone.
        ByteStore attempt = store;
        const std::string big(100000, 'q');
        ASSERT_TRUE(attempt.Insert(3, reinterpret_cast<const std::uint8_t*>(big.data()), 100000));
        ASSERT_TRUE(attempt.Insert(0, reinterpret_cast<const std::uint8_t*>("s"), 1));
        EXPECT_GE(attempt.MemoryUsed(), memory + 100000);
    }
    store.TakeBackAppended(mark);
    // Exactly the figure from the start: both the large insert and the small one were undone.
    EXPECT_EQ(store.MemoryUsed(), memory);
    EXPECT_EQ(Text(store), "abcdeXYfghij");
    // Appends again after the take back, which must neither disturb the "XY" appended earlier nor
    // leave the buffer unusable.
    ASSERT_TRUE(store.Insert(12, reinterpret_cast<const std::uint8_t*>("!"), 1));
    EXPECT_EQ(Text(store), "abcdeXYfghij!");
    EXPECT_TRUE(store.Valid());

    // A store without an add buffer has nothing to take back.
    ByteStore empty;
    EXPECT_FALSE(empty.AppendPosition());
    empty.TakeBackAppended(std::nullopt);
    EXPECT_EQ(empty.Size(), 0);
}

// The bytes of an edit go when the last version that shows them goes,
// whichever thread lets go of it; the chunk small edits share stays while
// they still go to it.
TEST(ByteStore, MemoryNoVersionNeedsIsGivenBack)
{
    ByteStore store = ThreePieces();
    const std::int64_t before = store.MemoryUsed();
    const std::string big(200000, 'q');
    ByteStore edited = store;
    ASSERT_TRUE(edited.Insert(3, reinterpret_cast<const std::uint8_t*>(big.data()), 200000));
    ASSERT_TRUE(edited.Insert(0, reinterpret_cast<const std::uint8_t*>("s"), 1));
    // Measured with both inserts in place; the large one accounts for at least 200000 bytes of it.
    const std::int64_t grown = edited.MemoryUsed();
    EXPECT_GE(grown, before + 200000);
    // A second holder of the inserted bytes, so emptying `edited` frees none of them.
    ByteStore kept = edited;
    ASSERT_TRUE(edited.Remove(0, edited.Size()));
    EXPECT_EQ(store.MemoryUsed(), grown); // `kept` still shows them
    // Moves the last version that shows the bytes into the thread, where assigning an empty store
    // lets go of it. The join makes sure this has happened before memory is measured.
    std::thread([version = std::move(kept)]() mutable { version = ByteStore(); }).join();
    // The large insert is gone, but the single "s" may keep a shared chunk alive, so up to one
    // chunk more than before is allowed.
    EXPECT_LE(store.MemoryUsed(), before + AddBuffer::kChunkSize);
    EXPECT_EQ(Text(store), "abcdeXYfghij");
    EXPECT_TRUE(store.Valid());
    EXPECT_TRUE(edited.Valid());

    // Versions dropped on other threads while this one edits on.
    std::vector<std::thread> threads;
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(edited.Insert(0, reinterpret_cast<const std::uint8_t*>(big.data()), 3000 + i));
        // The copy is made here, before the removal below, so its thread may drop the old version
        // while this thread is making the next one.
        threads.emplace_back([copy = edited]() mutable { copy = ByteStore(); });
        ASSERT_TRUE(edited.Remove(0, 1000));
    }
    // The threads must be joined before the vector goes, as destroying a joinable std::thread ends
    // the program.
    for (std::thread& t : threads)
        t.join();
    EXPECT_TRUE(edited.Valid());
    // Round i adds 3000 + i bytes and removes 1000, so it leaves 2000 + i. Over 200 rounds that is
    // 400000 + (0 + 1 + ... + 199) = 419900.
    EXPECT_EQ(edited.Size(), 200 * 2000 + 199 * 200 / 2);
    edited = ByteStore();
    EXPECT_LE(store.MemoryUsed(), before + AddBuffer::kChunkSize);
}

TEST(ByteStore, FailedLoadLeavesBufferAndStore)
{
    // Fails the first allocation of the load, then the second.
    for (long successes : { 0L, 1L }) {
        ByteBuffer buffer(100);
        ASSERT_TRUE(buffer.SetCapacity(4));
        buffer.SetSize(4);
        std::memcpy(buffer.Data(), "wxyz", 4);
        const std::uint8_t* block = buffer.Data();
        ByteStore store = ThreePieces();
        {
            AllocationFailureScope fail(successes);
            EXPECT_FALSE(ByteStore::FromLoaded(buffer, store));
        }
        // The buffer still owns its block after the failure, so the loaded bytes are not lost, and
        // the store keeps its earlier contents.
        EXPECT_EQ(buffer.Data(), block);
        EXPECT_EQ(buffer.Size(), 4);
        EXPECT_EQ(Text(store), "abcdeXYfghij");
    }
}

TEST(ByteStore, WalksHandOutEachPieceOfTheRange)
{
    const ByteStore store = ThreePieces();
    // The range 3..8 takes the last two bytes of the first piece, all of the second and the first
    // two of the third.
    EXPECT_EQ(Chunks(store, 3, 6, true), (std::vector<std::string>{ "de", "XY", "fg" }));
    // Backwards only the order of the runs is turned round; the bytes within each run stay in
    // document order.
    EXPECT_EQ(Chunks(store, 3, 6, false), (std::vector<std::string>{ "fg", "XY", "de" }));
    EXPECT_EQ(Chunks(store, 1, 2, true), (std::vector<std::string>{ "bc" }));
    EXPECT_EQ(Chunks(store, 7, 5, false), (std::vector<std::string>{ "fghij" }));
    EXPECT_EQ(Chunks(store, 0, 12, true), (std::vector<std::string>{ "abcde", "XY", "fghij" }));
    // An empty range at the very end is valid and leads to no call.
    EXPECT_TRUE(Chunks(store, 12, 0, true).empty());
}

TEST(ByteStore, WalksStopWhenAsked)
{
    const ByteStore store = ThreePieces();
    for (bool forward : { true, false }) {
        int calls = 0;
        // False on the very first call. The counter is not reset, so it also shows that the
        // refused walk below never called it.
        auto once = [&](const std::uint8_t*, std::size_t) { return ++calls < 1; };
        EXPECT_FALSE(forward ? store.ForEachChunk(0, 12, once) : store.ForEachChunkBackward(0, 12, once));
        EXPECT_EQ(calls, 1);
        // A range outside the data is refused before any call.
        EXPECT_FALSE(forward ? store.ForEachChunk(10, 3, once) : store.ForEachChunkBackward(-1, 2, once));
        EXPECT_EQ(calls, 1);
    }
}

// A walk whose fn edits or drops the store goes on reading the version it
// started on.
TEST(ByteStore, WalksReadTheirVersionWhateverFnDoes)
{
    for (bool forward : { true, false }) {
        ByteStore store = ThreePieces();
        std::string read;
        auto edit = [&](const std::uint8_t* bytes, std::size_t length) {
            const std::string chunk(reinterpret_cast<const char*>(bytes), length);
            // A backward walk hands out the later runs first, so each new one goes in front to
            // restore document order.
            read = forward ? read + chunk : chunk + read;
            // Works on every call: after the first the store is empty, and removing 0 bytes at 0
            // succeeds.
            EXPECT_TRUE(store.Remove(0, store.Size()));
            store = ByteStore();
            return true;
        };
        EXPECT_TRUE(forward ? store.ForEachChunk(0, 12, edit) : store.ForEachChunkBackward(0, 12, edit));
        EXPECT_EQ(read, "abcdeXYfghij");
    }
}

TEST(ByteStore, InsertRepeatedCopiesThePattern)
{
    ByteStore store = ThreePieces();
    // Three copies of a two-byte pattern add 6 bytes, which makes the size 18. A count of zero,
    // further down, succeeds and adds nothing.
    ASSERT_TRUE(store.InsertRepeated(2, reinterpret_cast<const std::uint8_t*>("12"), 2, 3));
    EXPECT_EQ(Text(store), "ab121212cdeXYfghij");
    EXPECT_TRUE(store.InsertRepeated(0, reinterpret_cast<const std::uint8_t*>("12"), 2, 0));
    EXPECT_EQ(store.Size(), 18);
    EXPECT_TRUE(store.Valid());
}

// Zero bytes take no storage: a document far beyond 4 GiB costs a few
// nodes, and 64-bit positions reach into it.
TEST(ByteStore, ZerosBeyondFourGiB)
{
    // The 64-bit type has to be there before the shift; 8 << 30 does not fit into a 32-bit int.
    constexpr std::int64_t kEight = std::int64_t{ 8 } << 30;
    ByteStore store = ThreePieces();
    const std::int64_t before = store.MemoryUsed();
    const std::uint8_t zero = 0;
    ASSERT_TRUE(store.InsertRepeated(12, &zero, 1, kEight));
    EXPECT_EQ(store.Size(), 12 + kEight);
    // The 4096 bytes leave room for nodes, while storing even a tiny part of the 8 GiB would
    // exceed them.
    EXPECT_LE(store.MemoryUsed(), before + 4096);
    const std::int64_t six = std::int64_t{ 6 } << 30;
    // Position six lies within the zeros, so this insert has to cut their run in two.
    ASSERT_TRUE(store.Insert(six, reinterpret_cast<const std::uint8_t*>("xyz"), 3));
    std::uint8_t out[7] = {};
    ASSERT_TRUE(store.Read(six - 2, 7, out));
    // The length is given because the text begins with zero bytes, at which a plain C string would
    // end.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(out), 7), std::string("\0\0xyz\0\0", 7));
    EXPECT_EQ(store.At(six + 2), 'z');
    // The size is now 12 + kEight + 3, so this is the last position.
    EXPECT_EQ(store.At(12 + kEight + 2), 0);
    std::int64_t total = 0;
    std::size_t longest = 0;
    // The range ends just before "xyz" and covers the 12 bytes of text as well as the zeros, so
    // the lengths must add up to exactly six.
    EXPECT_TRUE(store.ForEachChunkBackward(0, six, [&](const std::uint8_t*, std::size_t length) {
        total += static_cast<std::int64_t>(length);
        longest = std::max(longest, length);
        return true;
    }));
    EXPECT_EQ(total, six);
    EXPECT_LE(longest, std::size_t{ 64 } << 10); // zeros come in runs of a small block
}
} // namespace
} // namespace tavix
