/*
 * Converts between seconds since 1970 and calendar text by integer arithmetic alone, without the C
 * library's time functions or time zones. Both directions go through a day count: formatting
 * splits the seconds into a day and a time of day and turns the day into a date, while parsing
 * checks the fields and then does the reverse. The date helpers validate nothing, so their callers
 * check ranges first.
 */
#include "core/commands/UnixTime.h"

#include <cstdio>

namespace tavix {
namespace {
constexpr std::int64_t kSecondsPerDay = 86400;

// Days since 1970-01-01 of a date, and back (the era arithmetic of the
// Gregorian calendar's 400-year cycle of 146097 days).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to round down.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // With March as month 0, (153 * month + 2) / 5 is the number of days before the month: 0 for
    // March, 31 for April, 61 for May.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the day count from 0000-03-01 to 1970-01-01. For that date era is 4, yoe 369 and
    // doy 306, so doe is 135080 and 584388 + 135080 - 719468 gives 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    std::int64_t year;
    unsigned month;
    unsigned day;
};

Civil CivilFromDays(std::int64_t z)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days passed so far, so that dividing by 365 gives the year: for doe
    // 135080, (135080 - 92 + 3 - 0) / 365 is 369.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return { static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2), m, d };
}

bool IsLeap(std::int64_t y)
{
    return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
}

unsigned DaysInMonth(std::int64_t y, unsigned m)
{
    static constexpr unsigned kDays[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Reads exactly `digits` decimal digits at `at`.
bool Digits(std::string_view text, std::size_t& at, int digits, unsigned& value)
{
    value = 0;
    for (int i = 0; i < digits; ++i, ++at) {
        if (at >= text.size() || text[at] < '0' || text[at] > '9')
            return false;
        value = value * 10 + static_cast<unsigned>(text[at] - '0');
    }
    return true;
}

bool Expect(std::string_view text, std::size_t& at, char c)
{
    // Moves on only after a match, so a failed call leaves the position as it was.
    if (at >= text.size() || text[at] != c)
        return false;
    ++at;
    return true;
}
} // namespace

std::optional<std::string> UnixTimeText(std::int64_t seconds)
{
    if (seconds < kUnixTimeFirst || seconds > kUnixTimeLast)
        return std::nullopt;
    std::int64_t days = seconds / kSecondsPerDay;
    std::int64_t rest = seconds % kSecondsPerDay;
    // The remainder of a time before 1970 is negative and is moved into the previous day: -1
    // becomes day -1 with 86399 left, 1969-12-31 23:59:59.
    if (rest < 0) {
        rest += kSecondsPerDay;
        --days;
    }
    const Civil c = CivilFromDays(days);
    char text[40];
    std::snprintf(text, sizeof text, "%04lld-%02u-%02u %02d:%02d:%02d UTC", static_cast<long long>(c.year),
        c.month, c.day, static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60),
        static_cast<int>(rest % 60));
    return std::string(text);
}

std::optional<std::int64_t> ParseUnixTime(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return std::nullopt;
    text = text.substr(first, text.find_last_not_of(' ') + 1 - first);
    // The search starts at the blank before "UTC" and skips further ones. The text was trimmed, so
    // something other than a blank precedes them.
    if (text.size() >= 4 && text.substr(text.size() - 4) == " UTC")
        text = text.substr(0, text.find_last_not_of(' ', text.size() - 4) + 1);

    std::size_t at = 0;
    // Parts left out stay 0: a date alone means midnight.
    unsigned year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!Digits(text, at, 4, year) || !Expect(text, at, '-') || !Digits(text, at, 2, month)
        || !Expect(text, at, '-') || !Digits(text, at, 2, day))
        return std::nullopt;
    if (at < text.size()) {
        if (!Expect(text, at, ' ') || !Digits(text, at, 2, hour) || !Expect(text, at, ':')
            || !Digits(text, at, 2, minute))
            return std::nullopt;
        if (at < text.size() && (!Expect(text, at, ':') || !Digits(text, at, 2, second)))
            return std::nullopt;
        if (at != text.size())
            return std::nullopt;
    }
    // The month is tested before DaysInMonth uses it as an index. A second of 60 is refused.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23
        || minute > 59 || second > 59)
        return std::nullopt;
    return DaysFromCivil(year, month, day) * kSecondsPerDay + hour * 3600 + minute * 60 + second;
}
} // namespace tavix
