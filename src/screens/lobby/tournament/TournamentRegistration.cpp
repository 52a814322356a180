/*
 * Fills the panel factory with one creation function per screen name; no panel is built until a
 * PanelRequest for that name reaches its function. The tournament screens need nothing from the
 * request, while the others take their input from its argument, from the running context or from
 * both. A function that lacks its input logs an error and returns nullptr, so a request can end
 * without a panel.
 */
#include "screens/lobby/tournament/TournamentRegistration.h"

#include "frame/context/Context.h"
#include "online/challenge/ChallengeOffer.h"
#include "platform/debug/Log.h"
#include "screens/lobby/challenge/ChallengePanel.h"
#include "screens/lobby/challenge/ChallengeRequestPanel.h"
#include "screens/lobby/challenge/ChallengeSaloonPanel.h"
#include "screens/lobby/challenge/WaitingForChallengePanel.h"
#include "screens/lobby/invite/InvitePanel.h"
#include "screens/lobby/invite/SurpassFriendPanel.h"
#include "screens/lobby/tournament/Tournament4.h"
#include "screens/lobby/tournament/Tournament8.h"
#include "screens/lobby/tournament/TournamentTypePanel.h"
#include "ui/panels/PanelFactory.h"

namespace screens::lobby::tournament {

namespace challenge = screens::lobby::challenge;
namespace invite = screens::lobby::invite;
using frame::core::events::PanelRequest;
using ui::panels::Panel;
using ui::panels::PanelFactory;

namespace {

// The offer a challenge panel is built for, or none (logged) when the
// request carries something else.
std::optional<online::challenge::ChallengeOffer> offerOf(const PanelRequest& request) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so an empty
    // argument and a wrong one both end in the log line below. The match is on the exact type: a
    // shared_ptr to an offer, for instance, would not be accepted.
    if (const auto* offer = std::any_cast<online::challenge::ChallengeOffer>(&request.argument)) {
        return *offer;
    }
    platform::debug::Log::error("challenge", request.panel() + " was asked for without its offer");
    return std::nullopt;
}

}  // namespace

void registerTournamentScreens() {
    // The strings are the keys that requests ask by. For this panel and Tournament8 they equal
    // what className() returns, so a rename has to change both.
    PanelFactory::registerPanel("TournamentTypePanel",
                                [](const PanelRequest&) -> std::shared_ptr<Panel> {
                                    return std::make_shared<TournamentTypePanel>();
                                });
    PanelFactory::registerPanel("Tournament4", [](const PanelRequest&) -> std::shared_ptr<Panel> {
        return std::make_shared<Tournament4>();
    });
    PanelFactory::registerPanel("Tournament8", [](const PanelRequest&) -> std::shared_ptr<Panel> {
        return std::make_shared<Tournament8>();
    });
    // The confirmation runs the accept step as its button continuation and
    // the refusal as its close one.
    PanelFactory::registerPanel(
        "ChallengeSaloonPanel", [](const PanelRequest& request) -> std::shared_ptr<Panel> {
            // offerOf has already logged when it returns none, so the null result needs no message
            // of its own here.
            auto offer = offerOf(request);
            if (!offer) {
                return nullptr;
            }
            return std::make_shared<challenge::ChallengeSaloonPanel>(
                offer->user, offer->saloon, request.buttonCallback, request.closeCallback);
        });
    PanelFactory::registerPanel("WaitingForChallengePanel",
                                [](const PanelRequest& request) -> std::shared_ptr<Panel> {
                                    auto offer = offerOf(request);
                                    if (!offer) {
                                        return nullptr;
                                    }
                                    return std::make_shared<challenge::WaitingForChallengePanel>(
                                        offer->user, offer->saloon);
                                });
    PanelFactory::registerPanel(
        "ChallengeRequestPanel", [](const PanelRequest& request) -> std::shared_ptr<Panel> {
            auto offer = offerOf(request);
            if (!offer) {
                return nullptr;
            }
            return std::make_shared<challenge::ChallengeRequestPanel>(offer->user, offer->saloon);
        });
    // The grid invites through the web-call catalogue of the running start.
    PanelFactory::registerPanel("InvitePanel", [](const PanelRequest&) -> std::shared_ptr<Panel> {
        // Looked up when the panel is asked for, not at registration, so registering does not need
        // the catalogue to exist yet and each request uses the one current at that moment.
        services::web::CallsMap* calls = frame::context::Context::callsMap();
        if (calls == nullptr) {
            platform::debug::Log::error("invite", "InvitePanel needs the web-call catalogue");
            return nullptr;
        }
        return std::make_shared<invite::InvitePanel>(*calls);
    });
    // The list of online friends is the request's argument.
    PanelFactory::registerPanel(
        "ChallengePanel", [](const PanelRequest& request) -> std::shared_ptr<Panel> {
            services::web::CallsMap* calls = frame::context::Context::callsMap();
            // The argument must hold exactly a std::vector of json values; a single json array
            // with the same friends would give null here. An empty vector passes, since only a
            // missing list is refused.
            const auto* friends = std::any_cast<std::vector<nlohmann::json>>(&request.argument);
            if (calls == nullptr || friends == nullptr) {
                platform::debug::Log::error(
                    "challenge", "ChallengePanel needs the web-call catalogue and its friends");
                return nullptr;
            }
            return std::make_shared<challenge::ChallengePanel>(*friends, *calls);
        });
    // The surpassed friend is the request's argument.
    PanelFactory::registerPanel(
        "SurpassFriendPanel", [](const PanelRequest& request) -> std::shared_ptr<Panel> {
            services::web::CallsMap* calls = frame::context::Context::callsMap();
            const auto* user = std::any_cast<frame::vos::UserPtr>(&request.argument);
            // Three separate failures: no catalogue, an argument of another type, and a UserPtr
            // that holds null. The order matters, as *user may be read only once user itself is
            // known not to be null.
            if (calls == nullptr || user == nullptr || !*user) {
                platform::debug::Log::error(
                    "invite", "SurpassFriendPanel needs the web-call catalogue and its friend");
                return nullptr;
            }
            return std::make_shared<invite::SurpassFriendPanel>(*user, *calls);
        });
}

}  // namespace screens::lobby::tournament
