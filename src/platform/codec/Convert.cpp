#include "platform/codec/Convert.h"

#include <charconv>
#include <cmath>

namespace platform::codec {
namespace {

std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::optional<double> parseReal(std::string_view raw) {
    std::string_view text = trim(raw);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    // from_chars also reads "inf", "nan" and "1e999"; none of them is a usable
    // number for the readers of these objects.
    double value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

template <typename Integer>
Integer truncated(const nlohmann::json& value, Integer fallback) {
    if (value.is_number_integer()) {
        if (value.is_number_unsigned()) {
            const auto number = value.get<std::uint64_t>();
            constexpr auto max = static_cast<std::uint64_t>(std::numeric_limits<Integer>::max());
            return number > max ? std::numeric_limits<Integer>::max()
                                : static_cast<Integer>(number);
        }
        const auto number = value.get<std::int64_t>();
        if (number > static_cast<std::int64_t>(std::numeric_limits<Integer>::max())) {
            return std::numeric_limits<Integer>::max();
        }
        if (number < static_cast<std::int64_t>(std::numeric_limits<Integer>::min())) {
            return std::numeric_limits<Integer>::min();
        }
        return static_cast<Integer>(number);
    }
    const std::optional<double> real = Convert::toReal(value);
    if (!real) {
        return fallback;
    }
    const double whole = std::trunc(*real);
    // Compare in double: the integer limits convert exactly enough at these
    // magnitudes to keep the cast below defined.
    if (whole >= static_cast<double>(std::numeric_limits<Integer>::max())) {
        return std::numeric_limits<Integer>::max();
    }
    if (whole <= static_cast<double>(std::numeric_limits<Integer>::min())) {
        return std::numeric_limits<Integer>::min();
    }
    return static_cast<Integer>(whole);
}

std::vector<std::string_view> splitAtCommas(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}

}  // namespace

std::optional<double> Convert::toReal(const nlohmann::json& value) {
    if (value.is_number()) {
        const double number = value.get<double>();
        return std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
    }
    if (value.is_string()) {
        return parseReal(value.get_ref<const std::string&>());
    }
    return std::nullopt;
}

double Convert::real(const nlohmann::json& value, double fallback) {
    return toReal(value).value_or(fallback);
}

int32_t Convert::int32(const nlohmann::json& value, int32_t fallback) {
    return truncated<int32_t>(value, fallback);
}

int64_t Convert::int64(const nlohmann::json& value, int64_t fallback) {
    return truncated<int64_t>(value, fallback);
}

std::optional<bool> Convert::toBoolean(const nlohmann::json& value) {
    if (value.is_boolean()) {
        return value.get<bool>();
    }
    if (value.is_string()) {
        const std::string_view text = trim(value.get_ref<const std::string&>());
        if (text == "true") {
            return true;
        }
        if (text == "false") {
            return false;
        }
    }
    return std::nullopt;
}

bool Convert::boolean(const nlohmann::json& value, bool fallback) {
    return toBoolean(value).value_or(fallback);
}

bool Convert::flag(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::boolean:
            return value.get<bool>();
        case nlohmann::json::value_t::string: {
            const auto& text = value.get_ref<const std::string&>();
            return !text.empty() && text != "false";
        }
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float: {
            const double number = value.get<double>();
            return number != 0 && !std::isnan(number);
        }
        case nlohmann::json::value_t::object:
        case nlohmann::json::value_t::array:
        case nlohmann::json::value_t::binary:
            return true;
        case nlohmann::json::value_t::null:
        case nlohmann::json::value_t::discarded:
            return false;
    }
    return false;
}

std::optional<std::string> Convert::toText(const nlohmann::json& value) {
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_boolean()) {
        return value.get<bool>() ? "true" : "false";
    }
    if (value.is_number_integer()) {
        return value.dump();
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        if (!std::isfinite(number)) {
            return std::nullopt;
        }
        // 3.0 reads as "3", as every other producer of these texts writes it.
        if (number == std::trunc(number) && std::fabs(number) < 1e15) {
            return std::to_string(static_cast<long long>(number));
        }
        return value.dump();
    }
    return std::nullopt;
}

std::string Convert::text(const nlohmann::json& value, std::string_view fallback) {
    std::optional<std::string> converted = toText(value);
    return converted ? std::move(*converted) : std::string(fallback);
}

std::vector<std::string> Convert::texts(const nlohmann::json& value) {
    std::vector<std::string> out;
    if (value.is_array()) {
        for (const auto& item : value) {
            out.push_back(text(item));
        }
        return out;
    }
    const std::optional<std::string> whole = toText(value);
    if (!whole) {
        return out;
    }
    for (std::string_view part : splitAtCommas(*whole)) {
        out.emplace_back(part);
    }
    return out;
}

std::vector<double> Convert::reals(const nlohmann::json& value) {
    std::vector<double> out;
    if (value.is_array()) {
        for (const auto& item : value) {
            out.push_back(real(item));
        }
        return out;
    }
    for (const std::string& part : texts(value)) {
        out.push_back(parseReal(part).value_or(std::numeric_limits<double>::quiet_NaN()));
    }
    return out;
}

nlohmann::json Convert::asList(const nlohmann::json& value) {
    if (value.is_array()) {
        return value;
    }
    if (value.is_null()) {
        return nlohmann::json::array();
    }
    return nlohmann::json::array({value});
}

const nlohmann::json& Convert::member(const nlohmann::json& object, std::string_view key) {
    static const nlohmann::json NONE;
    if (!object.is_object()) {
        return NONE;
    }
    auto found = object.find(key);
    return found == object.end() ? NONE : *found;
}

}  // namespace platform::codec
