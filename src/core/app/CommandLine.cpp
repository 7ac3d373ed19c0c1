/*
 * Turns the words after the program name into a RangeCommandLineInfo in one pass from left to
 * right. ParseCommandLine handles the double-dash words itself and gives the others to ParseParam,
 * which sorts them into selection numbers, print switches and file words. Each word acts on the
 * state left by those before it, so order matters: a length counts from the start given so far,
 * and printer words are kept only after the switch that asks for them.
 */
#include "core/app/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace tavix {
namespace {
bool EqualsNoCase(const std::string& a, const char* b)
{
    if (a.size() != std::strlen(b))
        return false;
    // The casts matter: tolower is undefined for a negative char, which bytes above 127 can be.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
} // namespace

std::uint64_t ParseSwitchNumber(const char* text)
{
    constexpr unsigned long long kMax = std::numeric_limits<std::uint64_t>::max();
    // strtoull sets errno on overflow but does not clear it on success, so a stale ERANGE would
    // turn a good number into the largest one.
    errno = 0;
    char* end = nullptr;
    // strtoull negates the magnitude after a minus sign, as an unsigned reader does.
    const unsigned long long value = std::strtoull(text, &end, 0);
    if (errno == ERANGE)
        return kMax;
    return value;
}

// Caps before the cast, since 2^64 - 1 cast directly would become -1, an offset below every
// document instead of beyond it.
std::int64_t SwitchOffset(std::uint64_t number)
{
    return static_cast<std::int64_t>(std::min<std::uint64_t>(number, INT64_MAX));
}

void RangeCommandLineInfo::ParseParam(const std::string& param, bool isSwitch)
{
    if (!isSwitch) {
        ParseFileWord(param);
        return;
    }
    // A lone switch character leaves nothing to read and is dropped.
    if (param.empty())
        return;
    const char* number = param.c_str() + 1;
    switch (std::toupper(static_cast<unsigned char>(param[0]))) {
    case 'S': selStartArg = ParseSwitchNumber(number); break;
    case 'E': selEndArg = ParseSwitchNumber(number); break;
    // The end is inclusive, hence the minus one: -S16 -L4 gives 16 + 4 - 1 = 19. With -S16 -L0 the
    // sum is 15, below the start, so the end becomes 16. A later -S does not move an end already
    // computed.
    case 'L': {
        // Unsigned 64-bit arithmetic with the start as it is now.
        const std::uint64_t end = selStartArg + ParseSwitchNumber(number) - 1u;
        selEndArg = end < selStartArg ? selStartArg : end;
        break;
    }
    // The whole word is passed on, letter included, because "p" and "pt" are told apart by their
    // full text.
    default: ParseFrameworkSwitch(param); break;
    }
}

void RangeCommandLineInfo::ParseFrameworkSwitch(const std::string& param)
{
    // Only the exact words count, in either case: "-PT" matches, while "-print" changes nothing.
    if (EqualsNoCase(param, "pt"))
        shellCommand = ShellCommand::FilePrintTo;
    else if (EqualsNoCase(param, "p"))
        shellCommand = ShellCommand::FilePrint;
    // The shell-integration switches (dde, Embedding, Automation, Unregister)
    // have no meaning here; every other letter is ignored.
}

// Fills the first empty slot: file, then printer, driver and port. The last three open only once
// -pt has been read, so a second word before it is dropped, as is any extra word without it.
void RangeCommandLineInfo::ParseFileWord(const std::string& param)
{
    if (fileName.empty())
        fileName = param;
    else if (shellCommand == ShellCommand::FilePrintTo && printerName.empty())
        printerName = param;
    else if (shellCommand == ShellCommand::FilePrintTo && driverName.empty())
        driverName = param;
    else if (shellCommand == ShellCommand::FilePrintTo && portName.empty())
        portName = param;
}

RangeCommandLineInfo ParseCommandLine(const std::vector<std::string>& words, const char* switchChars)
{
    RangeCommandLineInfo info;
    bool switchesEnded = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // The double-dash words are tested first, since they also begin with a switch character
        // and would otherwise reach ParseParam. The later test for an empty word is needed because
        // strchr finds the terminating zero in every string.
        if (!switchesEnded && word == "--dump-structure") {
            info.dumpStructure = true;
            // Takes up to two words whatever they look like, even ones starting with "-", and
            // moves the outer index past them. If the line ends early, fewer are stored, which
            // lets the caller see that the switch was incomplete.
            for (std::size_t k = 0; k < 2 && i + 1 < words.size(); ++k)
                info.dumpWords.push_back(words[++i]);
        } else if (!switchesEnded && word == "--compare") {
            info.compare = true;
            for (std::size_t k = 0; k < 2 && i + 1 < words.size(); ++k)
                info.compareWords.push_back(words[++i]);
        } else if (!switchesEnded && word == "--aligned")
            info.aligned = true;
        else if (!switchesEnded && word == "--")
            switchesEnded = true;
        else if (!switchesEnded && word == "--help")
            info.showHelp = true;
        else if (!switchesEnded && word == "--version")
            info.showVersion = true;
        else if (!switchesEnded && !word.empty() && std::strchr(switchChars, word[0]))
            info.ParseParam(word.substr(1), true);
        else
            info.ParseParam(word, false);
    }
    // Decided after all words, so a print command stands whether its switch came before or after
    // the file name.
    if (info.shellCommand == ShellCommand::FileNew && !info.fileName.empty())
        info.shellCommand = ShellCommand::FileOpen;
    return info;
}

std::string CommandLineHelp(const std::string& programName)
{
    return "Usage: " + programName
        + " [FILE] [-Snumber] [-Enumber] [-Lnumber]\n"
          "Opens FILE in the Kelvor Software Hex Editor.\n"
          "\n"
          "  -Snumber   first offset of a selection made at start-up\n"
          "  -Enumber   last offset of that selection (inclusive)\n"
          "  -Lnumber   length of the selection, counted from the -S given before it\n"
          "  -p         print FILE and end\n"
          "  --dump-structure FORMAT.ksy FILE\n"
          "             print the structure FORMAT.ksy describes in FILE as JSON and end;\n"
          "             absolute imports are looked for in the folders of KSY_IMPORT_PATH\n"
          "  --compare A B [--aligned]\n"
          "             print the ranges where files A and B differ, in hexadecimal, and end:\n"
          "             OFFSET LENGTH byte for byte, or OFFSET_A LENGTH_A OFFSET_B LENGTH_B\n"
          "             with --aligned, which lines up inserted and removed blocks;\n"
          "             exits 0 when they are identical, 1 when they differ, 2 on trouble\n"
          "  --         every later word is a file name\n"
          "  --help     show this text and end\n"
          "  --version  show the version and end\n"
          "\n"
          "Numbers are decimal, octal with a leading 0, or hexadecimal with 0x.\n"
          "The selection is made when its start is below its end.\n";
}

std::string VersionText()
{
    // The version macro must be a string literal, as it is joined to its neighbours at compile
    // time.
    return "tavix " TAVIX_VERSION " (Kelvor Software Hex Editor)\n";
}
} // namespace tavix
