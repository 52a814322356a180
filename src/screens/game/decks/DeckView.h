// The view of one deck of a table model. Bound to its deck, it rebuilds one
// card view per card in its GPU container at every change of the deck's card
// list, lays the cards out with its offsets, renders stacks of cards into one
// texture for drags and move animations, and tells the animator where cards
// lie and where the next card goes. It raises "change" (a plain event on
// itself) after each rebuild caused by a change of the card list.
//
// Deck views are shared objects (make them with DeckView::create and its
// kin); everything that calls one back later holds it weakly.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/table/AbstractDeck.h"
#include "platform/bind/Subscription.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/Point.h"
#include "platform/gpu/Rectangle.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/tween/Handle.h"
#include "platform/tween/TweenVars.h"
#include "screens/game/cards/GpuCardView.h"
#include "screens/game/decks/DeckContext.h"
#include "screens/game/decks/GpuDeckView.h"

namespace screens::game::decks {

enum class CardSize { Big, Small };

class DeckView : public platform::mvc::EventDispatcher,
                 public std::enable_shared_from_this<DeckView> {
public:
    static constexpr const char* CHANGE = "change";

    DeckView(DeckContextPtr context, std::string saloonId, float hOffset = 0, float vOffset = 0,
             CardSize size = CardSize::Big);
    ~DeckView() override;
    DeckView(const DeckView&) = delete;
    DeckView& operator=(const DeckView&) = delete;

    template <typename T, typename... Args>
    static std::shared_ptr<T> make(Args&&... args) {
        auto view = std::make_shared<T>(std::forward<Args>(args)...);
        view->build();
        return view;
    }

    // Takes the touch lock of game controls and remembers the GPU parent;
    // run once the GPU container has been put into the table.
    virtual void initialize();
    // Stops following the deck, destroys the card views and the GPU
    // container and releases the snapshots; run when the table leaves.
    virtual void destroy();
    bool isDestroyed() const { return destroyed_; }

    const engine::table::DeckPtr& deck() const { return deck_; }
    void setDeck(engine::table::DeckPtr deck);
    const std::shared_ptr<GpuDeckView>& view() const { return view_; }
    const std::vector<std::shared_ptr<cards::GpuCardView>>& cardViews() const { return cardViews_; }
    float hOffset() const { return hOffset_; }
    float vOffset() const { return vOffset_; }
    bool useSmallCards() const { return small_; }
    const std::string& saloonId() const { return saloonId_; }

    float x() const { return x_; }
    float y() const { return y_; }
    virtual void setX(float x);
    virtual void setY(float y);
    void setPosition(float x, float y) {
        setX(x);
        setY(y);
    }

    virtual void updateCards();
    void updateAll() { updateCards(); }
    // Shows the existing card views again at their layout positions.
    virtual void displayCards();
    std::shared_ptr<cards::GpuCardView> getCardView(const engine::table::CardPtr& card) const;
    // One image of the listed cards (first = lowest), drawn face up, placed
    // where the first lies; their card views are hidden. None for an empty
    // picture.
    std::shared_ptr<platform::gpu::Image> getTtOfCardsView(const engine::table::CardList& cards);
    platform::gpu::Point getNextCardPosition() const;
    platform::gpu::Point getLastCardPosition() const;
    platform::gpu::Point getFirstOpenCardPosition() const;
    void hideCards(const engine::table::CardList& cards);
    // The container's bounds in target's space (halved for small cards).
    std::optional<platform::gpu::Rectangle> getCardBounds(const platform::gpu::Node* target) const;
    // Puts the container back into its remembered parent and place.
    virtual void toDefault();

protected:
    void build();
    virtual void positionCard(cards::GpuCardView& cardView, std::size_t index);
    virtual void destroyCards();
    virtual void initCard(const std::shared_ptr<cards::GpuCardView>&) {}
    virtual void destroyCard(const std::shared_ptr<cards::GpuCardView>& cardView);
    // Every card view again on top, placed, restored and shown.
    void redisplayAll();
    platform::tween::TweenVars ownedVars() const;

    DeckContextPtr context_;
    std::string saloonId_;
    float hOffset_;
    float vOffset_;
    bool small_;
    std::shared_ptr<GpuDeckView> view_;
    std::weak_ptr<platform::gpu::Container> viewParent_;
    float x_ = 0;
    float y_ = 0;
    engine::table::DeckPtr deck_;
    std::vector<std::shared_ptr<cards::GpuCardView>> cardViews_;

private:
    platform::bind::Subscription deckWatch_;
    platform::bind::Subscription touchableBinding_;
    platform::tween::Handle retry_;
    bool destroyed_ = false;
};

}  // namespace screens::game::decks
