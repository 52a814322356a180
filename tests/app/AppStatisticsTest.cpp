// The statistics and notices of online play in the running app, against the
// local servers with their matching and tournaments: a head-to-head start's
// attempt record and the funnel's steps reach the local relay, and a
// tournament bot that gave up while behind shows the opponent-left notice
// for five seconds before the bracket comes back.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AppFixture.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/vos/SaloonVO.h"
#include "platform/gpu/TextField.h"
#include "server/game/match/MatchService.h"
#include "server/game/tournament/TournamentService.h"
#include "services/stats/StatsVars.h"
#include "ui/panels/Panel.h"

namespace {

using frame::core::events::WorldEvent;
using nlohmann::json;

// The first guest a fresh ledger makes; marked as having played before, so
// its start opens the lobby instead of the first-run tutorial game.
constexpr const char* RETURNING_GUEST = "900000001";

// Depth first, the texts are appended in the order of the tree and the vector is not emptied
// first, so callers pass a new one. A child that is neither a text field nor a container is
// skipped. Visibility is not asked, so the text of a hidden field is collected too.
void collectTexts(const platform::gpu::Container& node, std::vector<std::string>& texts) {
    for (const auto& child : node.children()) {
        if (const auto* field = dynamic_cast<const platform::gpu::TextField*>(child.get())) {
            texts.push_back(field->text());
        } else if (const auto* container =
                       dynamic_cast<const platform::gpu::Container*>(child.get())) {
            collectTexts(*container, texts);
        }
    }
}

// The base fixture brings the local servers and an app; this one adds matching and tournaments to
// the game server, then replaces the app with one whose environment switches the funnel on.
class AppStatistics : public app_test::AppStartup {
protected:
    AppStatistics() {
        matches = server::game::match::MatchService::create(servers.io, *servers.data);
        tournaments = server::game::tournament::TournamentService::create(*servers.data);
        matches->install(*servers.game);
        tournaments->install(*servers.game);
        // A start of type "tournament" that reaches the match service is passed on to the
        // tournament service. The lambda reads the fixture's member at the time of the call, so
        // tournaments must stay set while games can start.
        matches->setGameStarter("tournament",
                                [this](server::game::GameServer& server,
                                       const server::game::ExtensionRequest& request) {
                                    return tournaments->startGame(server, request);
                                });
        servers.game->players()->recordLogin(RETURNING_GUEST, true, 0);
        // The funnel is switched on and sent to the local relay.
        root.reset();
        // The order matters: the old app is destroyed while its statics still stand, then the
        // statics are reset, and only then is the new app built on them.
        app_test::resetStatics();
        app::AppOptions settings = options();
        const std::string host = servers.relay->funnelHost();
        // The host is captured by value because the function outlives this constructor, where the
        // local string ends.
        settings.environment = [host](const std::string& name) -> std::optional<std::string> {
            if (name == "GAME_FUNNEL_HOST") {
                return host;
            }
            if (name == "GAME_FUNNEL_ENABLED") {
                return std::string("true");
            }
            // Every other name is answered as unset, so no variable of the machine that runs the
            // tests comes through here.
            return std::nullopt;
        };
        root = std::make_unique<app::AppRoot>(std::move(settings));
    }
    // Members of this class are destroyed before those of the base. Without the reset, the base's
    // root would outlive matches and tournaments.
    ~AppStatistics() override {
        // The app goes before the services whose handlers it may still reach.
        root.reset();
    }

    // The tests read an empty pointer as "this screen is not open", so they wait for a panel to
    // come or go by comparing with nullptr.
    std::shared_ptr<ui::panels::Panel> live(const std::string& name) {
        return root->core()->views().getView<ui::panels::Panel>(name);
    }
    // Turns the app until the manual clock has moved by at least ms; the last turn may carry it a
    // little further. The result of runUntil is dropped, so a run that ends early is not reported
    // here.
    void runFor(std::int64_t ms) {
        const std::int64_t end = clock.nowMs() + ms;
        runUntil([&] { return clock.nowMs() >= end; });
    }
    // Goes through all the posts the relay holds at each call, so the result covers the whole test
    // so far, in the order of arrival. A record without a type counts as "" and is left out.
    std::vector<json> relayRecords(const std::string& type) const {
        std::vector<json> records;
        for (const auto& post : servers.relay->statsRelayPosts()) {
            for (const auto& record : post.records) {
                if (record.value("type", "") == type) {
                    records.push_back(record);
                }
            }
        }
        return records;
    }
    bool hasFunnelStep(const std::string& step) const {
        // Kept in a local so that begin and end belong to the same list.
        const auto steps = servers.relay->funnelSteps();
        return std::find(steps.begin(), steps.end(), step) != steps.end();
    }
    // Returns void because a fatal assertion can only leave a void function. It leaves this
    // function alone, so the caller wraps the call in ASSERT_NO_FATAL_FAILURE to stop as well.
    void screenshot(const std::string& name) {
        platform::gpu::Stage& stage = root->gpuStage();
        const int width = static_cast<int>(stage.stageWidth());
        const int height = static_cast<int>(stage.stageHeight());
        auto fonts = std::make_shared<platform::sdl::FontLibrary>(
            std::filesystem::path(GAME_BINARY_DIR) / "assets" / "fonts" / "DejaVuSans.ttf");
        auto offscreen = platform::sdl::OffscreenRenderer::create(width, height, fonts);
        ASSERT_NE(offscreen, nullptr);
        stage.render(*offscreen);
        const auto folder = std::filesystem::path(GAME_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(offscreen->savePng(folder / (name + ".png")));
    }

    std::unique_ptr<server::game::match::MatchService> matches;
    std::unique_ptr<server::game::tournament::TournamentService> tournaments;
};

TEST_F(AppStatistics, AHeadToHeadStartSendsItsAttemptRecordAndTheFunnelStepsReachTheRelay) {
    ASSERT_NO_FATAL_FAILURE(startAsGuest());
    EXPECT_TRUE(runUntil([&] { return hasFunnelStep("initServiceStart"); }))
        << "the connection start's funnel step never reached the funnel service";

    auto saloon = root->gameModel()->currentSaloon.get();
    ASSERT_NE(saloon, nullptr);
    // Read before the start, to be compared with the pot that the start writes into the
    // statistics.
    const std::int32_t stake = saloon->versusNoCooldownCoinsCost.get();
    WorldEvent start(WorldEvent::START_PVP);
    root->core()->dispatchEvent(start);
    // Nobody else searches: the server gives the player a bot at once.
    ASSERT_TRUE(runUntil([&] { return matches->waitingCount() > 0; }))
        << "the head-to-head search never reached the server";
    matches->answerWaitingWithBots(*servers.game);

    ASSERT_TRUE(runUntil([&] { return !relayRecords("attempts_pvp").empty(); }))
        << "no attempt record reached the statistics relay";
    const json attempt = relayRecords("attempts_pvp").front();
    // The fallback values are the opposite of what is expected, here and for ticket_paid: a record
    // without the field yields true and fails, instead of passing as false.
    EXPECT_EQ(attempt.value("opponent", true), false) << "a bot game counts as no opponent";
    EXPECT_EQ(attempt.value("game_type", ""), "pvp");
    EXPECT_EQ(attempt.value("saloon_id", ""), saloon->id.get());
    EXPECT_EQ(attempt.value("ticket_paid", true), false);
    EXPECT_TRUE(attempt["instance_id"].is_string()) << "the attempt carries no game instance";
    EXPECT_EQ(attempt.value("uid", ""), RETURNING_GUEST);
    const auto& vars = services::stats::StatsVars::instance();
    EXPECT_EQ(vars.total_pot, stake);
    EXPECT_EQ(vars.saloon_id, saloon->id.get());
    EXPECT_FALSE(vars.opponent);

    EXPECT_TRUE(runUntil([&] { return hasFunnelStep("start_game"); }))
        << "the first game screen's funnel step never reached the funnel service";
    // Asked only after start_game has arrived, when the funnel is known to deliver; earlier, a
    // missing step would prove nothing.
    EXPECT_FALSE(hasFunnelStep("reconnectServiceStart")) << "a step off the list was sent";
}

TEST_F(AppStatistics, ATournamentBotThatGaveUpBehindShowsTheOpponentLeftNoticeBeforeTheBracket) {
    ASSERT_NO_FATAL_FAILURE(startAsGuest());
    std::size_t evaluations = 0;
    auto counting = root->core()->listen(WorldEvent::EVALUATE_TOURNAMENT,
                                         [&](platform::mvc::Event&) { ++evaluations; });
    WorldEvent start(WorldEvent::START_TOURNAMENT, 4);
    root->core()->dispatchEvent(start);
    ASSERT_TRUE(runUntil([&] { return live("Game") != nullptr; }))
        << "the tournament's first round never opened the game screen";
    runFor(500);
    // Evaluations raised while the round opened are in this number, so the checks below look only
    // at its growth.
    const std::size_t before = evaluations;

    // The bot ends its game while the player is ahead: the player wins, and
    // to the player the bot has left the table.
    root->gameModel()->playerScore = 120;
    root->gameModel()->opponentScore = 40;
    WorldEvent giveUp(WorldEvent::OPPONENT_GIVE_UP);
    root->core()->dispatchEvent(giveUp);
    ASSERT_TRUE(runUntil([&] { return live("OpponentLeftPanel") != nullptr; }))
        << "the opponent-left notice never opened";
    EXPECT_TRUE(services::stats::StatsVars::instance().user_won);
    runFor(300);
    std::vector<std::string> texts;
    collectTexts(root->gpuStage(), texts);
    // A missing entry becomes an empty string and stops the test at the next line, before an empty
    // text field could pass for the message.
    const std::string message = frame::locale::Loc::text("opponent_left_body").value_or("");
    ASSERT_FALSE(message.empty()) << "the dictionary has no opponent-left message";
    EXPECT_NE(std::find(texts.begin(), texts.end(), message), texts.end())
        << "the notice does not show its message \"" << message << "\"";
    ASSERT_NO_FATAL_FAILURE(screenshot("tournament_opponent_left"));
    EXPECT_EQ(evaluations, before) << "the bracket came back under the notice";

    // With the 300 ms above, the notice has now stood for about 4300 ms, still short of its five
    // seconds, so it must be open and the evaluation must still be to come.
    runFor(4000);
    EXPECT_NE(live("OpponentLeftPanel"), nullptr) << "the notice closed before five seconds";
    ASSERT_TRUE(runUntil([&] { return evaluations > before; }))
        << "the tournament was never evaluated after the notice";
    EXPECT_TRUE(runUntil([&] { return live("OpponentLeftPanel") == nullptr; }))
        << "the notice stayed after the evaluation";
    EXPECT_EQ(live("Game"), nullptr) << "the game screen stayed open";
}

}  // namespace
