// The GPU side of one table (the player's or the opponent's): the deck
// containers, the invisible stock button (put over the player's stock in the
// table's parent), the score pop-ups, the column hint and the move
// animator's layer on top. The table views make it (at y 100 of their host)
// and destroy it; the game screen reads stockButton(), hintClip() and
// transition(), and adds the host's other layers around it.
#pragma once

#include <functional>
#include <memory>

#include "engine/table/CardVO.h"
#include "platform/gpu/Button.h"
#include "platform/gpu/Point.h"
#include "platform/gpu/TextField.h"
#include "screens/game/cards/HintClip.h"
#include "screens/game/decks/TransitionHost.h"
#include "ui/gpu/GpuAbstractView.h"

namespace platform::tween {
class TweenEngine;
}
namespace screens::game::transitions {
class AutomaticTransition;
}

namespace screens::game::table {

class GpuSolitaireTable : public ui::gpu::GpuAbstractView, public decks::TransitionHost {
public:
    static constexpr float STOCK_BUTTON_X = 645;
    static constexpr float STOCK_BUTTON_Y = 7;

    explicit GpuSolitaireTable(platform::tween::TweenEngine& tweens);
    ~GpuSolitaireTable() override;

    // "+score" rising and fading at a point in the table's coordinates.
    std::shared_ptr<platform::gpu::TextField> showScore(platform::gpu::Point point, int score);
    // The stock handler; the first call makes the stock button.
    void setClickCallBack(std::function<void()> callback);
    const std::shared_ptr<platform::gpu::Button>& stockButton() const { return stockButton_; }
    // The hint under a column; without a container or cards it only clears.
    void showHint(platform::gpu::Container* deckContainer, const engine::table::CardList& cards);
    const std::shared_ptr<cards::HintClip>& hintClip() const { return hint_; }
    const std::shared_ptr<transitions::AutomaticTransition>& transition() const {
        return transition_;
    }
    void setTransition(std::shared_ptr<transitions::AutomaticTransition> transition);
    void updateTransition() override;
    void destroy(bool flag = false) override;

private:
    platform::tween::TweenEngine& tweens_;
    std::shared_ptr<platform::gpu::Button> stockButton_;
    std::function<void()> clickCallBack_;
    std::shared_ptr<cards::HintClip> hint_;
    std::shared_ptr<transitions::AutomaticTransition> transition_;
};

}  // namespace screens::game::table
