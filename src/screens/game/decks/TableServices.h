// What the card table needs of the running game, handed to each table when
// the game screen builds it. Every pointer is required: check() names the
// first one missing, so a table that lacks a service fails when it is made.
#pragma once

#include <stdexcept>
#include <string>

namespace frame::models {
class GameModel;
}
namespace platform::gpu {
class AnimationClock;
class Stage;
}  // namespace platform::gpu
namespace platform::mvc {
class EventDispatcher;
}
namespace platform::tween {
class TweenEngine;
}

namespace screens::game::decks {

// The two facts of the game screen the table reads at run time.
class GameScreenState {
public:
    virtual ~GameScreenState() = default;
    // The game screen's artwork is drawn; deck views wait for it.
    virtual bool assetsLoaded() const = 0;
    // The game-server connection is up; without it move requests are ignored.
    virtual bool serverConnected() const = 0;
};

struct TableServices {
    frame::models::GameModel* gameModel = nullptr;
    // The core dispatcher: engine and online requests, sounds.
    platform::mvc::EventDispatcher* dispatcher = nullptr;
    platform::tween::TweenEngine* tweens = nullptr;
    // Plays the joker mascot's frame clips.
    platform::gpu::AnimationClock* animationClock = nullptr;
    // The GPU stage: while it is not touchable no touch reaches the table.
    platform::gpu::Stage* stage = nullptr;
    const GameScreenState* screen = nullptr;

    void check() const {
        auto need = [](const void* service, const char* name) {
            if (service == nullptr) {
                throw std::invalid_argument(std::string("card table: missing service ") + name);
            }
        };
        need(gameModel, "gameModel");
        need(dispatcher, "dispatcher");
        need(tweens, "tweens");
        need(animationClock, "animationClock");
        need(stage, "stage");
        need(screen, "screen");
    }
};

}  // namespace screens::game::decks
