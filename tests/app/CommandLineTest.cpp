/*
 * Feeds word lists to the command-line parser and compares the record it returns. The selection
 * range is tested from a table of parameterized cases, since order, number format and overflow all
 * change the result; the plain tests cover the file name, the shell command, the switch characters
 * and the help flags. ParseCommandLine gets its input as arguments, so no application session is
 * needed.
 */
#include "core/app/CommandLine.h"

#include <gtest/gtest.h>

namespace tavix {
namespace {
struct RangeCase {
    std::vector<std::string> words;
    std::uint64_t start;
    std::uint64_t end;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RangeCase. A failing case then shows its words.
void PrintTo(const RangeCase& c, std::ostream* os)
{
    for (const std::string& w : c.words)
        *os << w << " ";
}

class CommandLineRange : public ::testing::TestWithParam<RangeCase> { };

TEST_P(CommandLineRange, SwitchesGiveTheRange)
{
    const RangeCase& c = GetParam();
    RangeCommandLineInfo info = ParseCommandLine(c.words);
    EXPECT_EQ(info.selStartArg, c.start);
    EXPECT_EQ(info.selEndArg, c.end);
}

// The words are taken in order, and -L sets the end to start + length - 1 at once: 16 + 32 - 1 =
// 47, but 0 + 32 - 1 = 31 when -L comes first. An end below the start is raised to it, as in 7 + 0
// - 1 = 6, which becomes 7. -E is stored as given, even below the start.
INSTANTIATE_TEST_SUITE_P(Examples, CommandLineRange,
    ::testing::Values(RangeCase{ { "f.bin", "-S0x100", "-E0x1FF" }, 0x100, 0x1FF },
        RangeCase{ { "f.bin", "-S16", "-L32" }, 16, 47 },
        RangeCase{ { "f.bin", "-L32", "-S16" }, 16, 31 }, // length taken while the start was 0
        RangeCase{ { "-S5", "-E5" }, 5, 5 }, RangeCase{ { "-S5", "-L1" }, 5, 5 },
        RangeCase{ { "-S7", "-L0" }, 7, 7 }, // 6 is below the start
        RangeCase{ { "-L0" }, 0, UINT64_MAX }, // wraps, not below 0
        RangeCase{ { "-E10", "-S20" }, 20, 10 },
        RangeCase{ { "-s0x10", "-e0x20" }, 0x10, 0x20 }, // letters in any case
        RangeCase{ { "-S010" }, 8, 0 }, // octal
        RangeCase{ { "-S0X1f" }, 0x1F, 0 }, RangeCase{ { "-S12abc" }, 12, 0 }, // stops at "a"
        RangeCase{ { "-Sxyz", "-E" }, 0, 0 }, // no digits
        RangeCase{ { "-S0x1FFFFFFFF" }, 0x1FFFFFFFFu, 0 }, // beyond 32 bits
        RangeCase{ { "-S0x400000010", "-L0x20" }, 0x400000010u, 0x40000002Fu },
        RangeCase{ { "-S0x10000000000000000" }, UINT64_MAX, 0 }, // beyond 64 bits
        RangeCase{ { "-S-1" }, UINT64_MAX, 0 }, // negated, unsigned
        RangeCase{
            { "-S0xFFFFFFFFFFFFFFF0", "-L0x20" }, 0xFFFFFFFFFFFFFFF0u, 0xFFFFFFFFFFFFFFF0u }, // end wraps
        RangeCase{ { "-Q5", "-S3" }, 3, 0 })); // other letters ignored

TEST(CommandLine, FileNameAndShellCommand)
{
    RangeCommandLineInfo none = ParseCommandLine({});
    EXPECT_EQ(none.shellCommand, ShellCommand::FileNew);
    EXPECT_TRUE(none.fileName.empty());

    RangeCommandLineInfo open = ParseCommandLine({ "-S1", "/tmp/a file", "second" });
    EXPECT_EQ(open.shellCommand, ShellCommand::FileOpen);
    EXPECT_EQ(open.fileName, "/tmp/a file"); // only "-" starts a switch here; later words are ignored

    // The double dash ends the switches, so a name may begin with a dash.
    RangeCommandLineInfo dashed = ParseCommandLine({ "--", "-S1" });
    EXPECT_EQ(dashed.fileName, "-S1");
    EXPECT_EQ(dashed.selStartArg, 0u);

    RangeCommandLineInfo print = ParseCommandLine({ "-pt", "f", "printer", "driver", "port" });
    EXPECT_EQ(print.shellCommand, ShellCommand::FilePrintTo);
    EXPECT_EQ(print.fileName, "f");
    EXPECT_EQ(print.printerName, "printer");
    EXPECT_EQ(print.portName, "port");
}

TEST(CommandLine, SlashSwitchesWhereTheyAreSwitches)
{
    RangeCommandLineInfo unix = ParseCommandLine({ "/data/f", "-S2" }, "-");
    EXPECT_EQ(unix.fileName, "/data/f");
    // The second argument lists the characters that begin a switch. With the slash among them
    // "/S2" sets the start; without it "/data/f" is a file name.
    RangeCommandLineInfo windows = ParseCommandLine({ "f", "/S2", "-E9" }, "/-");
    EXPECT_EQ(windows.fileName, "f");
    EXPECT_EQ(windows.selStartArg, 2u);
    EXPECT_EQ(windows.selEndArg, 9u);
}

TEST(CommandLine, HelpAndVersion)
{
    RangeCommandLineInfo info = ParseCommandLine({ "--help", "--version" });
    EXPECT_TRUE(info.showHelp);
    EXPECT_TRUE(info.showVersion);
    EXPECT_TRUE(info.fileName.empty());
    EXPECT_NE(CommandLineHelp("tavix").find("-Snumber"), std::string::npos);
}
} // namespace
} // namespace tavix
