// Reads numbers, booleans and texts out of JSON objects that came from the
// wire, the configuration files or the XML decoder, where a number often
// arrives as a text and a boolean as "true" or "false". A missing member or a
// value of the wrong kind gives the caller's default, never an exception.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform::codec {

class Convert {
public:
    // A number, or a text that is wholly a decimal number (surrounding spaces
    // and a leading '+' allowed). Non-finite results give the default.
    static std::optional<double> toReal(const nlohmann::json& value);
    static double real(const nlohmann::json& value,
                       double fallback = std::numeric_limits<double>::quiet_NaN());

    // As real, truncated toward zero and clamped to the type's range.
    static int32_t int32(const nlohmann::json& value, int32_t fallback = 0);
    static int64_t int64(const nlohmann::json& value, int64_t fallback = 0);

    // A boolean, or the text "true" or "false" (surrounding spaces allowed).
    // This is the one rule for a flag that arrives as text; flag() below is
    // the looser test for records that take whatever their source holds.
    static std::optional<bool> toBoolean(const nlohmann::json& value);
    static bool boolean(const nlohmann::json& value, bool fallback = false);

    // The runtime's loose truth test, for records whose flags take whatever the
    // source holds: a non-empty text other than "false", a number other than 0,
    // any object or list. Null and missing are false.
    static bool flag(const nlohmann::json& value);

    // A text; a number gives its decimal form (integral values without a
    // fraction), a boolean "true" or "false".
    static std::optional<std::string> toText(const nlohmann::json& value);
    static std::string text(const nlohmann::json& value, std::string_view fallback = {});

    // A list: the items of a JSON list, or a text split at every comma. Items
    // that do not convert are texts "" and reals NaN, so positions are kept.
    static std::vector<std::string> texts(const nlohmann::json& value);
    static std::vector<double> reals(const nlohmann::json& value);

    // A value that may stand once or repeated (an XML element that occurs once
    // or several times) as a list: a list as it is, null as an empty list,
    // anything else as a list of one.
    static nlohmann::json asList(const nlohmann::json& value);

    // The member of an object, or null when it is missing or `object` is not
    // an object.
    static const nlohmann::json& member(const nlohmann::json& object, std::string_view key);

    // The readers above applied to a member of an object.
    static double realAt(const nlohmann::json& object, std::string_view key,
                         double fallback = std::numeric_limits<double>::quiet_NaN()) {
        return real(member(object, key), fallback);
    }
    static int32_t int32At(const nlohmann::json& object, std::string_view key,
                           int32_t fallback = 0) {
        return int32(member(object, key), fallback);
    }
    static int64_t int64At(const nlohmann::json& object, std::string_view key,
                           int64_t fallback = 0) {
        return int64(member(object, key), fallback);
    }
    static bool booleanAt(const nlohmann::json& object, std::string_view key,
                          bool fallback = false) {
        return boolean(member(object, key), fallback);
    }
    static bool flagAt(const nlohmann::json& object, std::string_view key) {
        return flag(member(object, key));
    }
    static std::string textAt(const nlohmann::json& object, std::string_view key,
                              std::string_view fallback = {}) {
        return text(member(object, key), fallback);
    }
};

}  // namespace platform::codec
