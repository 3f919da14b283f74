/*
 * Converts between moments and calendar fields, and writes and reads moments as text. `Format`
 * sends single letters to `FormatStandard`, which either comes back with a full invariant pattern
 * or lets ICU lay out the culture's own; full patterns are walked run by run. `Parse` and
 * `ParseIso` drive a `Reader` over the text and finish in `FromCalendar`. The zone's offset comes
 * from `OffsetFromUtc`, and shifted times are then handled as if they were UTC.
 */
#include "engine/core/Dates.h"

#include <algorithm>
#include <ctime>
#include <memory>

#include <fmt/format.h>
#include <unicode/smpdtfmt.h>

#include "engine/core/Exceptions.h"

namespace Praxim::Dates {
namespace {

using namespace std::chrono;

// Seconds east of UTC at that moment, summer time included; 0 for UTC or when the system cannot
// convert the time. Rounding down matters before 1970, where truncation would move a fraction into
// the next second.
seconds OffsetFromUtc(DateTime time, TimeZone zone) {
    const std::time_t whole = floor<seconds>(time).time_since_epoch().count();
    std::tm local{};
    return seconds(zone == TimeZone::Local && localtime_r(&whole, &local) ? local.tm_gmtoff : 0);
}

icu::Locale LocaleOf(const Culture& culture) {
    // The root locale would not do here, as its month names are placeholders such as "M01".
    return culture.IsInvariant() ? icu::Locale::getUS() : icu::Locale(culture.Name().c_str());
}

std::string Print(std::unique_ptr<icu::DateFormat> format, DateTime time, TimeZone zone) {
    // The time below is already shifted to the zone, so the formatter stays on GMT; otherwise it
    // would add an offset of its own.
    Require(format).setTimeZone(*icu::TimeZone::getGMT());
    const duration<double, std::milli> shown = (time + OffsetFromUtc(time, zone)).time_since_epoch();
    icu::UnicodeString text;
    std::string bytes;
    return format->format(shown.count(), text).toUTF8String(bytes);
}

struct StandardFormat {
    char letter;
    std::string_view invariant;
    /// The fields that a culture arranges in its own way; null where all cultures write the same.
    const char* fields;
};

// Each invariant pattern is longer than one letter; a single letter would send `Format` back to
// `FormatStandard` without end.
constexpr StandardFormat StandardFormats[] = {
    {'d', "MM/dd/yyyy", "yMd"},
    {'D', "dddd, dd MMMM yyyy", "yMMMMEEEEd"},
    {'t', "HH:mm", "jm"},
    {'T', "HH:mm:ss", "jms"},
    {'g', "MM/dd/yyyy HH:mm", "yMdjm"},
    {'G', "MM/dd/yyyy HH:mm:ss", "yMdjms"},
    {'s', "yyyy-MM-ddTHH:mm:ss", nullptr},
    {'O', "yyyy-MM-ddTHH:mm:ss.fffffffK", nullptr},
    {'o', "yyyy-MM-ddTHH:mm:ss.fffffffK", nullptr},
};

std::string FormatStandard(DateTime time, char letter, const Culture& culture, TimeZone zone) {
    const auto* standard = std::ranges::find(StandardFormats, letter, &StandardFormat::letter);
    if (standard == std::end(StandardFormats)) throw FormatException(fmt::format("'{}' is no date format", letter));
    if (culture.IsInvariant() || !standard->fields) return Format(time, standard->invariant, culture, zone);
    UErrorCode status = U_ZERO_ERROR;
    return Print(std::unique_ptr<icu::DateFormat>(
                     icu::DateFormat::createInstanceForSkeleton(standard->fields, LocaleOf(culture), status)),
                 time, zone);
}

/// Takes the run of equal characters that the pattern starts with, and gives its length.
size_t TakeRun(std::string_view& pattern) {
    // The pattern must not be empty. "yyyy-MM" gives 4 and leaves "-MM".
    const size_t length = std::min(pattern.find_first_not_of(pattern.front()), pattern.size());
    pattern.remove_prefix(length);
    return length;
}

int* NumberField(CalendarTime& time, char letter) {
    switch (letter) {
        case 'y': return &time.Year;
        case 'M': return &time.Month;
        case 'd': return &time.Day;
        case 'H': return &time.Hour;
        case 'm': return &time.Minute;
        case 's': return &time.Second;
        default: return nullptr;
    }
}

// Eats the text from the front. Digits taken by a failed read are not put back, so the caller has
// to give up then. The text must outlive the reader.
class Reader {
public:
    explicit Reader(std::string_view text) : rest(text) {}

    bool AtEnd() const { return rest.empty(); }

    bool Take(char character) {
        if (!rest.starts_with(character)) return false;
        rest.remove_prefix(1);
        return true;
    }

    bool Number(int& number, size_t fewestDigits, size_t mostDigits) {
        const std::string_view digits = TakeDigits(mostDigits);
        number = 0;
        for (const char digit : digits) number = number * 10 + (digit - '0');
        return digits.size() >= fewestDigits;
    }

    bool Fraction(int& microseconds, size_t fewestDigits, size_t mostDigits) {
        std::string digits(TakeDigits(mostDigits));
        if (digits.size() < fewestDigits) return false;
        // Pads or cuts to microseconds: "5" becomes 500000, and "1234567" becomes 123456.
        digits.resize(6, '0');
        return Reader(digits).Number(microseconds, 6, 6);
    }

    /// Reads as `Parse` does, and leaves what follows the pattern.
    bool Fields(CalendarTime& time, std::string_view pattern) {
        while (!pattern.empty()) {
            const char letter = pattern.front();
            size_t count = TakeRun(pattern);
            if (int* field = NumberField(time, letter)) {
                // The upper limit keeps neighbours apart: for "HHmm", "0930" gives 9 and 30.
                if (!Number(*field, count, letter == 'y' ? 4 : 2)) return false;
            } else if (letter == 'f') {
                if (!Fraction(time.Microsecond, count, count)) return false;
            } else {
                while (count-- > 0) {
                    if (!Take(letter)) return false;
                }
            }
        }
        return true;
    }

private:
    std::string_view TakeDigits(size_t most) {
        const std::string_view digits = rest.substr(0, std::min(rest.find_first_not_of("0123456789"), most));
        rest.remove_prefix(digits.size());
        return digits;
    }

    std::string_view rest;
};

}  // namespace

CalendarTime ToCalendar(DateTime time, TimeZone zone) {
    time += OffsetFromUtc(time, zone);
    // Rounding down keeps the time of day from going negative before 1970: one microsecond before
    // the epoch is 23:59:59.999999 on 31 December 1969 in UTC.
    const year_month_day date(floor<days>(time));
    const hh_mm_ss clock(time - floor<days>(time));
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            static_cast<int>(clock.hours().count()),
            static_cast<int>(clock.minutes().count()),
            static_cast<int>(clock.seconds().count()),
            static_cast<int>(clock.subseconds().count())};
}

std::optional<DateTime> FromCalendar(const CalendarTime& time, TimeZone zone) {
    const auto within = [](int value, int low, int high) { return value >= low && value <= high; };
    const year_month_day date{year(time.Year), month(time.Month), day(time.Day)};
    // The ranges are tested on the plain numbers because `month` and `day` may keep only a byte,
    // where a large number could turn into a valid one; `ok` refuses dates such as 30 February.
    if (!within(time.Year, 1, 9999) || !within(time.Month, 1, 12) || !within(time.Day, 1, 31) || !date.ok() ||
        !within(time.Hour, 0, 23) || !within(time.Minute, 0, 59) || !within(time.Second, 0, 59)) {
        return std::nullopt;
    }
    // The wall clock, taken as if it were UTC. Where clocks go from +1 to +2 at 01:00 UTC, a shown
    // 01:30 first gives +2 and so 23:30 the day before; the offset there is +1, which makes the
    // moment 00:30 UTC.
    const DateTime shown = sys_days(date) + hours(time.Hour) + minutes(time.Minute) + seconds(time.Second) +
                           microseconds(time.Microsecond);
    // The offset depends on the moment that is being looked for; near a change of the clocks the first guess is wrong.
    return shown - OffsetFromUtc(shown - OffsetFromUtc(shown, zone), zone);
}

std::string Format(DateTime time, std::string_view format, const Culture& culture, TimeZone zone) {
    if (format.size() <= 1) return FormatStandard(time, format.empty() ? 'G' : format.front(), culture, zone);

    CalendarTime calendar = ToCalendar(time, zone);
    std::string text;
    while (!format.empty()) {
        const char letter = format.front();
        if (letter == '\'' || letter == '"') {
            const size_t end = format.find(letter, 1);
            if (end == std::string_view::npos) throw FormatException("A quotation in a date format is not closed");
            text += format.substr(1, end - 1);
            format.remove_prefix(end + 1);
            continue;
        }
        const size_t count = TakeRun(format);
        if ((letter == 'M' || letter == 'd') && count > 2) {
            UErrorCode status = U_ZERO_ERROR;
            // In ICU patterns "d" is the day of the month, so weekday names need "E"; five letters
            // would mean the one-letter form, hence the limit of 4.
            const std::string name(std::min<size_t>(count, 4), letter == 'M' ? 'M' : 'E');
            text += Print(std::make_unique<icu::SimpleDateFormat>(name.c_str(), LocaleOf(culture), status), time, zone);
        } else if (const int* field = NumberField(calendar, letter)) {
            text += fmt::format("{:0{}}", letter == 'y' && count <= 2 ? *field % 100 : *field, count);
        } else if (letter == 'h') {
            // Maps 0 and 12 to 12, and 13 to 1.
            text += fmt::format("{:0{}}", (calendar.Hour + 11) % 12 + 1, count);
        } else if (letter == 't') {
            text += std::string_view(calendar.Hour < 12 ? "AM" : "PM").substr(0, count);
        } else if (letter == 'f') {
            // The time holds six digits, and the added zero makes the seventh for "fffffff".
            // Shorter runs cut without rounding: 1999 microseconds are "001" for "fff".
            text += fmt::format("{:06}0", calendar.Microsecond).substr(0, count);
        } else if (letter == 'K' && zone == TimeZone::Utc) {
            text += 'Z';
        } else if (letter == 'K' || letter == 'z') {
            const auto offset = duration_cast<minutes>(OffsetFromUtc(time, zone)).count();
            // The sign is written apart, since -30 / 60 is 0 and would lose it; -210 minutes
            // become "-03:30".
            text += fmt::format("{}{:02}:{:02}", offset < 0 ? '-' : '+', std::abs(offset) / 60, std::abs(offset) % 60);
        } else {
            text.append(count, letter);
        }
    }
    return text;
}

std::optional<DateTime> Parse(std::string_view text, std::string_view pattern, TimeZone zone) {
    Reader reader(text);
    CalendarTime time;
    // Fields that the pattern lacks keep their defaults, so "HH:mm" gives a time on 1 January of
    // year 1.
    return reader.Fields(time, pattern) && reader.AtEnd() ? FromCalendar(time, zone) : std::nullopt;
}

std::optional<DateTime> ParseIso(std::string_view text, TimeZone zone) {
    Reader reader(text);
    CalendarTime time;
    if (!reader.Fields(time, "yyyy-MM-dd")) return std::nullopt;
    if (reader.Take('T') || reader.Take(' ')) {
        if (!reader.Fields(time, "HH:mm") || (reader.Take(':') && !reader.Fields(time, "ss"))) return std::nullopt;
        if (reader.Take('.') && !reader.Fraction(time.Microsecond, 1, text.size())) return std::nullopt;
    }

    CalendarTime offset;
    const int sign = reader.Take('+') ? 1 : reader.Take('-') ? -1 : 0;
    if (sign != 0) {
        if (!reader.Fields(offset, "HH")) return std::nullopt;
        // Takes "+02", "+0200" and "+02:00".
        if ((reader.Take(':') || !reader.AtEnd()) && !reader.Fields(offset, "mm")) return std::nullopt;
    }
    // With an offset the fields are first read as UTC and shifted at the end, so "12:00+02:00"
    // becomes 10:00 UTC. A "Z" after an offset stays unread and fails the `AtEnd` test.
    if (sign != 0 || reader.Take('Z')) zone = TimeZone::Utc;

    const auto moment = FromCalendar(time, zone);
    if (!moment || !reader.AtEnd()) return std::nullopt;
    return *moment - sign * (hours(offset.Hour) + minutes(offset.Minute));
}

}  // namespace Praxim::Dates
