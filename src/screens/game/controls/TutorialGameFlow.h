// The tutorial game's step flow and the End tips of the table controls: it
// starts the steps on the overlay, waits for the move, tap or button press
// that ends each one, plays the tutor's own move, switches auto-play and the
// tutor's bot, records each finished step in the funnel and, after the
// tutorial or on a first-level player's screen, points at the End button.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/bind/Subscription.h"
#include "platform/gpu/Node.h"

namespace screens::game::tutorial {
class GpuTutorGame;
}

namespace screens::game::controls {

class TableControlsView;

class TutorialGameFlow {
public:
    static constexpr std::int64_t START_DELAY_MS = 500;
    static constexpr std::int64_t JOKER_BLOCK_MS = 3800;
    static constexpr int COUNTED_MOVES = 6;

    // controls owns the flow and outlives it.
    explicit TutorialGameFlow(TableControlsView& controls);
    ~TutorialGameFlow();

    // Whether the screen gets an overlay: the tutorial game, any screen after
    // it, or a player of level 1.
    bool wanted() const;
    // Makes the overlay and hands it to the frame; hidden when only End tips follow.
    void createOverlay();
    tutorial::GpuTutorGame* overlay() const { return overlay_.get(); }
    void scheduleStart();
    void start();

    // A tick of the server clock: the timed End tip.
    void onServerTick();
    // The player's score changed: the timed tip's clock starts again.
    void resetEndGame();
    void hideOverlay();
    // The End button ends the game without asking while the first-run tip shows.
    bool endsWithoutAlert() const;
    bool inputBlocked() const { return inputBlocked_; }
    int movesCounter() const { return movesCounter_; }

    void stop();

private:
    void listenOnce(const char* type, void (TutorialGameFlow::*next)());
    void afterAce1();
    void onPointsTap();
    void afterAce2();
    void onOpponentTap();
    void afterJoker();
    void afterJokerBlock();
    void afterUndo();
    void onUndo2Tap();
    void countMove();
    void blockInput(bool block);
    void record(const char* step) const;
    std::int64_t now() const;

    TableControlsView& controls_;
    std::shared_ptr<tutorial::GpuTutorGame> overlay_;
    platform::bind::Subscription stepListener_;
    platform::bind::Subscription movesListener_;
    platform::bind::Subscription pending_;
    platform::gpu::NodeListenerId rootClick_ = 0;
    std::int64_t endGameTimestamp_ = 0;
    bool tutorialShown_ = false;
    bool giveUpTutorialShown_ = false;
    int movesCounter_ = 1;
    bool inputBlocked_ = false;
    bool stopped_ = false;
};

}  // namespace screens::game::controls
