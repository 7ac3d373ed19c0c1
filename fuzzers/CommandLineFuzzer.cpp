// The command line. Switch numbers are read as a 32-bit strtoul with base 0
// reads them (checked against a plain transcription of that reading, on an
// exactly sized copy so that AddressSanitizer sees any read past the end),
// and any list of words gives the selection switches S, E and L and the file
// name that the rules give, in order, whatever else the words hold, and
// the two files of --compare with its mode.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/app/CommandLine.h"
#include "support/FuzzCheck.h"

using namespace tavix;

namespace {
int DigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    return 99;
}

// strtoull(text, nullptr, 0) where unsigned long long has 64 bits.
std::uint64_t Strtoull64(const char* p)
{
    while (std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    int base = 10;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && DigitValue(p[2]) < 16) {
        base = 16;
        p += 2;
    } else if (p[0] == '0') {
        base = 8;
    }
    std::uint64_t value = 0;
    bool overflow = false;
    for (; DigitValue(*p) < base; ++p) {
        const auto digit = static_cast<std::uint64_t>(DigitValue(*p));
        if (value > (UINT64_MAX - digit) / static_cast<std::uint64_t>(base))
            overflow = true;
        else
            value = value * static_cast<std::uint64_t>(base) + digit;
    }
    if (overflow)
        return UINT64_MAX;
    return negative ? 0u - value : value;
}

bool IsWord(const std::string& w, const char* lowerName)
{
    if (w.size() != std::strlen(lowerName))
        return false;
    for (std::size_t i = 0; i < w.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(w[i])) != lowerName[i])
            return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t length)
{
    // Each word on its own: any bytes read as a switch number.
    std::unique_ptr<char[]> exact(new char[length + 1]);
    std::memcpy(exact.get(), input, length);
    exact[length] = 0;
    FUZZ_CHECK(ParseSwitchNumber(exact.get()) == Strtoull64(exact.get()));

    // The words of a command line: separated by zero bytes and line ends.
    std::vector<std::string> words(1);
    for (std::size_t i = 0; i < length; ++i) {
        const char c = static_cast<char>(input[i]);
        if (c == 0 || c == '\n')
            words.emplace_back();
        else
            words.back() += c;
    }

    const RangeCommandLineInfo info = ParseCommandLine(words, "-");
    std::uint64_t start = 0, end = 0;
    std::string file;
    bool ended = false;
    bool help = false;
    bool compare = false, aligned = false;
    std::vector<std::string> compared;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (!ended && w == "--dump-structure") {
            i += std::min<std::size_t>(2, words.size() - 1 - i); // its description and file
        } else if (!ended && w == "--compare") {
            compare = true;
            for (std::size_t k = 0; k < 2 && i + 1 < words.size(); ++k)
                compared.push_back(words[++i]); // the two files
        } else if (!ended && w == "--aligned") {
            aligned = true;
        } else if (!ended && w == "--") {
            ended = true;
        } else if (!ended && (w == "--help" || w == "--version")) {
            help = help || w == "--help";
        } else if (!ended && !w.empty() && w[0] == '-') {
            const std::string param = w.substr(1);
            const char letter
                = param.empty() ? 0 : static_cast<char>(std::tolower(static_cast<unsigned char>(param[0])));
            const std::uint64_t number = param.empty() ? 0 : Strtoull64(param.c_str() + 1);
            if (letter == 's') {
                start = number;
            } else if (letter == 'e') {
                end = number;
            } else if (letter == 'l') {
                end = start + number - 1u;
                if (end < start)
                    end = start;
            } else if (IsWord(param, "pt") || IsWord(param, "p")) {
                // Printing takes the words after the file as its printer.
            }
        } else if (file.empty()) {
            file = w;
        }
    }
    FUZZ_CHECK(info.selStartArg == start);
    FUZZ_CHECK(info.selEndArg == end);
    FUZZ_CHECK(info.fileName == file);
    FUZZ_CHECK(info.showHelp == help);
    FUZZ_CHECK(info.compare == compare && info.aligned == aligned && info.compareWords == compared);
    return 0;
}
