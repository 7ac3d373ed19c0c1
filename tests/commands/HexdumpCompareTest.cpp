/*
 * Checks the dump writer against an independent program. Random bytes of each size go to a
 * temporary file and into a fragmented store; both dumps are parsed into Lines and compared, so
 * differences in spacing, line ends and character column do not count. The test is skipped where
 * hexdump cannot be found.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "../doc/StoreFixture.h"
#include "core/base/Allocation.h"
#include "core/commands/HexdumpWriter.h"

namespace tavix {
// Our dump of a store in many pieces against the system's `hexdump -C` of
// the same bytes, both reduced to the list of (line offset, bytes) they show.
namespace {
using Lines = std::vector<std::pair<long, std::vector<int>>>;

// Reads by fixed position, since a blank pair stands for a missing byte: byte j is at hexStart + 3
// * j, and stol stops at the spaces after the offset. The character column must hold no raw
// newline, or getline would split the line.
Lines ParseOurs(const std::string& text, std::size_t hexStart, int bytesPerLine)
{
    Lines lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<int> bytes;
        for (int j = 0; j < bytesPerLine; ++j) {
            const std::string pair = line.substr(hexStart + 3 * j, 2);
            if (pair != "  ")
                bytes.push_back(std::stoi(pair, nullptr, 16));
        }
        lines.emplace_back(std::stol(line.substr(0, hexStart), nullptr, 16), bytes);
    }
    return lines;
}

Lines ParseHexdumpC(const std::string& text)
{
    Lines lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // With no bar, as in the closing size line, find gives npos and the whole line is kept.
        const std::size_t bar = line.find('|');
        std::istringstream fields(line.substr(0, bar));
        std::string offset, word;
        fields >> offset;
        std::vector<int> bytes;
        while (fields >> word)
            bytes.push_back(std::stoi(word, nullptr, 16));
        if (!bytes.empty()) // the last line holds only the size
            lines.emplace_back(std::stol(offset, nullptr, 16), bytes);
    }
    return lines;
}

std::string CommandOutput(const std::string& command)
{
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p)
        return out;
    char block[4096];
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, p)) > 0;)
        out.append(block, n);
    pclose(p);
    return out;
}

TEST(HexdumpCompareTest, SameOffsetsAndBytesAsHexdumpC)
{
    if (std::system("command -v hexdump >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "hexdump is not installed";
    std::mt19937 random(7);
    char path[] = "/tmp/tavix-dump-XXXXXX";
    // mkstemp fills in the X's in place, so path must be a writable array; the file is reopened by
    // name for each size.
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    for (std::int32_t size : { 1, 15, 16, 17, 255, 4099 }) {
        std::vector<std::uint8_t> data(static_cast<std::size_t>(size));
        for (auto& b : data)
            b = static_cast<std::uint8_t>(random());
        FILE* f = std::fopen(path, "wb");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(std::fwrite(data.data(), 1, data.size(), f), data.size());
        std::fclose(f);

        LineFormat format;
        format.offsetLength = 8;
        SelectionState none;
        HexdumpWriter writer(format, FragmentedStore(data, size / 4), ProposeHexdumpRange(none, size, 16));
        std::size_t length = 0;
        char* text = ComposeHexdumpText(writer, length);
        ASSERT_NE(text, nullptr);
        // 8 offset digits and the gap of 2 put the first pair at 10.
        const Lines ours = ParseOurs(std::string(text, length), 10, 16);
        FreeBlock(text);
        // -v keeps hexdump from folding repeated lines into a star.
        EXPECT_EQ(ours, ParseHexdumpC(CommandOutput(std::string("hexdump -C -v ") + path))) << size;
    }
    std::remove(path);
}
} // namespace
} // namespace tavix
