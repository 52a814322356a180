/*
 * Turns a JSON object of loosely typed values into the typed fields of LaunchParams. A static
 * table ties each key to a member pointer and a kind; the constructor walks that table, looks each
 * key up in the source and passes the value to the store function of its kind. A store function
 * either writes the field or logs the mismatch and leaves the field alone, so one bad value never
 * spoils the others. The combined boostBotCoeff value is handled after the table because it
 * overwrites three fields that the table may also have set.
 */
#include "frame/vos/LaunchParams.h"

#include <cstddef>
#include <string_view>
#include <utility>

#include "platform/codec/Convert.h"
#include "platform/debug/Log.h"

namespace frame::vos {
namespace {

using nlohmann::json;
using platform::codec::Convert;

constexpr std::string_view kModule = "LaunchParams";
// The reply names a few game servers; anything longer is not a server list.
constexpr std::size_t kMaxServers = 32;

// Gatekeeper for the single-value conversions: null counts as a scalar, so a null is converted and
// overwrites the default, whereas an object or a list is rejected and the default survives.
bool isScalar(const json& value) {
    return value.is_null() || value.is_boolean() || value.is_number() || value.is_string();
}

// Logs the key and the JSON type only, never the value itself, which matters because fields such
// as accessToken pass through here.
void reject(std::string_view key, const json& value, std::string_view expected = "plain value") {
    platform::debug::Log::warn(kModule, "ignored " + std::string(key) + ": " +
                                            std::string(value.type_name()) + " is not a " +
                                            std::string(expected));
}

// The value as text the way the launch object's peers write it: a number in
// its decimal form, a flag as "true" or "false", null as "".
std::string scalarText(const json& value) {
    // Null is answered before Convert is asked, so a null text field becomes empty. A value
    // Convert cannot express as text ends up empty as well.
    if (value.is_null()) {
        return {};
    }
    return Convert::toText(value).value_or(std::string{});
}

bool storeFlag(std::string_view key, const json& value, bool& out) {
    if (!isScalar(value)) {
        reject(key, value);
        return false;
    }
    // Text is judged by being non-empty, not by its content, so "0" and "no" both give true. Other
    // scalars go through Convert::flag.
    if (value.is_string()) {
        // Any non-empty text is true; the text "false" is handled by the caller.
        out = !value.get_ref<const std::string&>().empty();
    } else {
        out = Convert::flag(value);
    }
    return true;
}

bool storeReal(std::string_view key, const json& value, double& out) {
    if (!isScalar(value)) {
        reject(key, value);
        return false;
    }
    // Booleans are mapped to 1 and 0 here; the remaining scalars go through Convert, with NaN as
    // the fallback when there is no number to read. A present but unreadable value therefore
    // replaces the field's default with NaN.
    if (value.is_boolean()) {
        out = value.get<bool>() ? 1.0 : 0.0;
    } else {
        out = Convert::real(value, LaunchParams::NaN);
    }
    return true;
}

bool storeText(std::string_view key, const json& value, std::string& out) {
    if (!isScalar(value)) {
        reject(key, value);
        return false;
    }
    out = scalarText(value);
    return true;
}

// Null empties the list, while a value that is not a list leaves it as it was. Items are gathered
// in a local vector first, so a bad item halfway through rejects the whole list without leaving
// out half filled.
bool storeTexts(std::string_view key, const json& value, std::vector<std::string>& out) {
    if (value.is_null()) {
        out.clear();
        return true;
    }
    if (!value.is_array()) {
        reject(key, value, "list");
        return false;
    }
    std::vector<std::string> items;
    for (const auto& item : value) {
        if (!(item.is_string() || item.is_number())) {
            reject(key, item, "text in a list");
            return false;
        }
        // The type test above comes first, so the item just past the limit is still checked, but
        // those after it are never looked at. With 40 valid items the first 32 are stored and one
        // warning is logged.
        if (items.size() == kMaxServers) {
            platform::debug::Log::warn(
                kModule, "ignored servers beyond the first " + std::to_string(kMaxServers));
            break;
        }
        items.push_back(scalarText(item));
    }
    out = std::move(items);
    return true;
}

enum class Kind { Text, Flag, Real, Texts };

// One table row. Exactly one of the four member pointers is set, the one matching kind; the
// constructor dereferences by kind without a null test, so rows should be made through the four
// helpers below, which keep the two in step.
struct Property {
    std::string_view key;
    Kind kind;
    std::string LaunchParams::*text = nullptr;
    bool LaunchParams::*flag = nullptr;
    double LaunchParams::*real = nullptr;
    std::vector<std::string> LaunchParams::*texts = nullptr;
};

Property text(std::string_view key, std::string LaunchParams::*member) {
    return Property{key, Kind::Text, member, nullptr, nullptr, nullptr};
}
Property flag(std::string_view key, bool LaunchParams::*member) {
    return Property{key, Kind::Flag, nullptr, member, nullptr, nullptr};
}
Property real(std::string_view key, double LaunchParams::*member) {
    return Property{key, Kind::Real, nullptr, nullptr, member, nullptr};
}
Property texts(std::string_view key, std::vector<std::string> LaunchParams::*member) {
    return Property{key, Kind::Texts, nullptr, nullptr, nullptr, member};
}

const std::vector<Property>& properties() {
    using P = LaunchParams;
    // A new field that arrives under its own key needs a row here, otherwise its key is silently
    // skipped. boostBotCoeff is absent because it feeds several fields at once.
    static const std::vector<Property> all = {
        text("fbid", &P::fbid),
        texts("gameServers", &P::gameServers),
        text("assetPath", &P::assetPath),
        text("locale", &P::locale),
        text("graphicsRev", &P::graphicsRev),
        text("soundsRev", &P::soundsRev),
        text("dataRev", &P::dataRev),
        flag("firstRun", &P::firstRun),
        text("inviteMode", &P::inviteMode),
        flag("disableJokerRequest", &P::disableJokerRequest),
        text("leaderboardApi", &P::leaderboardApi),
        text("lbhistoryApi", &P::lbhistoryApi),
        flag("isBuyer", &P::isBuyer),
        flag("introPackageOn", &P::introPackageOn),
        flag("isBonus", &P::isBonus),
        text("newcomersPackage", &P::newcomersPackage),
        real("boostBotWandChanceCoeff", &P::boostBotWandChanceCoeff),
        real("boostBotMinDelayCoeff", &P::boostBotMinDelayCoeff),
        real("boostBotMaxDelayCoeff", &P::boostBotMaxDelayCoeff),
        real("boostBotChance", &P::boostBotChance),
        text("accessToken", &P::accessToken),
        text("servicesHash", &P::servicesHash),
        text("apiPath", &P::apiPath),
        flag("saleActive", &P::saleActive),
        real("salePercent", &P::salePercent),
        text("statsEndpoint", &P::statsEndpoint),
        flag("debug", &P::debug),
        text("funnelEndpoint", &P::funnelEndpoint),
        flag("selectAllFriends", &P::selectAllFriends),
        flag("isPPAPI", &P::isPPAPI),
        flag("supportZooming", &P::supportZooming),
        text("awsInitEndpoint", &P::awsInitEndpoint),
        text("awsRelayEndpoint", &P::awsRelayEndpoint),
        text("awsStatsRelayEndpoint", &P::awsStatsRelayEndpoint),
        flag("isBrowserAWSCompat", &P::isBrowserAWSCompat),
        flag("lowPackageEnabled", &P::lowPackageEnabled),
        text("statsKinesisPartitionKey", &P::statsKinesisPartitionKey),
        text("statsKinesisStreamName", &P::statsKinesisStreamName),
        text("kinesisPartitionKey", &P::kinesisPartitionKey),
        text("kinesisStreamName", &P::kinesisStreamName),
    };
    return all;
}

}  // namespace

LaunchParams::LaunchParams(const nlohmann::json& source) {
    if (!source.is_object()) {
        if (!source.is_null()) {
            platform::debug::Log::warn(kModule,
                                       "launch parameters are not an object; defaults used");
        }
        return;
    }
    // Driving the loop from the table rather than from the source means unknown keys cost nothing
    // and absent keys keep their defaults.
    for (const auto& property : properties()) {
        auto found = source.find(property.key);
        if (found == source.end()) {
            continue;
        }
        const json& value = *found;
        // The text "false" needs its own test since, as non-empty text, storeFlag would make it
        // true. Flags become false, reals 0 and lists empty; a text field keeps the word itself.
        const bool isFalseText =
            value.is_string() && value.get_ref<const std::string&>() == "false";
        switch (property.kind) {
            case Kind::Text:
                storeText(property.key, value, this->*property.text);
                break;
            case Kind::Flag:
                if (storeFlag(property.key, value, this->*property.flag) && isFalseText) {
                    this->*property.flag = false;
                }
                break;
            case Kind::Real:
                if (storeReal(property.key, value, this->*property.real) && isFalseText) {
                    this->*property.real = 0;
                }
                break;
            case Kind::Texts:
                if (isFalseText) {
                    (this->*property.texts).clear();
                } else {
                    storeTexts(property.key, value, this->*property.texts);
                }
                break;
        }
    }
    // Runs after the loop, so when both forms are present the combined value wins over the three
    // separate coefficients. A null still counts as present: it reads as empty text and the delay
    // coefficients become NaN.
    if (auto found = source.find("boostBotCoeff"); found != source.end()) {
        const json& value = *found;
        if (value.is_array()) {
            // A list reads as its items joined by commas.
            std::string joined;
            bool ok = true;
            // All items must be scalars; a single nested list or object drops the whole value and
            // the coefficients stay as they were.
            for (std::size_t i = 0; i < value.size(); ++i) {
                if (!isScalar(value[i])) {
                    ok = false;
                    break;
                }
                if (i > 0) {
                    joined += ',';
                }
                joined += scalarText(value[i]);
            }
            if (ok) {
                setBoostBotCoeff(joined);
            } else {
                reject("boostBotCoeff", value);
            }
        } else if (isScalar(value)) {
            setBoostBotCoeff(scalarText(value));
        } else {
            reject("boostBotCoeff", value);
        }
    }
    // Needed although the field starts as "2": a null or empty text in the source has overwritten
    // that default by now.
    if (inviteMode.empty()) {
        inviteMode = "2";
    }
}

// "0.5,0.8" splits into two parts, giving a joker coefficient of 0.5, a minimum-delay coefficient
// of 0.8 and NaN for the maximum.
void LaunchParams::setBoostBotCoeff(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        if (comma == std::string::npos) {
            // The text after the last comma is always added, even when empty, so the list has at
            // least one part.
            parts.push_back(text.substr(start));
            break;
        }
        parts.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    auto part = [&](std::size_t i) {
        return i < parts.size() ? Convert::real(json(parts[i]), NaN) : NaN;
    };
    boostBotWandChanceCoeff = part(0);
    boostBotMinDelayCoeff = part(1);
    boostBotMaxDelayCoeff = part(2);
    // The move comes last because the part lambda reads parts by reference.
    boostBotCoeff_ = std::move(parts);
}

}  // namespace frame::vos
