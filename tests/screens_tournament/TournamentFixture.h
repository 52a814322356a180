// The UI fixture with the bracket's art, a seeded random source, a player
// and a tournament of bots written into the model as online play leaves it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frame/core/events/GameEvent.h"
#include "frame/core/events/GamePayloads.h"
#include "frame/core/utils/RandomSource.h"
#include "frame/vos/LaunchParams.h"
#include "frame/vos/PlayerVO.h"
#include "frame/vos/SaloonVO.h"
#include "frame/vos/TournamentVO.h"
#include "ui/UiFixture.h"

namespace tourtest {

// Prepares a repeatable bracket scene: plain textures under the bracket's art names, a fixed
// random seed, a saloon, a player and a finished or half-played tournament in the game model.
// SetUp fills the model and starts recording RESET events; a test then calls makeTournament and
// moves time with advance, which steps tweens and clock together. The random source is shared
// beyond the fixture, so TearDown takes it out again.
inline void addBracketArt(platform::assets::AssetManager& assets) {
    const std::vector<std::tuple<std::string, int, int>> sizes = {
        {"TourUserBg8A0000", 74, 84},    {"TourUserBg8B0000", 74, 84},
        {"TourUserBg8C0000", 74, 84},    {"TourPath00000", 36, 86},
        {"TourPath10000", 36, 171},      {"TourPath20000", 36, 341},
        {"TourCenter0000", 180, 92},     {"TourCup0000", 320, 320},
        {"TourVSCountA0000", 90, 40},    {"TourVSCountB0000", 90, 40},
        {"CountdownA0000", 120, 120},    {"CountdownB0000", 120, 120},
        {"CountdownC0000", 120, 120},    {"SmallLoaderClip0000", 48, 48},
        {"SmallLoaderClip0001", 48, 48}, {"TourGreenButton0000", 260, 80},
        {"PanelVS0000", 80, 60},         {"IconCoin0000", 48, 48},
        {"TimerClip0000", 80, 80},       {"TimerClip0001", 80, 80},
    };
    for (const auto& [name, width, height] : sizes) {
        assets.addTexture(name, platform::gpu::Texture::fromColor(width, height, 0xFF806040));
    }
}

class TournamentFixture : public uitest::UiFixture {
protected:
    void SetUp() override {
        uitest::UiFixture::SetUp();
        addBracketArt(*assets);
        // The fixed seed makes draws from the general source come out the same on each run.
        frame::core::utils::RandomSource::setGeneral(
            std::make_shared<frame::core::utils::SeededRandomSource>(7));
        gameModel().tournamentDelayRules = nlohmann::json::parse(
            R"([{"a":4,"b":5,"c":0},{"a":3,"b":5,"c":2},{"a":4,"b":6,"c":2},{"a":3,"b":4,"c":2}])");
        auto saloon = std::make_shared<frame::vos::SaloonVO>();
        saloon->id = std::string("s1");
        saloon->versusNoCooldownCoinsCost = 200;
        saloon->versusTimerId = std::string("v1");
        saloon->versusCooldown = 600;
        gameModel().saloons = std::vector<frame::vos::SaloonPtr>{saloon};
        gameModel().currentSaloon = saloon;
        player = std::make_shared<frame::vos::PlayerVO>();
        player->userId = std::string("100");
        player->username = std::string("Me_Player");
        player->saloons = std::vector<std::string>{"s1"};
        player->coins = 1000;
        player->photo = std::string("http://127.0.0.1/photo/me");
        gameModel().player = player;
        gameModel().launchParams = std::make_shared<frame::vos::LaunchParams>();
        subscriptions.add(core->listen(
            frame::core::events::GameEvent::RESET, [this](platform::mvc::Event& event) {
                // Each RESET is counted, with or without a payload, but the seed changes only when
                // the event carries game data. The callback is kept so that a test can call it
                // when it chooses.
                ++resets;
                resetCallback = event.callback;
                if (auto* data = std::any_cast<frame::core::events::ResetGameData>(&event.data)) {
                    seed = data->sequence;
                }
            }));
    }
    void TearDown() override {
        frame::core::utils::RandomSource::setGeneral(nullptr);
        uitest::UiFixture::TearDown();
    }

    frame::models::GameModel& gameModel() { return *core->gameModel(); }

    // Display frames of 1/60 s with the clock kept on the tween engine's
    // time to the millisecond, so timers and tweens agree over a minute.
    void advance(double seconds) {
        const double frame = 1.0 / 60;
        double left = seconds;
        while (left > 1e-9) {
            // The last frame is cut to what is left: 0.04 s runs as two full frames and one of
            // about 0.0067 s. The tiny threshold in the loop condition stops rounding residue from
            // adding another frame.
            const double dt = left < frame ? left : frame;
            tweens.step(dt);
            elapsed_ += dt;
            // The running total is rounded, not the single frame. Three frames give targets of 17,
            // 33 and 50 ms, so the clock moves by 17, 16 and 17; rounding each frame alone would
            // give 51.
            const auto target = static_cast<std::int64_t>(elapsed_ * 1000 + 0.5);
            clock.advance(target - advancedMs_);
            advancedMs_ = target;
            left -= dt;
        }
        stage.flushDeferred();
    }

    // The number becomes the user id, so it must differ between bots and must not be 100, which is
    // the player's id.
    frame::vos::UserPtr bot(int n) {
        auto user = std::make_shared<frame::vos::UserVO>();
        user->userId = std::to_string(n);
        user->username = "Bot" + std::to_string(n) + "_x";
        user->saloons = std::vector<std::string>{"s1", "s2"};
        user->photo = "http://127.0.0.1/photo/" + std::to_string(n);
        return user;
    }

    // A bracket of that many entrants with the player at playerIndex, and the
    // rounds played so far: the player wins every pair, the lower index wins others.
    void makeTournament(std::size_t entrants, std::size_t playerIndex, std::size_t rounds) {
        auto tournament = std::make_shared<frame::vos::TournamentVO>();
        std::vector<frame::vos::UserPtr> column;
        for (std::size_t i = 0; i < entrants; ++i) {
            // A bot's number is its index plus one, and the player's number is left out: with the
            // player at index 2 of 8, the bots are 1, 2 and 4 to 8. An index past the end gives a
            // bracket without the player.
            column.push_back(i == playerIndex ? frame::vos::UserPtr(player)
                                              : bot(static_cast<int>(i + 1)));
        }
        tournament->players = column;
        tournament->steps.push_back(column);
        // The first column counts as a round, so 0 and 1 both leave it alone, while 3 rounds of 8
        // entrants give columns of 8, 4 and 2.
        for (std::size_t r = 1; r < rounds; ++r) {
            std::vector<frame::vos::UserPtr> next;
            // This reference points into steps, so the new column is appended only after the loop
            // has finished reading from it.
            const auto& before = tournament->steps.back();
            for (std::size_t i = 0; i + 1 < before.size(); i += 2) {
                // A winner lands at half its index: a player at index 5 of 8 moves to 2 and then
                // to 1. An entrant without a partner in an odd column is dropped.
                next.push_back(before[i + 1] == player ? before[i + 1] : before[i]);
            }
            tournament->steps.push_back(next);
        }
        gameModel().tournament = tournament;
    }

    frame::vos::PlayerPtr player;
    int resets = 0;
    std::uint32_t seed = 0;
    platform::mvc::Callback resetCallback;

private:
    // Both totals carry over between calls of advance, so rounding errors do not build up over
    // many short calls.
    double elapsed_ = 0;
    std::int64_t advancedMs_ = 0;
};

}  // namespace tourtest
