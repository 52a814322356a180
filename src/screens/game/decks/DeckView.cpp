/*
 * Keeps cardViews_ in step with a deck's card list by destroying and remaking the views at each
 * change. A deck view is built, given a deck with setDeck and, once its container has a parent,
 * initialized. Subclasses change the layout and the work per card through positionCard, initCard
 * and destroyCard, which the common rebuild in updateCards calls. For a drag or an animation,
 * getTtOfCardsView replaces card views with one picture and leaves them hidden until redisplayAll
 * shows them again. Callbacks registered here hold the view weakly and do nothing once it is gone.
 */
#include "screens/game/decks/DeckView.h"

#include <algorithm>
#include <cmath>

#include "frame/models/GameModel.h"
#include "frame/vos/SaloonVO.h"
#include "platform/gpu/RenderTexture.h"
#include "platform/tween/TweenEngine.h"
#include "screens/game/decks/TransitionHost.h"

namespace screens::game::decks {

using cards::GpuCardView;
using engine::table::CardList;
using engine::table::CardPtr;
using platform::gpu::Point;

namespace {
// How long a rebuild waits for the game's artwork before it tries again.
constexpr double ASSETS_RETRY_SECONDS = 0.1;
// A snapshot's bottom edge lies this far below its last card's top edge.
constexpr float STACK_CARD_DEPTH = 120;
constexpr float SNAPSHOT_MARGIN = 5;
}  // namespace

DeckView::DeckView(DeckContextPtr context, std::string saloonId, float hOffset, float vOffset,
                   CardSize size)
    : context_(std::move(context)),
      saloonId_(std::move(saloonId)),
      hOffset_(hOffset),
      vOffset_(vOffset),
      small_(size == CardSize::Small) {}

DeckView::~DeckView() = default;

// Separate from the constructor because the container gets a pointer to this view. Until it has
// run, view_ is null and updateCards returns without making cards.
void DeckView::build() {
    view_ = ui::gpu::GpuAbstractView::make<GpuDeckView>(this, small_);
}

platform::tween::TweenVars DeckView::ownedVars() const {
    platform::tween::TweenVars vars;
    vars.owner = &context_->owner;
    return vars;
}

void DeckView::initialize() {
    std::weak_ptr<DeckView> weak = weak_from_this();
    touchableBinding_ =
        context_->services.gameModel->gameControlsEnabled.bind([weak](const bool& on) {
            if (auto self = weak.lock(); self && self->view_) {
                self->view_->setTouchable(on);
            }
        });
    if (view_ && view_->parent() != nullptr) {
        // Held weakly, so a deck view doesn't keep the table's container alive; toDefault does
        // nothing once that parent has gone.
        viewParent_ =
            std::static_pointer_cast<platform::gpu::Container>(view_->parent()->shared_from_this());
    }
}

void DeckView::destroy() {
    if (destroyed_) {
        return;
    }
    // Set first, so that a deck change or a retry arriving during the teardown finds the view
    // closed and rebuilds nothing.
    destroyed_ = true;
    retry_.cancel();
    deckWatch_.reset();
    touchableBinding_.reset();
    destroyCards();
    deck_.reset();
    if (view_) {
        view_->destroy();
    }
    // The snapshot list belongs to the context that the table's decks share, so this also drops
    // the pictures made by the other decks.
    context_->snapshots.clear();
}

void DeckView::setDeck(engine::table::DeckPtr deck) {
    if (deck == deck_) {
        return;
    }
    // The old deck's watch goes before deck_ changes, so a change in the old deck can no longer
    // rebuild this view.
    deckWatch_.reset();
    deck_ = std::move(deck);
    if (deck_) {
        std::weak_ptr<DeckView> weak = weak_from_this();
        deckWatch_ =
            deck_->cards.onChange([weak](platform::bind::ListChange, size_t, const CardPtr&) {
                auto self = weak.lock();
                if (!self || self->destroyed_) {
                    return;
                }
                self->updateCards();
                // Raised after updateCards, so a listener that asks for card views or positions
                // gets those of the new list when the artwork is loaded.
                platform::mvc::Event change(CHANGE, {}, {}, platform::mvc::Bubbles::No);
                self->dispatchEvent(change);
            });
    }
    updateCards();
}

void DeckView::setX(float x) {
    x_ = x;
    if (view_) {
        view_->setX(x);
    }
}

void DeckView::setY(float y) {
    y_ = y;
    if (view_) {
        view_->setY(y);
    }
}

void DeckView::updateCards() {
    if (!deck_ || !view_ || destroyed_) {
        return;
    }
    if (!context_->services.screen->assetsLoaded()) {
        // One retry serves however many changes arrive while the artwork is loading, since the
        // rebuild reads the deck's list as it then stands. The retry calls the virtual
        // updateCards, so a subclass's own steps run again as well.
        if (!retry_.isActive()) {
            std::weak_ptr<DeckView> weak = weak_from_this();
            platform::tween::CallVars vars;
            vars.owner = &context_->owner;
            retry_ = context_->services.tweens->delayedCall(
                ASSETS_RETRY_SECONDS,
                [weak] {
                    if (auto self = weak.lock()) {
                        self->updateCards();
                    }
                },
                vars);
        }
        return;
    }
    destroyCards();
    const CardList& list = deck_->cards.items();
    cardViews_.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto cardView = ui::gpu::GpuAbstractView::make<GpuCardView>(list[i], saloonId_, small_);
        view_->addChild(cardView);
        // The view joins cardViews_ only after it is placed, so during positionCard the vector
        // holds exactly the cards below it, and an override can read the one at index - 1.
        positionCard(*cardView, i);
        cardViews_.push_back(cardView);
        initCard(cardView);
    }
}

void DeckView::positionCard(GpuCardView& cardView, std::size_t index) {
    auto i = static_cast<float>(index);
    cardView.setPosition(hOffset_ * i, vOffset_ * i);
}

void DeckView::destroyCards() {
    // The list is emptied before any view is destroyed, so code reached from destroyCard can't
    // find a half-destroyed view in cardViews_. Views go from the top card down.
    auto views = std::move(cardViews_);
    cardViews_.clear();
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        destroyCard(*it);
    }
}

void DeckView::destroyCard(const std::shared_ptr<GpuCardView>& cardView) {
    cardView->destroy();
}

void DeckView::redisplayAll() {
    if (!view_) {
        return;
    }
    // Ascending order matters twice: adding the children again restores the stacking from the
    // lowest card up, and a layout that builds on the previous card's y needs that card placed
    // first.
    for (std::size_t i = 0; i < cardViews_.size(); ++i) {
        auto& cardView = cardViews_[i];
        view_->addChild(cardView);
        positionCard(*cardView, i);
        cardView->fixState();
        cardView->viewVisible();
    }
}

void DeckView::displayCards() {
    redisplayAll();
}

std::shared_ptr<GpuCardView> DeckView::getCardView(const CardPtr& card) const {
    for (const auto& cardView : cardViews_) {
        if (cardView->card() == card) {
            return cardView;
        }
    }
    return nullptr;
}

std::shared_ptr<platform::gpu::Image> DeckView::getTtOfCardsView(const CardList& cards) {
    if (cards.empty() || destroyed_) {
        return nullptr;
    }
    // Hit areas are switched off for the whole deck, not just the listed cards. TableDeckView sets
    // them again in its updateCards and displayCards.
    for (const auto& cardView : cardViews_) {
        cardView->addHitArea(false);
    }
    std::shared_ptr<GpuCardView> first = getCardView(cards.front());
    std::vector<std::shared_ptr<GpuCardView>> collected;
    // Collected in deck order whatever the order of the request, so that higher cards are drawn
    // over lower ones.
    for (const auto& cardView : cardViews_) {
        if (std::find(cards.begin(), cards.end(), cardView->card()) != cards.end()) {
            collected.push_back(cardView);
        }
    }
    std::shared_ptr<GpuCardView> temporary;
    if (!first) {
        // A card that is not in this deck (a hint from elsewhere) is drawn
        // from a face of its own, so no card on screen loses its face.
        std::string saloon = saloonId_;
        if (const auto& current = context_->services.gameModel->currentSaloon.get()) {
            saloon = current->id.get();
        }
        temporary = ui::gpu::GpuAbstractView::make<GpuCardView>(cards.front(), saloon, false,
                                                                GpuCardView::FaceCache::Private);
        first = temporary;
        collected.push_back(temporary);
    }
    float bottom = collected.back()->y() + STACK_CARD_DEPTH;
    first->fixState();
    float firstY = first->y();
    float stackHeight = bottom - firstY;
    platform::gpu::Rectangle firstBounds = first->bounds();
    // The margin is added on both sides. With a first card at y 40, a last at y 100 and bounds of
    // 100 by 150, the stack is 100 + 120 - 40 = 180 high and the texture 110 by 190. For a single
    // card the stack height is 120, so its own 150 wins and the texture is 160 high.
    int width = static_cast<int>(std::ceil(firstBounds.width + 2 * SNAPSHOT_MARGIN));
    int height = static_cast<int>(
        std::ceil(std::max(stackHeight, firstBounds.height) + 2 * SNAPSHOT_MARGIN));
    // Nothing has been hidden yet at this point, so giving up on an empty picture leaves the cards
    // on screen.
    if (firstBounds.width <= 0 || firstBounds.height <= 0 || width <= 0 || height <= 0) {
        if (temporary) {
            temporary->destroy();
        }
        return nullptr;
    }
    auto texture = platform::gpu::RenderTexture::create(width, height);
    for (const auto& cardView : collected) {
        // Cards are drawn with their face showing, so the earlier state is kept and put back. The
        // view itself stays hidden afterwards, because the returned image stands in for it.
        bool faceShown = cardView->skinVis();
        cardView->viewVisible();
        cardView->setSkinVis(true);
        platform::gpu::Matrix place;
        place.tx = SNAPSHOT_MARGIN - cardView->x();
        place.ty = SNAPSHOT_MARGIN - firstY;
        texture->draw(*cardView, place);
        cardView->setSkinVis(faceShown);
        cardView->viewInvisible();
    }
    context_->snapshots.add(texture);
    auto image = platform::gpu::Image::create(texture->texture());
    image->setName("snapshot");
    image->setTouchable(false);
    image->setPosition(first->x(), firstY);
    // Destroyed only here, after its position has been read for the image.
    if (temporary) {
        temporary->destroy();
    }
    return image;
}

// Starts from where the top card really lies, unlike getLastCardPosition, which multiplies the
// offsets: five cards with a vOffset of 10 give 40 there. An empty deck gives the origin in both.
Point DeckView::getNextCardPosition() const {
    if (cardViews_.empty()) {
        return {0, 0};
    }
    const auto& top = cardViews_.back();
    return {top->x() + hOffset_, top->y() + vOffset_};
}

Point DeckView::getLastCardPosition() const {
    float k = cardViews_.empty() ? 0 : static_cast<float>(cardViews_.size() - 1);
    return {hOffset_ * k, vOffset_ * k};
}

Point DeckView::getFirstOpenCardPosition() const {
    // With no open card the index stays at the size, the place after the last card: three closed
    // cards with a vOffset of 10 give 30, but if the third is open the result is 20.
    std::size_t index = cardViews_.size();
    for (std::size_t i = 0; i < cardViews_.size(); ++i) {
        if (cardViews_[i]->card()->visible.get()) {
            index = i;
            break;
        }
    }
    auto i = static_cast<float>(index);
    return {hOffset_ * i, vOffset_ * i};
}

void DeckView::hideCards(const CardList& cards) {
    for (const auto& card : cards) {
        if (auto cardView = getCardView(card)) {
            cardView->viewInvisible();
        }
    }
}

std::optional<platform::gpu::Rectangle> DeckView::getCardBounds(
    const platform::gpu::Node* target) const {
    if (!view_ || view_->isDestroyed()) {
        return std::nullopt;
    }
    platform::gpu::Rectangle box = view_->getBounds(target);
    if (small_) {
        box.width /= 2;
        box.height /= 2;
    }
    return box;
}

void DeckView::toDefault() {
    auto parent = viewParent_.lock();
    if (!parent || !view_) {
        return;
    }
    parent->addChild(view_);
    view_->setPosition(x_, y_);
    displayCards();
    // Only a parent that is a TransitionHost is told, and only after the cards are back in place.
    if (auto* host = dynamic_cast<TransitionHost*>(parent.get())) {
        host->updateTransition();
    }
}

}  // namespace screens::game::decks
