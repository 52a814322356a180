/*
 * Turns the steps of the challenge flow into panel requests: each opener fills a PanelRequest with
 * a JSON descriptor and hands it to addPanel on the given dispatcher. The busy, offline and
 * cancelled notices share one alert builder, while the three offer panels share one set of text
 * values and also carry the offer itself as the request's argument. Nothing is kept between calls,
 * so whatever a button needs later travels in its callback or in the argument.
 */
#include "online/challenge/ChallengePanels.h"

#include "frame/core/events/PanelRequest.h"
#include "frame/core/events/UIEvent.h"
#include "frame/locale/Loc.h"
#include "online/data/DataPorts.h"
#include "online/relay/Panels.h"

namespace online::challenge {
namespace {

using frame::core::events::PanelRequest;
using online::data::textKey;

std::string nameOf(const frame::vos::UserPtr& user) {
    return user ? user->username.get() : std::string();
}

// The same params go to both text keys, so a value such as the name is available to title and
// message alike. cancelled() passes null, as it has no user to name.
void alert(platform::mvc::EventDispatcher* core, const std::string& title,
           const std::string& message, nlohmann::json params) {
    PanelRequest request;
    request.descriptor = {{"panel", "AlertPanel"},
                          // Title and body alike name the friend.
                          {"title", textKey(title, params)},
                          {"message", textKey(message, params)},
                          {"buttons", {"ok"}},
                          {"design", ChallengePanels::DENIED_DESIGN}};
    online::data::addPanel(core, std::move(request));
}

// Without a user the name is empty, and without a saloon an empty id goes to the text lookup. The
// stake becomes text here; panels that also need it as a number set it in their descriptor.
nlohmann::json offerParams(const ChallengeOffer& offer) {
    const std::string saloonId = offer.saloon ? offer.saloon->id.get() : std::string();
    return {{"name", ChallengePanels::shortName(nameOf(offer.user))},
            {"city", frame::locale::Loc::tr(saloonId)},
            {"stake", std::to_string(offer.stake)}};
}

}  // namespace

std::string ChallengePanels::shortName(const std::string& username) {
    // Without an underscore find gives npos and substr returns the whole name: "anna_b" gives
    // "anna", "anna" stays "anna", and "_b" gives an empty string.
    return username.substr(0, username.find('_'));
}

std::int32_t ChallengePanels::stakeOf(const frame::vos::SaloonPtr& saloon) {
    return saloon ? saloon->versusNoCooldownCoinsCost.get() : 0;
}

void ChallengePanels::busy(platform::mvc::EventDispatcher* core, const frame::vos::UserPtr& user) {
    alert(core, "player_busy_title", "player_busy_body", {{"name", nameOf(user)}});
}

void ChallengePanels::offline(platform::mvc::EventDispatcher* core,
                              const frame::vos::UserPtr& user) {
    alert(core, "player_offline_title", "player_offline_body", {{"name", nameOf(user)}});
}

void ChallengePanels::cancelled(platform::mvc::EventDispatcher* core) {
    alert(core, "challenge_cancelled_title", "challenge_cancelled_body", nullptr);
}

void ChallengePanels::noCoins(platform::mvc::EventDispatcher* core,
                              platform::mvc::Callback afterPurchase, const char* design) {
    PanelRequest request;
    request.descriptor = {{"panel", "AlertPanel"},
                          {"title", textKey("no_coins_title")},
                          {"message", textKey("no_coins_body")},
                          {"buttons", {"buy_now"}},
                          {"design", design}};
    // Runs on the button press, after this function has returned, so it holds its own copy of
    // afterPurchase and a bare pointer to the dispatcher, which must still exist then. The
    // callback is copied into the shop request rather than moved, so a second press still finds
    // it.
    request.buttonCallback = [core, afterPurchase] {
        PanelRequest shop;
        shop.descriptor = {{"panel", "PurchaseCoinsPanel"}};
        shop.buttonCallback = afterPurchase;
        online::data::addPanel(core, std::move(shop));
    };
    online::data::addPanel(core, std::move(request));
}

void ChallengePanels::saloonPanel(platform::mvc::EventDispatcher* core, const ChallengeOffer& offer,
                                  platform::mvc::Callback accept) {
    PanelRequest request;
    request.descriptor = {{"panel", SALOON_PANEL},
                          {"title", textKey("challenge_saloon_title")},
                          {"message", textKey("challenge_saloon_body", offerParams(offer))},
                          {"buttons", {"yes", "no"}},
                          {"stake", offer.stake}};
    request.buttonCallback = std::move(accept);
    request.argument = offer;
    online::data::addPanel(core, std::move(request));
}

void ChallengePanels::waitingPanel(platform::mvc::EventDispatcher* core,
                                   const ChallengeOffer& offer) {
    PanelRequest request;
    // Passes the text values on as params instead of a finished message, and unlike the other two
    // offer panels sets no numeric stake.
    request.descriptor = {
        {"panel", WAITING_PANEL}, {"params", offerParams(offer)}, {"buttons", {"cancel"}}};
    request.argument = offer;
    online::data::addPanel(core, std::move(request));
}

void ChallengePanels::requestPanel(platform::mvc::EventDispatcher* core,
                                   const ChallengeOffer& offer) {
    PanelRequest request;
    request.descriptor = {{"panel", REQUEST_PANEL},
                          {"params", offerParams(offer)},
                          {"buttons", {"accept", "refuse"}},
                          {"stake", offer.stake}};
    request.argument = offer;
    online::data::addPanel(core, std::move(request));
}

void ChallengePanels::remove(platform::mvc::EventDispatcher* core, const std::string& panel) {
    online::relay::Panels::remove(core, {panel}, nullptr);
}

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. The entries repeat the values of SALOON_PANEL, WAITING_PANEL and REQUEST_PANEL as
// plain text; if one of those constants changes, its entry here must change too, or that panel is
// no longer named for closing.
const std::vector<std::string>& ChallengePanels::challengeGamePanels() {
    static const std::vector<std::string> names{
        "Leaderboard",           "ChallengeTypePanel", "ChallengeSaloonPanel",
        "TournamentTypePanel",   "BonusResultPanel",   "PvPPricePanel",
        "InvitePanel",           "ChallengePanel",     "SettingsPanel",
        "ChallengeRequestPanel", "AlertPanel",         "WaitingForChallengePanel",
        "SaloonsPanel",          "PvPResultPanel",     "PvPLosePanel",
        "TournamentResultPanel", "TournamentLosePanel"};
    return names;
}

const std::vector<std::string>& ChallengePanels::directGamePanels() {
    // Leaves out the saloon confirmation, the tournament panels, BonusResultPanel and
    // PvPPricePanel, which the challenge list has.
    static const std::vector<std::string> names{
        "Leaderboard",   "ChallengeTypePanel",    "InvitePanel", "ChallengePanel",
        "SettingsPanel", "ChallengeRequestPanel", "AlertPanel",  "WaitingForChallengePanel",
        "SaloonsPanel",  "PvPResultPanel",        "PvPLosePanel"};
    return names;
}

}  // namespace online::challenge
