/*
 * Adapts the list helpers of the header to plain JSON data. An array is copied into a vector and a
 * property name becomes a callback, then the typed templates do the picking and averaging. A list
 * that is not an array counts as empty there, so the maximum and minimum are null and the average
 * is not-a-number. Removal from a JSON list relies on the loose comparison defined here, which
 * turns booleans and texts into numbers.
 */
#include "frame/core/utils/ArrayUtil.h"

#include <charconv>

namespace frame::core::utils {

namespace {

using nlohmann::json;

// An empty key reads the element itself. Only real JSON numbers count, so the text "5" gives
// nothing here although looselyEqual treats it as 5.
std::optional<double> numericValue(const json& element, const std::string& key) {
    const json* value = &element;
    if (!key.empty()) {
        if (!element.is_object() || !element.contains(key)) {
            return std::nullopt;
        }
        value = &element.at(key);
    }
    if (value->is_number()) {
        return value->get<double>();
    }
    return std::nullopt;
}

std::vector<json> elements(const json& list) {
    if (!list.is_array()) {
        return {};
    }
    return std::vector<json>(list.begin(), list.end());
}

// A text read as a number the way loose comparison does: blank is 0, a text
// that is not wholly a number is not-a-number.
double textAsNumber(const std::string& text) {
    size_t start = text.find_first_not_of(" \t\n\r");
    if (start == std::string::npos) {
        return 0;
    }
    size_t end = text.find_last_not_of(" \t\n\r") + 1;
    double value = 0;
    auto [ptr, error] = std::from_chars(text.data() + start, text.data() + end, value);
    // The parse must reach the end of the trimmed text: "12px" stops after 12 and so becomes
    // not-a-number.
    if (error != std::errc() || ptr != text.data() + end) {
        return std::nan("");
    }
    return value;
}

std::optional<double> looseNumber(const json& value) {
    if (value.is_boolean()) {
        return value.get<bool>() ? 1.0 : 0.0;
    }
    if (value.is_number()) {
        return value.get<double>();
    }
    if (value.is_string()) {
        return textAsNumber(value.get<std::string>());
    }
    return std::nullopt;
}

}  // namespace

std::vector<json> ArrayUtil::toArray(const json& collection) {
    std::vector<json> values;
    if (collection.is_array() || collection.is_object()) {
        for (const json& value : collection) {
            values.push_back(value);
        }
    }
    return values;
}

json ArrayUtil::copyArray(const json& list) {
    return list.is_array() ? list : json();
}

bool ArrayUtil::looselyEqual(const json& a, const json& b) {
    if (a.is_null() || b.is_null()) {
        return a.is_null() && b.is_null();
    }
    // Two texts compare as text, so "1" and "1.0" differ although each equals the number 1.
    if (a.is_string() && b.is_string()) {
        return a == b;
    }
    if (a.is_structured() || b.is_structured()) {
        return a == b;
    }
    const std::optional<double> x = looseNumber(a);
    const std::optional<double> y = looseNumber(b);
    // Not-a-number equals nothing, so "abc" never matches a number, while "" matches both 0 and
    // false.
    return x && y && *x == *y;
}

void ArrayUtil::removeValueFromArray(json& list, const json& value) {
    if (!list.is_array()) {
        return;
    }
    // Runs from the end, so an erase shifts only elements that were already compared.
    for (size_t i = list.size(); i > 0; --i) {
        if (looselyEqual(list[i - 1], value)) {
            list.erase(i - 1);
        }
    }
}

json ArrayUtil::getMaxElement(const json& list, const std::string& key) {
    auto best =
        getMaxElement(elements(list), [&key](const json& e) { return numericValue(e, key); });
    return best ? *best : json();
}

json ArrayUtil::getMinElement(const json& list, const std::string& key) {
    auto best =
        getMinElement(elements(list), [&key](const json& e) { return numericValue(e, key); });
    return best ? *best : json();
}

double ArrayUtil::getAvgValue(const json& list, const std::string& key, Rounding rounding) {
    // The first number among the element's property named key and the
    // element itself.
    return getAvgValue(
        elements(list),
        [&key](const json& e) -> std::optional<double> {
            // With key "v", [4, {"v": 2}] adds 4 and 2 and averages 3.
            if (auto value = numericValue(e, key)) {
                return value;
            }
            return numericValue(e, "");
        },
        rounding);
}

}  // namespace frame::core::utils
