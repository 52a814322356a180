#include "frame/korvessa/utils/Formatter.h"

#include <cmath>

#include "frame/core/utils/StringUtil.h"

namespace frame::korvessa::utils {

namespace {

using core::utils::StringUtil;

std::string twoDigits(double value) {
    const std::string text = StringUtil::numberToText(value);
    return value < 10 ? "0" + text : text;
}

}  // namespace

std::optional<std::string> Formatter::timeToDate(double seconds, std::string_view format) {
    if (format == TIME_HH_MM_SS) {
        return secondsToHours(seconds) + ":" + secondsToMinutes(seconds) + ":" +
               secondsToSeconds(seconds);
    }
    if (format == TIME_MM_SS) {
        return secondsToMinutes(seconds) + ":" + secondsToSeconds(seconds);
    }
    if (format == TIME_HH_MM) {
        return secondsToHours(seconds) + ":" + secondsToMinutes(seconds);
    }
    if (format == TIME_DD) {
        return secondsToDays(seconds);
    }
    return std::nullopt;
}

std::string Formatter::toNumber(double number, std::string_view separator) {
    if (std::isnan(number)) {
        number = 0;
    }
    const std::string text = StringUtil::numberToText(number);
    if (number < 1000) {
        return text;
    }
    // Only the whole part is grouped, so a fraction is never split.
    const size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    std::string grouped;
    for (size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) {
            grouped.append(separator);
        }
        grouped += whole[i];
    }
    return point == std::string::npos ? grouped : grouped + text.substr(point);
}

std::string Formatter::secondsToDays(double seconds) {
    return StringUtil::numberToText(std::ceil(seconds / 86400));
}

std::string Formatter::secondsToHours(double seconds) {
    return twoDigits(std::floor(seconds / 3600));
}

std::string Formatter::secondsToMinutes(double seconds) {
    return twoDigits(std::fmod(std::floor(seconds / 60), 60));
}

std::string Formatter::secondsToSeconds(double seconds) {
    return twoDigits(std::fmod(seconds, 60));
}

}  // namespace frame::korvessa::utils
