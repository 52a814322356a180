// The answers of "getChallengeSaloon" and "initiateChallenge" that end a
// challenge before it is registered.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace online::challenge {

enum class ChallengeAnswer { Busy, Offline, Other };

inline ChallengeAnswer challengeAnswerOf(const nlohmann::json& data) {
    if (data.is_string()) {
        const std::string& text = data.get_ref<const std::string&>();
        if (text == "busy") {
            return ChallengeAnswer::Busy;
        }
        if (text == "offline") {
            return ChallengeAnswer::Offline;
        }
    }
    return ChallengeAnswer::Other;
}

}  // namespace online::challenge
