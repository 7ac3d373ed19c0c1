#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavix {
// Unix times (seconds since 1970-01-01 00:00:00 UTC) as calendar dates in
// the proleptic Gregorian calendar, for the years 1 to 9999.

constexpr std::int64_t kUnixTimeFirst = -62135596800; // 0001-01-01 00:00:00
constexpr std::int64_t kUnixTimeLast = 253402300799; // 9999-12-31 23:59:59

// "YYYY-MM-DD HH:MM:SS UTC", or nothing outside the years 1 to 9999.
std::optional<std::string> UnixTimeText(std::int64_t seconds);

// The time of "YYYY-MM-DD", "YYYY-MM-DD HH:MM" or "YYYY-MM-DD HH:MM:SS",
// each optionally followed by " UTC", with blanks around; nothing for any
// other text or a day the calendar does not have.
std::optional<std::int64_t> ParseUnixTime(std::string_view text);
} // namespace tavix
