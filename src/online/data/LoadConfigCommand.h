// Asks the game server for the game's tuning ("getConfig") and, from the XML
// reply, rebuilds the saloons (all closed again) with their bots, the level
// table, chat lines, packages, point tables, prices, languages and level-up
// awards; replaces the tournament bot-choice table when the reply holds one;
// registers the packages with the store catalogue and starts billing when it
// is not ready. Raised on every room-list update, before the user record is
// asked for, which relies on the saloons being rebuilt first.
#pragma once

#include <string>

#include "frame/core/commands/AbstractServerCommand.h"
#include "online/data/ConfigReader.h"
#include "online/data/DataPorts.h"

namespace online::data {

class LoadConfigCommand : public frame::core::commands::AbstractServerCommand {
public:
    static constexpr const char* PRODUCT_TYPE_CASH = "cash";
    static constexpr const char* PRODUCT_TYPE_COINS = "coins";
    static constexpr const char* PRODUCT_TYPE_OFFER = "specialOffer";
    static constexpr const char* NEWCOMER_OFFER_ID = "4000";
    static constexpr int FIRST_CASH_PACKAGE_ID = 2005;
    static constexpr int FIRST_COINS_PACKAGE_ID = 1005;

    void inject(const platform::mvc::Injector& injector) override;

protected:
    std::string command() const override;
    nlohmann::json getParams(platform::mvc::Event& event) override;
    void handleResult(const nlohmann::json& reply) override;

private:
    void apply(ConfigReader::Config config);
    void registerProducts(const ConfigReader::Config& config);

    DataPorts ports_;
};

}  // namespace online::data
