#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Culture.h"

namespace Praxim {

/// A moment, whatever the time zone. Unlike the system clock's own type it reaches from year 1 to year 9999.
using DateTime = std::chrono::sys_time<std::chrono::microseconds>;

enum class TimeZone { Local, Utc };

/// A moment as a calendar and a clock show it.
struct CalendarTime {
    int Year = 1, Month = 1, Day = 1, Hour = 0, Minute = 0, Second = 0, Microsecond = 0;
};

namespace Dates {

CalendarTime ToCalendar(DateTime time, TimeZone zone = TimeZone::Local);

/// Nothing when there is no such date or time of day.
std::optional<DateTime> FromCalendar(const CalendarTime& time, TimeZone zone = TimeZone::Local);

/// The format is a pattern such as "dd/MM/yyyy HH:mm:ss.fff" (also yy, M, MMM, MMMM, d, ddd, dddd, h, tt, zzz, K and
/// quoted text), or one letter: the culture's short or long date (d, D), time (t, T) or both (g, G, the default), or
/// ISO 8601 to the second (s) or in full (O). Throws `FormatException` on any other single letter.
std::string Format(DateTime time, std::string_view format = {}, const Culture& culture = Culture::Current(),
                   TimeZone zone = TimeZone::Local);

/// Reads exactly what `Format` writes for a pattern of numbers: yyyy, M, d, H, m, s and f.
std::optional<DateTime> Parse(std::string_view text, std::string_view pattern, TimeZone zone = TimeZone::Local);

/// Reads ISO 8601: a date, then optionally a time, its fraction, and "Z" or an offset, without which `zone` holds.
std::optional<DateTime> ParseIso(std::string_view text, TimeZone zone = TimeZone::Local);

}  // namespace Dates
}  // namespace Praxim
