// Date-time values of the settings file.
//
// A date-time is held as the platform's TDateTime: a double counting days since 1899-12-30, whose
// fraction is the time of day (for dates before 1899-12-30 the fraction still counts forward from
// midnight, as the platform does). The file keeps it as "yyyy/mm/dd hh:nn:ss", whole seconds; the
// Japanese short form "2016/05/01 9:05:03" and a date alone ("2016/05/01") are read as well.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace core {

struct CivilDateTime {
    int year = 1899;  // 1..9999
    int month = 12;   // 1..12
    int day = 30;     // 1..days of the month
    int hour = 0;     // 0..23
    int minute = 0;   // 0..59
    int second = 0;   // 0..59

    bool operator==(const CivilDateTime&) const = default;
};

bool IsValidCivilDateTime(const CivilDateTime& t);

// Requires a valid CivilDateTime.
double EncodeDateTime(const CivilDateTime& t);
// Rounds to the nearest second; nullopt for NaN, infinities and years outside 1..9999.
std::optional<CivilDateTime> DecodeDateTime(double value);

std::optional<double> ParseIniDateTime(std::u16string_view text);
std::optional<std::u16string> FormatIniDateTime(double value);

}  // namespace core
