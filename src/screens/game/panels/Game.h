// The screen of every game against an opponent (head-to-head against a human
// or a bot, direct challenge, rematch, tournament rounds, the tutorial game):
// the table controls with the opponent's foundations and the player's table,
// and the chat 200 ms later.
#pragma once

#include <memory>

#include "screens/game/panels/GameBase.h"

namespace screens::game::host {
class GameTable;
}
namespace screens::game::controls {
class TableControlsView;
}

namespace screens::game::panels {

class Game : public GameBase {
public:
    static constexpr std::int64_t CHAT_DELAY_MS = 200;

    Game(const host::GameScreenServices& services, const menu::MenuServices& menuServices,
         bool ignored = true);
    ~Game() override;

    std::string_view className() const override { return "Game"; }
    void onRemovedFromStage() override;

    controls::TableControlsView* controls() const { return controls_.get(); }

protected:
    void showPanel() override;

private:
    std::shared_ptr<controls::TableControlsView> controls_;
    std::shared_ptr<host::GameTable> opponentTable_;
    std::shared_ptr<host::GameTable> playerTable_;
    platform::bind::Subscription chat_;
};

}  // namespace screens::game::panels
