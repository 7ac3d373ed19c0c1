#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavix {
// What the command line asks the application to do at start-up.
enum class ShellCommand {
    FileNew, // no file named: the default before the words are read
    FileOpen, // open `fileName`
    FilePrint, // -p: print `fileName` and end
    FilePrintTo, // -pt: print `fileName` on `printerName` and end
    FileNothing, // open nothing
};

// The parsed command line: the file, the start-up selection and the
// information switches.
struct RangeCommandLineInfo {
    ShellCommand shellCommand = ShellCommand::FileNew;
    std::string fileName;
    std::string printerName;
    std::string driverName;
    std::string portName;
    std::uint64_t selStartArg = 0; // first offset of the start-up selection
    std::uint64_t selEndArg = 0; // last offset of the start-up selection, inclusive
    bool showHelp = false;
    bool showVersion = false;
    // --dump-structure FORMAT.ksy FILE: print FILE's structure and end;
    // `dumpWords` holds the words after the switch (two when well formed).
    bool dumpStructure = false;
    std::vector<std::string> dumpWords;
    // --compare A B [--aligned]: print the ranges where A and B differ and
    // end; `compareWords` holds the words after the switch (two when well
    // formed).
    bool compare = false;
    bool aligned = false;
    std::vector<std::string> compareWords;

    // One word of the command line. `isSwitch`: the word started with a
    // switch character, which `param` no longer holds.
    void ParseParam(const std::string& param, bool isSwitch);

private:
    void ParseFrameworkSwitch(const std::string& param);
    void ParseFileWord(const std::string& param);
};

// The characters that start a switch: "/" and "-" on Windows, only "-"
// elsewhere so that absolute paths are file names.
#ifdef _WIN32
constexpr const char* kSwitchChars = "/-";
#else
constexpr const char* kSwitchChars = "-";
#endif

// Parses the words after the program name. "--help" and "--version" set
// their flags; "--dump-structure" and "--compare" take the two words after
// them, "--aligned" sets its flag; "--" makes
// every later word a file name.
RangeCommandLineInfo ParseCommandLine(
    const std::vector<std::string>& words, const char* switchChars = kSwitchChars);

// A number as a 64-bit strtoull with base 0 reads it: "0x" hexadecimal, a
// leading "0" octal, else decimal; reading stops at the first character that
// does not fit; no digits give 0; a value beyond 64 bits gives the largest
// 64-bit number; a minus sign negates modulo 2^64.
std::uint64_t ParseSwitchNumber(const char* text);

// A switch's number as an offset: numbers beyond the largest offset stay
// beyond every document.
std::int64_t SwitchOffset(std::uint64_t number);

// The texts of --help and --version.
std::string CommandLineHelp(const std::string& programName);
std::string VersionText();
} // namespace tavix
