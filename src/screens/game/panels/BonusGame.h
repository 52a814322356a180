// The screen of the solo bonus game: the table controls in bonus mode with
// the bonus bar and the player's table; no opponent and no chat.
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

class BonusGame : public GameBase {
public:
    BonusGame(const host::GameScreenServices& services, const menu::MenuServices& menuServices);
    ~BonusGame() override;

    std::string_view className() const override { return "BonusGame"; }
    void onRemovedFromStage() override;

    controls::TableControlsView* controls() const { return controls_.get(); }

protected:
    void showPanel() override;

private:
    std::shared_ptr<controls::TableControlsView> controls_;
    std::shared_ptr<host::GameTable> playerTable_;
};

}  // namespace screens::game::panels
