/*
 * Plays long pseudo-random mixes of navigation keys, typed characters, insert-mode switches and
 * made-up selections against one ByteStore and one ViewState, and checks bounds instead of exact
 * results. Both objects live through all steps of a round, so each step starts from whatever state
 * the steps before it left behind. The test has to refresh the line count itself before each step,
 * because navigation reads the layout while typing can grow the data.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "../doc/StoreFixture.h"
#include "core/app/SettingsRecord.h"
#include "core/edit/DataEntry.h"
#include "core/edit/Navigation.h"

namespace tavix {
// Random keystrokes on random documents and windows: whatever the sequence,
// the caret stays on the data or its end-of-file position, a navigation key
// leaves the caret's line in the window, overwrites keep the size and every
// insert adds exactly one byte.
namespace {

std::int32_t LineCount(std::int32_t size, std::int32_t bpl)
{
    // Rounds up over size + 1, because the end-of-file position needs a cell too: with 16 bytes
    // per line, 15 bytes fit in 1 line but 16 bytes need 2.
    return (size + 1) / bpl + ((size + 1) % bpl ? 1 : 0);
}

TEST(EditingProperties, RandomKeystrokesKeepTheInvariants)
{
    // The fixed seed makes a failing sequence repeat on the next run.
    std::mt19937 random(20261222);
    const int keys[] = { VK_PRIOR, VK_NEXT, VK_END, VK_HOME, VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN };
    const int chars[] = { '0', '7', 'a', 'F', 'x', 9, 0x0D, 'g' };
    for (int round = 0; round < 200; ++round) {
        const EditGeometry g{ 1 + static_cast<std::int32_t>(random() % 24), 6 };
        std::vector<std::uint8_t> initial(random() % 200);
        for (auto& b : initial)
            b = static_cast<std::uint8_t>(random());
        ByteStore data = OneBytePieces(initial);
        auto size = [&data] { return static_cast<std::int32_t>(data.Size()); };
        ViewState v;
        v.layout.visibleLines = 1 + static_cast<std::int32_t>(random() % 8);
        v.layout.visibleColumns = 1 + static_cast<std::int32_t>(random() % 120);
        for (int step = 0; step < 300; ++step) {
            v.layout.lineCount = LineCount(size(), g.bytesPerLine);
            const std::int32_t before = size();
            const int pick = static_cast<int>(random() % 20);
            if (pick < 8) {
                (void)NavigateKey(v, g, size(), keys[pick]);
                const std::int64_t line = v.layout.caretOffset / g.bytesPerLine;
                ASSERT_GE(line, v.layout.topLine);
                ASSERT_LE(line, v.layout.topLine + v.layout.visibleLines - 1);
                ASSERT_EQ(size(), before);
            } else if (pick < 18) {
                const EntryResult r = TypeChar(data, v, g, { kCharSetAnsi, false }, chars[random() % 8]);
                ASSERT_EQ(r.message, EntryMessage::None);
                ASSERT_TRUE(size() == before || size() == before + 1);
                if (size() != before) {
                    ASSERT_TRUE(r.recalcLayout && r.modified);
                    // The position comes from the result itself, so this pins down only the other
                    // two numbers: nothing removed, one byte added.
                    ASSERT_EQ(r.change, (DocChange{ r.change.pos, 0, 1 }));
                }
            } else if (pick == 18) {
                v.edit.insertMode = !v.edit.insertMode;
            } else {
                // Either end may equal size(), one past the last byte, and the ends may come in
                // either order.
                v.selection = { 1, static_cast<std::int32_t>(random() % (size() + 1)),
                    static_cast<std::int32_t>(random() % (size() + 1)) };
            }
            ASSERT_GE(v.layout.caretOffset, 0);
            ASSERT_LE(v.layout.caretOffset, size());
            ASSERT_TRUE(v.layout.caretNibble == 0 || v.layout.caretNibble == 1);
            ASSERT_GE(v.layout.topLine, 0);
        }
    }
}

} // namespace
} // namespace tavix
