// Reads the game server's configuration reply (the XML document with root
// `xml`, decoded to a tree where attributes and child elements are alike)
// into the saloons with their bots, the tables and the prices. Every value
// is outside input: a bad one is logged and dropped or replaced by a safe
// value, so whatever the document holds the result is usable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "frame/models/GameModel.h"
#include "frame/vos/ConfigVO.h"
#include "frame/vos/PackageEntryVO.h"
#include "frame/vos/SaloonVO.h"

namespace online::data {

class ConfigReader {
public:
    // Bounds of what one document may hold.
    static constexpr std::size_t MAX_DOCUMENT_BYTES = 512 * 1024;
    static constexpr std::size_t MAX_SALOONS = 16;
    static constexpr std::size_t MAX_LIST = 256;
    static constexpr std::size_t MAX_PACKAGES = 50;
    static constexpr int BOT_CHOICE_SALOONS = 7;
    static constexpr std::size_t POINT_VALUES = 13;

    struct Package {
        frame::vos::PackageEntryVO entry;
        std::string displayPrice;
        // The item's position in the amounts list, which numbers its product.
        std::size_t index = 0;
    };

    struct Config {
        std::vector<frame::vos::SaloonPtr> saloons;
        // Only when the document holds botChances.
        std::optional<frame::vos::ConfigVO::BotChoose> botChoose;
        std::vector<double> playerLevels;
        std::vector<std::string> chatMessages;
        std::vector<Package> cashPackages;
        std::vector<Package> coinPackages;
        frame::models::GameModel::PointTable basePoints;
        frame::models::GameModel::PointTable extraPoints;
        double solitaireBonus = frame::models::GameModel::NaN;
        std::int32_t magicJokerPrice = 0;
        std::int32_t undoPrice = 0;
        std::vector<std::string> locales;
        std::int32_t levelUpCashAward = 0;
        std::int32_t levelUpCoinsAward = 0;
    };

    // The configuration of an XML text, or nullopt (logged) when the text is
    // too large or no XML document with root `xml`.
    static std::optional<Config> parse(std::string_view xml);
    // The configuration of a decoded tree (the root element's value).
    static Config read(const nlohmann::json& root);

    // The bot-choice list of one played saloon: "sN" ceil(100 x chance) times
    // for N from 1 to 7; chances outside 0..1 count as 0.
    static std::vector<std::string> botChoiceList(const nlohmann::json& playing);
    // A point table: card value "2".."14" -> points, and "sum", four times
    // their total. Missing or bad values count as 0.
    static std::map<std::string, double> pointTable(const std::vector<double>& values);
};

}  // namespace online::data
