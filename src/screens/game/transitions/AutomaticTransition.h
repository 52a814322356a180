// The move animator of the player's table: every move request the engine or
// the stock tap writes into the table model (automaticTransition for moves,
// hintTransition for hints) is set here, played with the effect of its type,
// and only when the animation has ended is the request completed, so its
// callback applies the move. While moves play the GPU stage takes no
// touches; hints never take or release that lock. It is a GPU container that
// the table puts above its deck containers; its tweens and delayed calls
// belong to the table's owner token and end with the table.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/table/TransitionRequest.h"
#include "platform/gpu/Container.h"
#include "platform/gpu/Point.h"
#include "platform/tween/TweenVars.h"
#include "screens/game/decks/DeckContext.h"

namespace screens::game::decks {
class DeckView;
}

namespace screens::game::transitions {

class AutomaticTransition : public platform::gpu::Container {
public:
    static constexpr const char* FLIP = engine::table::TransitionRequest::FLIP;
    static constexpr const char* HINT = engine::table::TransitionRequest::HINT;
    static constexpr const char* JOKER = engine::table::TransitionRequest::JOKER;
    static constexpr const char* HIDDEN_FLIP = engine::table::TransitionRequest::HIDDEN_FLIP;
    static constexpr const char* HIDDEN_2_FLIP = engine::table::TransitionRequest::HIDDEN_2_FLIP;

    // decks: the table's deck views in view order. An opponent's animator
    // would never lock the stage.
    enum class Side { Player, Opponent };
    AutomaticTransition(decks::DeckContextPtr context,
                        const std::vector<std::shared_ptr<decks::DeckView>>& decks,
                        Side side = Side::Player);

    // Plays the request at once; nothing for none.
    void setTransition(const engine::table::TransitionRequestPtr& request);
    // Requests of moves being played (hints not counted).
    int count() const { return cnt_; }
    // The table is going: forget the decks and give the stage back if this
    // animator holds it. The table's owner token cancels the animations.
    void cancel();

private:
    std::shared_ptr<decks::DeckView> findView(const engine::table::DeckPtr& deck) const;
    platform::gpu::Point toLocal(const decks::DeckView& view, platform::gpu::Point point) const;
    void lock();
    void finish();
    void playMove(const engine::table::TransitionRequestPtr& request,
                  const std::shared_ptr<decks::DeckView>& source,
                  const std::shared_ptr<decks::DeckView>& target);
    void playFlip(const engine::table::TransitionRequestPtr& request,
                  const std::shared_ptr<decks::DeckView>& source);
    void playHint(const engine::table::TransitionRequestPtr& request,
                  const std::shared_ptr<decks::DeckView>& source,
                  const std::shared_ptr<decks::DeckView>& target);
    void playJoker(const engine::table::TransitionRequestPtr& request,
                   const std::shared_ptr<decks::DeckView>& source,
                   const std::shared_ptr<decks::DeckView>& target);
    void playStockDraw(const engine::table::TransitionRequestPtr& request,
                       const std::shared_ptr<decks::DeckView>& source,
                       const std::shared_ptr<decks::DeckView>& target);
    void playHiddenFlip(const engine::table::TransitionRequestPtr& request,
                        const std::shared_ptr<decks::DeckView>& source,
                        const std::shared_ptr<decks::DeckView>& target);
    platform::tween::TweenVars vars(platform::tween::Ease ease, double delay = 0) const;

    decks::DeckContextPtr context_;
    std::vector<std::weak_ptr<decks::DeckView>> decks_;
    Side side_;
    int cnt_ = 0;
    bool cancelled_ = false;
};

}  // namespace screens::game::transitions
