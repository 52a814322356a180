// The launch parameters of one start, as typed fields, built from the init
// reply's launch-parameter object. Stored in GameModel::launchParams; the
// account switch clears it and the next init builds a new one.
#pragma once

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace frame::vos {

class LaunchParams {
public:
    static constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

    LaunchParams() = default;
    // Stores every key of source that names a field, with the field's own
    // conversion: numbers may come as text, flags as any non-empty text or
    // non-zero number, and the text "false" stores false (a real 0, a text
    // "false"). A value of a type the field cannot take (an object or list
    // for a flag, real or text) is logged and leaves the default. Keys that
    // name no field are skipped. Afterwards an empty inviteMode becomes "2".
    explicit LaunchParams(const nlohmann::json& source);

    // Texts: empty when not given (the reply's null).
    std::string fbid;
    std::vector<std::string> gameServers;
    std::string assetPath;
    std::string locale;
    std::string graphicsRev;
    std::string soundsRev;
    std::string dataRev;
    bool firstRun = false;
    std::string inviteMode = "2";
    bool disableJokerRequest = false;
    std::string leaderboardApi;
    std::string lbhistoryApi;
    bool isBuyer = false;
    bool introPackageOn = false;
    bool isBonus = false;
    std::string newcomersPackage;
    double boostBotWandChanceCoeff = 0;
    double boostBotMinDelayCoeff = 0;
    double boostBotMaxDelayCoeff = 0;
    double boostBotChance = 0;

    // Filled by the init step, read by nobody from the record.
    std::string accessToken;
    std::string servicesHash;
    std::string apiPath;
    bool saleActive = false;
    double salePercent = NaN;
    std::string statsEndpoint;
    bool debug = false;
    std::string funnelEndpoint;
    bool selectAllFriends = false;
    bool isPPAPI = false;
    bool supportZooming = false;
    std::string awsInitEndpoint;
    std::string awsRelayEndpoint;
    std::string awsStatsRelayEndpoint;
    bool isBrowserAWSCompat = false;
    bool lowPackageEnabled = false;
    std::string statsKinesisPartitionKey;
    std::string statsKinesisStreamName;
    std::string kinesisPartitionKey;
    std::string kinesisStreamName;

    // The boost coefficients as received, split at commas; nullopt when never
    // set. Never empty once set, even from an empty value.
    const std::optional<std::vector<std::string>>& boostBotCoeff() const { return boostBotCoeff_; }
    // Splits the text at commas and stores parts 0, 1 and 2 as the joker, the
    // minimum-delay and the maximum-delay coefficients (NaN when missing or
    // not a number).
    void setBoostBotCoeff(const std::string& text);

private:
    std::optional<std::vector<std::string>> boostBotCoeff_;
};

}  // namespace frame::vos
