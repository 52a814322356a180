// The steps that every match start shares: the random draws (round, seeds),
// the local stake, reading a MatchRecord into the model, and starting a game
// against a human (the deal goes to the room first, then the opponent
// watcher and the game screen) or against a bot (no room, nothing sent).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/support/DelayedCalls.h"
#include "frame/core/utils/RandomSource.h"
#include "online/data/DataPorts.h"
#include "online/match/MatchRecord.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/mvc/Injector.h"

namespace frame::models {
class GameModel;
}
namespace frame::core::commands {
class ServerTransport;
}

namespace online::match {

class MatchStarter {
public:
    static constexpr const char* ANONYMOUS_PHOTO = "assets/img/anonymous.png";

    void inject(const platform::mvc::Injector& injector);

    // A whole number from 0 to n - 1 (n times a random fraction, truncated).
    std::uint32_t draw(double n) const;
    std::int32_t drawRound() const { return static_cast<std::int32_t>(draw(4)); }
    std::uint32_t drawVirtualSeed() const { return draw(1'000'000); }
    std::uint32_t drawBonusSeed() const { return draw(4'294'967'295.0); }
    frame::core::utils::RandomSource& random() const;

    // The current saloon's coin stake, 0 without a saloon.
    std::int32_t stake() const;
    void takeStake() const;
    std::string currentSaloonId() const;
    // The statistics of a staked start: the pot is the stake, in the current saloon.
    void recordStake() const;
    // Marks the opponent kind and sends the head-to-head attempt record.
    void recordAttempt(bool opponent) const;

    void applyRecord(const MatchRecord& record) const;
    void trackStart(std::uint32_t seed) const;
    // RESET {sequence: seed}; once the room acknowledged the deal: the
    // opponent table, the watcher, then the panels go and a new Game opens.
    void startHuman(std::uint32_t seed, std::vector<std::string> panels) const;
    // RESET {sequence, noSend}, the end of an action, the bot flag, the
    // opponent table, then the panels go and a new Game opens.
    void startVirtual(std::uint32_t seed, std::vector<std::string> panels) const;
    void openGame(std::vector<std::string> panels, const char* screen = "Game") const;

    frame::models::GameModel* model = nullptr;                 // not owned
    platform::mvc::EventDispatcher* core = nullptr;            // not owned
    frame::core::commands::ServerTransport* server = nullptr;  // not owned
    engine::support::DelayedCalls* delayedCalls = nullptr;     // not owned
    frame::core::utils::RandomSource* randomSource = nullptr;  // not owned
    online::data::DataPorts ports;

private:
    void dispatch(platform::mvc::Event&& event) const;
};

}  // namespace online::match
