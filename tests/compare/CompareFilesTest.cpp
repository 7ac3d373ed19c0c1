/*
 * Runs CompareFiles on small files in a temporary folder and judges it by its exit code, the lines
 * it prints and its error text. Random pairs are checked against the system's cmp, and fixed cases
 * against literal output. Write makes an input file and gives back its path; Run catches the
 * output in a temporary stream so that a test can compare it as a string. The last test only
 * parses a command line and needs no files.
 */
#include "core/compare/CompareFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include "core/app/CommandLine.h"
#include "support/TempFolder.h"

namespace tavix {
namespace {
class CompareFilesTest : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& bytes)
    {
        const std::string path = dir.Path() + "/" + name;
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is used.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // The exit code, with what was printed in `printed` and `err`.
    int Run(const std::string& a, const std::string& b, bool aligned, std::string& printed, std::string& err)
    {
        std::FILE* out = std::tmpfile();
        const int rc = CompareFiles(a, b, aligned, out, err);
        // CompareFiles leaves the stream at the end of its output; rewinding also allows the
        // change from writing to reading.
        std::rewind(out);
        printed.clear();
        // An int, so that EOF stays distinct from a byte of 0xFF.
        for (int c; (c = std::fgetc(out)) != EOF;)
            printed += static_cast<char>(c);
        std::fclose(out);
        return rc;
    }

    TempFolder dir{ "compare-files" };
};

// The offsets `cmp -l` lists (from 0), the tail past the shorter file
// added, and its exit code.
int CmpOffsets(const std::string& a, const std::string& b, std::int64_t sizeA, std::int64_t sizeB,
    std::set<std::int64_t>& offsets)
{
    // cmp -l prints a line for each differing byte: its offset in decimal, counted from 1, and the
    // two values in octal.
    std::FILE* pipe = ::popen(("cmp -l '" + a + "' '" + b + "' 2>/dev/null").c_str(), "r");
    long long offset = 0;
    int x = 0, y = 0;
    while (std::fscanf(pipe, "%lld %o %o", &offset, &x, &y) == 3)
        offsets.insert(offset - 1);
    const int status = ::pclose(pipe);
    // cmp ends at the shorter file, but a tail counts as different here: sizes 5 and 7 add offsets
    // 5 and 6.
    for (std::int64_t i = std::min(sizeA, sizeB); i < std::max(sizeA, sizeB); ++i)
        offsets.insert(i);
    return WEXITSTATUS(status);
}

TEST_F(CompareFilesTest, AgreesWithCmpOnRandomPairs)
{
    std::mt19937 random(11);
    for (int pair = 0; pair < 12; ++pair) {
        std::string a(random() % 3000, '\0');
        // Just three byte values, so that equal and differing bytes mix and short runs form.
        for (char& c : a)
            c = static_cast<char>(random() % 3);
        std::string b = a;
        // B becomes one byte shorter, equally long or one byte longer. An empty A has no byte to
        // lose, and subtracting 1 could wrap the unsigned size.
        b.resize(a.size() + random() % 3 - (a.empty() ? 0 : 1));
        for (char& c : b)
            if (random() % 5 == 0)
                c = static_cast<char>(random() % 3);
        const std::string pa = Write("a", a), pb = Write("b", b);
        std::set<std::int64_t> expected;
        const int cmp = CmpOffsets(
            pa, pb, static_cast<std::int64_t>(a.size()), static_cast<std::int64_t>(b.size()), expected);
        std::string printed, err;
        EXPECT_EQ(Run(pa, pb, false, printed, err), cmp);
        std::set<std::int64_t> listed;
        std::istringstream lines(printed);
        // Both numbers of a line are hexadecimal. A failed insert means that two printed ranges
        // cover the same byte.
        for (std::int64_t offset, length; lines >> std::hex >> offset >> length;)
            for (std::int64_t i = 0; i < length; ++i)
                EXPECT_TRUE(listed.insert(offset + i).second);
        EXPECT_EQ(listed, expected) << pair;
        EXPECT_TRUE(err.empty());
    }
}

TEST_F(CompareFilesTest, PrintsAlignedRangesWithTheirSides)
{
    const std::string a(5000, 'a');
    std::string b = a;
    b.insert(1000, "XYZ");
    std::string printed, err;
    const std::string pa = Write("a", a + "tail"), pb = Write("b", b + "tail");
    EXPECT_EQ(Run(pa, pb, true, printed, err), 1);
    // 3E8 is 1000, where B gained three bytes: no bytes of A stand against three of B, and all
    // that follows lines up again.
    EXPECT_EQ(printed, "3E8 0 3E8 3\n");
    EXPECT_EQ(Run(pa, pa, true, printed, err), 0);
    EXPECT_EQ(printed, "");
    EXPECT_EQ(Run(Write("c", "abc"), Write("d", "abd"), false, printed, err), 1);
    EXPECT_EQ(printed, "2 1\n");
}

TEST_F(CompareFilesTest, TellsWhyAFileCannotBeCompared)
{
    const std::string good = Write("good", "x");
    const std::string fifo = dir.Path() + "/fifo";
    // A plain open of a FIFO for reading waits for a writer, so a compare that did that would hang
    // here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string locked = Write("locked", "y");
    ::chmod(locked.c_str(), 0);
    struct Case {
        std::string path;
        std::string message;
    };
    std::vector<Case> cases = { { dir.Path() + "/missing", "No such file or directory" },
        { dir.Path(), "Is a directory" }, { fifo, "not a regular file" } };
    // Root can read the file whatever its mode, so this case holds only for other users.
    if (::geteuid() != 0)
        cases.push_back({ locked, "Permission denied" });
    for (const Case& c : cases) {
        std::string printed, err;
        EXPECT_EQ(Run(good, c.path, false, printed, err), 2) << c.path;
        EXPECT_EQ(err, "tavix: " + c.path + ": " + c.message + "\n");
        EXPECT_EQ(printed, "");
    }
}

TEST(CompareCommandLine, TakesTheTwoFilesAndTheMode)
{
    // The first name begins with a dash and must still be taken as a file, not as an option.
    const RangeCommandLineInfo info = ParseCommandLine({ "--compare", "-a.bin", "b.bin", "--aligned" });
    EXPECT_TRUE(info.compare);
    EXPECT_TRUE(info.aligned);
    EXPECT_EQ(info.compareWords, (std::vector<std::string>{ "-a.bin", "b.bin" }));
    EXPECT_TRUE(info.fileName.empty());
    EXPECT_FALSE(ParseCommandLine({ "--compare", "a" }).aligned);
    EXPECT_NE(CommandLineHelp("tavix").find("--compare A B [--aligned]"), std::string::npos);
}
} // namespace
} // namespace tavix
