/*
 * Converts between calendar date-times, the day-count doubles of the settings file, and their text
 * form. Parsing trims blanks, reads the date and an optional time, validates them, then encodes.
 * Formatting decodes, rounding to the second, and prints the long form. Calendar math counts days
 * from 1970-01-01, shifted by kUnixToDelphiDays to the 1899-12-30 epoch.
 */
#include "core/ini_datetime.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace core {
namespace {

// Days from 1970-01-01 in the proleptic Gregorian calendar (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Moves January and February into the previous year so each year starts in March and the leap
    // day comes last. For example, 2016-02-29 becomes doy 365 of the March-based year 2015.
    y -= m <= 2;
    // Floors the division for negative years, since C++ integer division truncates toward zero.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2));
}

constexpr std::int64_t kUnixToDelphiDays = 25569;  // 1899-12-30 .. 1970-01-01
constexpr std::int64_t kSecondsPerDay = 86400;

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

// Reads 1..maxDigits decimal digits at `pos`.
bool ReadNumber(std::u16string_view s, std::size_t& pos, int maxDigits, int& out) {
    int digits = 0;
    out = 0;
    // Stops at maxDigits. So "20160/05/01" reads year 2016 and leaves the 0 for the separator
    // check, which then fails.
    while (pos < s.size() && digits < maxDigits && s[pos] >= u'0' && s[pos] <= u'9') {
        out = out * 10 + (s[pos] - u'0');
        ++pos, ++digits;
    }
    return digits > 0;
}

bool Expect(std::u16string_view s, std::size_t& pos, char16_t c) {
    if (pos >= s.size() || s[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

bool IsValidCivilDateTime(const CivilDateTime& t) {
    // The month bounds are tested before DaysInMonth runs, because DaysInMonth indexes its table
    // by month.
    return t.year >= 1 && t.year <= 9999 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
           t.day <= DaysInMonth(t.year, t.month) && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 &&
           t.minute <= 59 && t.second >= 0 && t.second <= 59;
}

double EncodeDateTime(const CivilDateTime& t) {
    const double date = static_cast<double>(DaysFromCivil(t.year, t.month, t.day) + kUnixToDelphiDays);
    const double time = static_cast<double>(t.hour * 3600 + t.minute * 60 + t.second) / kSecondsPerDay;
    // Before the epoch the date is negative but the time still counts forward, so it is
    // subtracted. For example, 1899-12-29 06:00 gives -1 - 0.25 = -1.25.
    return date < 0 ? date - time : date + time;
}

std::optional<CivilDateTime> DecodeDateTime(double value) {
    constexpr double kFirst = -693594.0;  // 0001-01-01
    constexpr double kLast = 2958466.0;   // 10000-01-01
    // The bound is kFirst - 1 because truncation moves negatives toward zero. For example,
    // -693594.5 still lands on 0001-01-01, at 12:00.
    if (!std::isfinite(value) || value <= kFirst - 1 || value >= kLast) return std::nullopt;
    double datePart = std::trunc(value);
    std::int64_t date = static_cast<std::int64_t>(datePart);
    std::int64_t seconds = std::llround(std::fabs(value - datePart) * kSecondsPerDay);
    // Rounding can reach a whole day: a fraction of 0.999999 gives 86400 s, which becomes 00:00:00
    // of the following day.
    if (seconds >= kSecondsPerDay) seconds -= kSecondsPerDay, date += 1;
    CivilDateTime t;
    CivilFromDays(date - kUnixToDelphiDays, t.year, t.month, t.day);
    t.hour = static_cast<int>(seconds / 3600);
    t.minute = static_cast<int>(seconds / 60 % 60);
    t.second = static_cast<int>(seconds % 60);
    if (!IsValidCivilDateTime(t)) return std::nullopt;
    return t;
}

std::optional<double> ParseIniDateTime(std::u16string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    CivilDateTime t;
    std::size_t pos = 0;
    // Something must follow the year, so a bare "2016" is rejected.
    if (!ReadNumber(s, pos, 4, t.year) || pos >= s.size()) return std::nullopt;
    const char16_t sep = s[pos];
    // The first separator fixes the second, so "2016/05-01" fails at Expect.
    if (sep != u'/' && sep != u'-') return std::nullopt;
    ++pos;
    if (!ReadNumber(s, pos, 2, t.month) || !Expect(s, pos, sep) || !ReadNumber(s, pos, 2, t.day))
        return std::nullopt;
    // Anything after the date must start with a blank, followed by hh:nn and an optional :ss. The
    // seconds stay 0 when absent.
    if (pos < s.size()) {
        if (!IsBlank(s[pos])) return std::nullopt;
        while (pos < s.size() && IsBlank(s[pos])) ++pos;
        if (!ReadNumber(s, pos, 2, t.hour) || !Expect(s, pos, u':') || !ReadNumber(s, pos, 2, t.minute))
            return std::nullopt;
        if (pos < s.size() && (!Expect(s, pos, u':') || !ReadNumber(s, pos, 2, t.second)))
            return std::nullopt;
        if (pos != s.size()) return std::nullopt;
    }
    if (!IsValidCivilDateTime(t)) return std::nullopt;
    return EncodeDateTime(t);
}

std::optional<std::u16string> FormatIniDateTime(double value) {
    auto t = DecodeDateTime(value);
    if (!t) return std::nullopt;
    char buf[32];
    const int n = std::snprintf(buf, sizeof buf, "%04d/%02d/%02d %02d:%02d:%02d", t->year, t->month, t->day,
                                t->hour, t->minute, t->second);
    return std::u16string(buf, buf + n);
}

}  // namespace core
