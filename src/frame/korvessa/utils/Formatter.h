// Countdown and score texts of the game's screens.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace frame::korvessa::utils {

class Formatter {
public:
    static constexpr std::string_view TIME_HH_MM_SS = "hh:mm:ss";
    static constexpr std::string_view TIME_MM_SS = "mm:ss";
    static constexpr std::string_view TIME_HH_MM = "hh:mm";
    static constexpr std::string_view TIME_DD = "dd";
    // Named but not supported by timeToDate.
    static constexpr std::string_view DATE_YY_MM_DD_HH_MM_SS = "yy mm dd hh:mm:ss";
    static constexpr std::string_view DATE_YY_DD_MM_HH_MM_SS = "yy dd mm hh:mm:ss";
    static constexpr std::string_view TIME_HH_MM_SS_MS = "hh:mm:ss:ms";

    // Hours are not limited to 24. Nothing for an unsupported format.
    static std::optional<std::string> timeToDate(double seconds,
                                                 std::string_view format = TIME_HH_MM_SS);
    // Groups of three digits from the right; not-a-number counts as 0.
    static std::string toNumber(double number, std::string_view separator = ",");

    // Days started: 90061 seconds give 2.
    static std::string secondsToDays(double seconds);
    // At least two digits.
    static std::string secondsToHours(double seconds);
    static std::string secondsToMinutes(double seconds);
    static std::string secondsToSeconds(double seconds);
};

}  // namespace frame::korvessa::utils
