/*
 * Fetches the configuration as XML text inside a JSON reply, has ConfigReader parse it and spreads
 * the result over three places: the static bot-choice table, the store catalogue and the game
 * model. A reply without text or one that does not parse changes none of them. The model comes
 * last, so the other two are updated even when there is no model.
 */
#include "online/data/LoadConfigCommand.h"

#include <utility>

#include "frame/models/GameModel.h"
#include "frame/vos/ConfigVO.h"
#include "online/server/ServerCommands.h"
#include "platform/debug/Log.h"
#include "services/store/ProductCatalogue.h"

namespace online::data {
namespace {

constexpr const char* MODULE = "config";

// Keeps just the entry of each package, in the same order; the index and display price are needed
// by the catalogue alone.
std::vector<frame::vos::PackageEntryVO> entries(
    const std::vector<ConfigReader::Package>& packages) {
    std::vector<frame::vos::PackageEntryVO> rows;
    rows.reserve(packages.size());
    for (const auto& package : packages) {
        rows.push_back(package.entry);
    }
    return rows;
}

}  // namespace

void LoadConfigCommand::inject(const platform::mvc::Injector& injector) {
    frame::core::commands::AbstractServerCommand::inject(injector);
    ports_.inject(injector);
}

std::string LoadConfigCommand::command() const {
    return server::ServerCommands::GET_CONFIG;
}

nlohmann::json LoadConfigCommand::getParams(platform::mvc::Event&) {
    return nlohmann::json::object();
}

void LoadConfigCommand::handleResult(const nlohmann::json& reply) {
    auto data = reply.find("data");
    // The type check has to come before get_ref below, which throws when the value is not a
    // string.
    if (data == reply.end() || !data->is_string()) {
        platform::debug::Log::warn(MODULE, "getConfig answer without an XML text; ignored");
        return;
    }
    std::optional<ConfigReader::Config> config =
        ConfigReader::parse(data->get_ref<const std::string&>());
    if (!config) {
        return;
    }
    apply(std::move(*config));
}

void LoadConfigCommand::apply(ConfigReader::Config config) {
    // A configuration without this table leaves the one already in use.
    if (config.botChoose) {
        frame::vos::ConfigVO::setBotChoose(std::move(*config.botChoose));
    }
    // Runs before the lists are moved or copied into the model, while config is still whole.
    registerProducts(config);
    if (gameModel == nullptr) {
        return;
    }
    frame::models::GameModel& model = *gameModel;
    // A new list of new saloons, all closed until the next user record;
    // currentSaloon keeps the old object until the next join finds its namesake.
    model.saloons = std::move(config.saloons);
    model.playerLevels = std::move(config.playerLevels);
    model.chatMessages = std::move(config.chatMessages);
    model.cashPackages = entries(config.cashPackages);
    model.coinPackages = entries(config.coinPackages);
    model.basePoints = std::move(config.basePoints);
    model.extraPoints = std::move(config.extraPoints);
    model.solitaireBonus = config.solitaireBonus;
    model.magicJokerPrice = config.magicJokerPrice;
    model.undoPrice = config.undoPrice;
    model.locales = std::move(config.locales);
    model.levelUpCashAward = config.levelUpCashAward;
    model.levelUpCoinsAward = config.levelUpCoinsAward;
}

void LoadConfigCommand::registerProducts(const ConfigReader::Config& config) {
    services::store::ProductCatalogue* catalogue = ports_.products;
    if (catalogue == nullptr) {
        return;
    }
    auto registerList = [catalogue](const std::vector<ConfigReader::Package>& packages, int firstId,
                                    const char* type) {
        for (const auto& package : packages) {
            // Ids count down from the first one: cash packages with index 0, 1 and 2 get 2005,
            // 2004 and 2003.
            const int id = firstId - static_cast<int>(package.index);
            catalogue->addProduct(std::to_string(id), type, package.entry.amount,
                                  package.displayPrice);
        }
        // The catalogue ignores an id it holds, so the offer is registered once.
        catalogue->addProduct(NEWCOMER_OFFER_ID, PRODUCT_TYPE_OFFER, 0, "");
    };
    registerList(config.cashPackages, FIRST_CASH_PACKAGE_ID, PRODUCT_TYPE_CASH);
    registerList(config.coinPackages, FIRST_COINS_PACKAGE_ID, PRODUCT_TYPE_COINS);
    // Checked after both lists are added, so the provider starts with the packages already in the
    // catalogue. The command can run many times, and a service that is ready is not started again.
    if (!catalogue->paymentsServiceReady()) {
        catalogue->startPaymentsProvider();
    }
}

}  // namespace online::data
