/*
 * Converts ticks of 100 ns to and from calendar parts and text. Days are counted from 0001-01-01
 * but std::chrono counts from 1970-01-01, so DaysBeforeUnixEpoch is applied wherever the two meet.
 * Both Parse functions drive a Scanner that carries on with clamped values after a mismatch, so
 * what they have built counts only once MatchedAll confirms the whole text.
 */
#include "engine/core/date_time.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fmt/format.h>

namespace korvath {
namespace {

constexpr std::int64_t DaysBeforeUnixEpoch = 719'162;
constexpr std::int64_t DaysInCalendar = 3'652'059;
constexpr int FractionDigits = 7;

// Clamps while the value is still a double, because llround gives no usable result outside the
// integer's range. Clamping would not remove a NaN, so that becomes 0 separately.
TimeSpan Scaled(double amount, std::int64_t ticksEach) {
    constexpr auto limit = static_cast<double>(DaysInCalendar * TimeSpan::TicksPerDay);
    const double ticks = amount * static_cast<double>(ticksEach);
    return {std::isnan(ticks) ? 0 : std::llround(std::clamp(ticks, -limit, limit))};
}

// The division drops the time of day. Ticks of 0 give chrono's day -719162, which is 0001-01-01.
std::chrono::year_month_day CalendarDay(DateTime moment) {
    return std::chrono::sys_days(
        std::chrono::days(moment.ticks / TimeSpan::TicksPerDay - DaysBeforeUnixEpoch));
}

/// Reads a text from left to right, remembering whether anything failed to match.
class Scanner {
public:
    explicit Scanner(std::string_view text) : _rest(text) {}

    bool MatchedAll() const { return !_failed && _rest.empty(); }

    // A miss does not count as a failure, so callers can probe for optional characters.
    bool Skip(char wanted) {
        const bool found = _rest.starts_with(wanted);
        _rest.remove_prefix(found ? 1 : 0);
        return found;
    }

    // Capping at high + 1 after each digit keeps a long run of digits from overflowing, yet still
    // fails the range check: with high 59, "999" goes 9, 60, 60. The result is clamped even on
    // failure, so callers can calculate with it before they ask MatchedAll.
    int Number(std::int64_t low, std::int64_t high) {
        std::int64_t value = 0;
        _failed = _failed || !AtDigit();
        while (AtDigit()) {
            value = std::min(value * 10 + TakeDigit(), high + 1);
        }
        _failed = _failed || value < low || value > high;
        return static_cast<int>(std::clamp(value, low, high));
    }

    int NumberAfter(char separator, int low, int high) {
        _failed = !Skip(separator) || _failed;
        return Number(low, high);
    }

    /// "hh:mm:ss[.fffffff]".
    TimeSpan Clock() {
        std::int64_t ticks = Number(0, 23) * TimeSpan::TicksPerHour;
        ticks += NumberAfter(':', 0, 59) * TimeSpan::TicksPerMinute;
        ticks += NumberAfter(':', 0, 59) * TimeSpan::TicksPerSecond;
        if (Skip('.')) {
            // ".25" adds 2 * 1,000,000 + 5 * 100,000 = 2,500,000 ticks. From the eighth digit on,
            // place is 0, so further digits are consumed but add nothing.
            for (std::int64_t place = TimeSpan::TicksPerSecond / 10; AtDigit(); place /= 10) {
                ticks += TakeDigit() * place;
            }
        }
        return {ticks};
    }

private:
    bool AtDigit() const { return !_rest.empty() && _rest[0] >= '0' && _rest[0] <= '9'; }

    int TakeDigit() {
        const int digit = _rest[0] - '0';
        _rest.remove_prefix(1);
        return digit;
    }

    std::string_view _rest;
    bool _failed = false;
};

} // namespace

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return Scaled(milliseconds, TicksPerSecond / 1000);
}
TimeSpan TimeSpan::FromSeconds(double seconds) {
    return Scaled(seconds, TicksPerSecond);
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
    return Scaled(minutes, TicksPerMinute);
}
TimeSpan TimeSpan::FromHours(double hours) {
    return Scaled(hours, TicksPerHour);
}
TimeSpan TimeSpan::FromDays(double days) {
    return Scaled(days, TicksPerDay);
}

std::optional<TimeSpan> TimeSpan::Parse(std::string_view text) {
    Scanner scanner(text);
    const bool negative = scanner.Skip('-');
    TimeSpan span;
    // A dot before the first colon ends a day count, as in "1.02:00:00"; in "02:00:00.5" it begins
    // the fraction. With no dot, find returns npos, which is never the smaller.
    if (text.find('.') < text.find(':')) {
        span.ticks = scanner.Number(0, DaysInCalendar) * TicksPerDay;
        scanner.Skip('.');
    }
    span = span + scanner.Clock();
    if (!scanner.MatchedAll()) {
        return std::nullopt;
    }
    return negative ? -span : span;
}

std::string TimeSpan::ToString() const {
    if (ticks < 0) {
        return "-" + (-*this).ToString();
    }
    std::string text = Days() > 0 ? fmt::format("{}.", Days()) : "";
    text += fmt::format("{:02}:{:02}:{:02}", Hours(), Minutes(), Seconds());
    if (const std::int64_t fraction = ticks % TicksPerSecond) {
        text += fmt::format(".{:0{}}", fraction, FractionDigits);
    }
    return text;
}

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
    const std::chrono::sys_days date = std::chrono::year(year) / month / day;
    return {(date.time_since_epoch().count() + DaysBeforeUnixEpoch) * TimeSpan::TicksPerDay +
            hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
            second * TimeSpan::TicksPerSecond};
}

DateTime DateTime::UnixEpoch() {
    return {DaysBeforeUnixEpoch * TimeSpan::TicksPerDay};
}

DateTime DateTime::Max() {
    return {DaysInCalendar * TimeSpan::TicksPerDay - 1};
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    Scanner scanner(text);
    const int year = scanner.Number(1, 9999);
    const int month = scanner.NumberAfter('-', 1, 12);
    const int day = scanner.NumberAfter('-', 1, 31);
    DateTime moment = FromParts(year, month, day);
    // Chrono carries surplus days into the next month: 2023-02-31 becomes March 3, so Day() gives
    // 3 instead of 31.
    const bool dayExists = moment.Day() == day;
    if (scanner.Skip('T') || scanner.Skip(' ')) {
        moment = moment + scanner.Clock();
        if (const bool ahead = scanner.Skip('+'); ahead || scanner.Skip('-')) {
            // Read in a statement of its own, because the operands of + have no fixed order of
            // evaluation.
            const int hours = scanner.Number(0, 14);
            const TimeSpan offset =
                TimeSpan::FromMinutes(hours * 60 + scanner.NumberAfter(':', 0, 59));
            // A clock ahead of UTC shows a later time, so 12:00+02:00 becomes 10:00. The clamp
            // matters when the offset crosses either end of the calendar.
            moment = std::clamp(ahead ? moment - offset : moment + offset, DateTime{}, Max());
        } else {
            scanner.Skip('Z');
        }
    }
    if (!dayExists || !scanner.MatchedAll()) {
        return std::nullopt;
    }
    return moment;
}

std::string DateTime::ToString() const {
    std::string clock = TimeOfDay().ToString();
    // Without a dot, the zeros belong to the seconds and must stay. A printed fraction is never
    // zero, so trimming stops before the dot: "00:00:00.5000000" becomes "00:00:00.5".
    if (clock.find('.') != std::string::npos) {
        clock.erase(clock.find_last_not_of('0') + 1);
    }
    return fmt::format("{:04}-{:02}-{:02}T{}", Year(), Month(), Day(), clock);
}

int DateTime::Year() const {
    return static_cast<int>(CalendarDay(*this).year());
}
int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(CalendarDay(*this).month()));
}
int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(CalendarDay(*this).day()));
}

} // namespace korvath
