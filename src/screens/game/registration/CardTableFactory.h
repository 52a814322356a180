// The card-table module's tables behind the game screen's table interface:
// the player's KlondikeSolitaireTable and the opponent's foundations, the
// card skin, the drag manager's layer and its drop targets.
#pragma once

#include <memory>

#include "screens/game/decks/TableServices.h"
#include "screens/game/host/GameTable.h"

namespace platform::assets {
class AssetManager;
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
namespace frame::models {
class GameModel;
}

namespace screens::game {

class CardTableFactory : public host::TableFactory, public decks::GameScreenState {
public:
    CardTableFactory(platform::assets::AssetManager& assets, platform::tween::TweenEngine& tweens,
                     platform::gpu::AnimationClock& animationClock, platform::gpu::Stage& stage,
                     std::function<bool()> serverConnected);
    ~CardTableFactory() override;

    // The core and its game model, once the core is built; the tables need them.
    void attach(platform::mvc::EventDispatcher& core, frame::models::GameModel& model);

    std::shared_ptr<host::GameTable> playerTable(platform::gpu::Container& host) override;
    std::shared_ptr<host::GameTable> opponentTable(platform::gpu::Container& host) override;
    std::shared_ptr<platform::gpu::Node> dragLayer() const override;
    void initCardSkin() override;
    void resetDropTargets() override;
    bool isDragging() const override;

    bool assetsLoaded() const override;
    bool serverConnected() const override;

private:
    decks::TableServices tableServices() const;

    platform::assets::AssetManager& assets_;
    platform::tween::TweenEngine& tweens_;
    platform::gpu::AnimationClock& animationClock_;
    platform::gpu::Stage& stage_;
    std::function<bool()> serverConnected_;
    platform::mvc::EventDispatcher* core_ = nullptr;
    frame::models::GameModel* model_ = nullptr;
};

}  // namespace screens::game
