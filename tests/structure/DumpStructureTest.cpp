/*
 * Runs the dump command on real files and checks its return code, its output and its error text.
 * The fixture makes a temporary folder for each test, Write fills it with descriptions and data,
 * and the folder is removed afterwards. The last test covers the command line that leads to the
 * dump and needs no files.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/app/CommandLine.h"
#include "core/structure/DumpStructure.h"

namespace tavix {
namespace {
// Files of descriptions and data in a temporary folder.
class DumpStructure : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs that run at the same time out of each other's
        // folders.
        dir_ = std::filesystem::temp_directory_path() / ("tavix-dump-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "lib" / "common");
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string Write(const std::string& name, const std::string& text)
    {
        const std::filesystem::path p = dir_ / name;
        std::filesystem::create_directories(p.parent_path());
        // Binary mode writes the bytes unchanged. The stream is a temporary, so the file is closed
        // and complete before its path is returned.
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }

    std::filesystem::path dir_;
};

TEST_F(DumpStructure, PrintsTheTreeWithImportsFromAllThreePlaces)
{
    // This one must win over the user's file of the same name: it reads a big-endian u2 as v,
    // while the other would print a field called wrong.
    Write("lib/common/word.ksy", "meta: {id: word, endian: be}\nseq:\n  - {id: v, type: u2}\n");
    Write("pair.ksy", "meta: {id: pair}\nseq:\n  - {id: a, type: u1}\n");
    // The user's folder comes after KSY_IMPORT_PATH.
    Write("data/tavix/descriptions/common/word.ksy", "meta: {id: word}\nseq:\n  - {id: wrong, type: u1}\n");
    // Exists only in the user's folder, so it shows that this folder is searched as well.
    Write("data/tavix/descriptions/mine/last.ksy", "meta: {id: last}\nseq:\n  - {id: z, type: u1}\n");
    const std::string ksy = Write("top.ksy",
        "meta:\n  id: top\n  imports: [pair, /common/word, /mine/last]\nseq:\n  - {id: p, type: pair}\n"
        "  - {id: w, type: word}\n  - {id: l, type: last}\n");
    const std::string data = Write("data.bin", std::string("\x07\x01\x02\x03", 4));
    const std::string folder = (dir_ / "data").string();
    ASSERT_EQ(setenv("XDG_DATA_HOME", folder.c_str(), 1), 0);
    std::string out, err;
    // Inside the fixture a bare DumpStructure names the class, so the function needs its
    // namespace. The import path is a list split at colons, and a folder in it that does not exist
    // is passed over.
    EXPECT_EQ(tavix::DumpStructure(ksy, data, "/nonexistent:" + (dir_ / "lib").string(), out, err), 0);
    // The variable belongs to the whole process and would otherwise stay set for the tests that
    // follow.
    unsetenv("XDG_DATA_HOME");
    // The data is 07 01 02 03: a takes 7, v takes 01 02 as 0x0102 = 258, and z takes 3.
    EXPECT_EQ(out, "{\"p\":{\"a\":7},\"w\":{\"v\":258},\"l\":{\"z\":3}}\n");
    EXPECT_EQ(err, "");
}

TEST_F(DumpStructure, FailsWithTheMessageAndThePartialTree)
{
    const std::string ksy
        = Write("t.ksy", "meta: {id: t}\nseq:\n  - {id: a, type: u1}\n  - {id: b, type: u1}\n");
    const std::string data = Write("short.bin", "x");
    std::string out, err;
    EXPECT_EQ(tavix::DumpStructure(ksy, data, "", out, err), 1);
    // The single byte 'x' is 120 and fills a; b then finds no data at offset 1, but what was read
    // is still printed.
    EXPECT_EQ(out, "{\"a\":120}\n");
    EXPECT_EQ(err, data + ": b: at offset 1: requested 1 bytes, but only 0 bytes available\n");

    // Emptied so that the next check sees only what the failed load prints.
    out.clear();
    EXPECT_EQ(tavix::DumpStructure(Write("bad.ksy", "meta: [\n"), data, "", out, err), 1);
    EXPECT_EQ(out, "");
    EXPECT_NE(err.find("bad.ksy:"), std::string::npos);
    EXPECT_EQ(tavix::DumpStructure(ksy, (dir_ / "missing.bin").string(), "", out, err), 1);
    EXPECT_NE(err.find("missing.bin: No such file or directory"), std::string::npos);
}

TEST(DumpStructureCommandLine, TakesTheTwoWordsAfterTheSwitch)
{
    // The second word begins with a dash and is still taken as a file name, not as a switch.
    const RangeCommandLineInfo info = ParseCommandLine({ "--dump-structure", "f.ksy", "-data.bin" });
    EXPECT_TRUE(info.dumpStructure);
    EXPECT_EQ(info.dumpWords, (std::vector<std::string>{ "f.ksy", "-data.bin" }));
    EXPECT_EQ(info.fileName, "");
    // A missing word is no error at this point: the list is just shorter.
    EXPECT_EQ(ParseCommandLine({ "--dump-structure", "f.ksy" }).dumpWords.size(), 1u);
    EXPECT_NE(CommandLineHelp("tavix").find("--dump-structure FORMAT.ksy FILE"), std::string::npos);
}
} // namespace
} // namespace tavix
