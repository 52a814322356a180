/*
 * Sorts the touches on a deck's card views into hovers, taps and drags. Each listening card view
 * forwards its touches to onTouch, which keeps the press in pressed_ and clickPosition_ and sets
 * isMoved_ once the finger has gone far enough. From then on dragStep builds the ghost, makes it
 * follow the finger and has the drag manager look for a target; the release goes to endDrag, or to
 * onCardClick if no drag began. Destroying the pressed card or the deck clears the same state, so
 * no half-finished drag outlives its views.
 */
#include "screens/game/decks/TouchableDeckView.h"

#include <cmath>

#include "frame/models/GameModel.h"
#include "platform/tween/TweenEngine.h"
#include "screens/game/dragdrop/DragDropManager.h"

namespace screens::game::decks {

using cards::GpuCardView;
using platform::gpu::Point;
using platform::gpu::TouchPhase;

TouchableDeckView::TouchableDeckView(DeckContextPtr context, std::string saloonId, float hOffset,
                                     float vOffset)
    : DeckView(std::move(context), std::move(saloonId), hOffset, vOffset, CardSize::Big) {}

// The first get reads the model's property, the second takes the raw pointer out of it. The result
// may be null, so callers test it before use.
DragDropManager* TouchableDeckView::dragManager() const {
    return context_->services.gameModel->dragManager.get().get();
}

void TouchableDeckView::dispatchCore(platform::mvc::Event& event) {
    context_->services.dispatcher->dispatchEvent(event);
}

void TouchableDeckView::initCard(const std::shared_ptr<GpuCardView>& cardView) {
    setTouchHandler(cardView);
}

// Old listeners go first, so calling this again for the same card leaves one handler, not two. The
// listener holds the card and the deck weakly: a strong pointer to the card inside its own
// listener would keep it alive for good. It relies on weak_from_this, so it works only once a
// shared_ptr owns the deck, not from a constructor.
void TouchableDeckView::setTouchHandler(const std::shared_ptr<GpuCardView>& cardView) {
    cardView->removeTouchListeners();
    std::weak_ptr<GpuCardView> weakView = cardView;
    std::weak_ptr<DeckView> weakSelf = weak_from_this();
    cardView->addTouchListener([weakSelf, weakView](platform::gpu::TouchEvent& event) {
        auto self = std::static_pointer_cast<TouchableDeckView>(weakSelf.lock());
        if (self && !self->isDestroyed()) {
            self->onTouch(weakView, event);
        }
    });
}

void TouchableDeckView::destroyCard(const std::shared_ptr<GpuCardView>& cardView) {
    cardView->removeTouchListeners();
    if (pressed_.lock() == cardView) {
        // The touch on this card will never end here: let go of it now.
        if (auto* manager = dragManager()) {
            manager->setIsDragging(false);
        }
        pressed_.reset();
        isMoved_ = false;
        abandonDrag();
    }
    DeckView::destroyCard(cardView);
}

void TouchableDeckView::destroy() {
    if (pressed_.lock()) {
        if (auto* manager = dragManager()) {
            manager->setIsDragging(false);
        }
    }
    pressed_.reset();
    isMoved_ = false;
    abandonDrag();
    DeckView::destroy();
}

// Drops a drag without telling the manager's onMouseUp, so no cards change decks. The follow tween
// is killed before the ghost it moves is released.
void TouchableDeckView::abandonDrag() {
    if (ghost_) {
        context_->services.tweens->killTweensOf(*ghost_);
        ghost_->removeFromParent();
        ghost_.reset();
    }
    moveCards_.clear();
}

void TouchableDeckView::onTouch(const std::weak_ptr<GpuCardView>& weakView,
                                platform::gpu::TouchEvent& event) {
    auto cardView = weakView.lock();
    if (!cardView || !cardView->card() || !cardView->card()->visible.get()) {
        return;
    }
    const platform::gpu::Touch* touch = event.getTouch(*cardView);
    // No touch on this card any more: the highlight goes, except during a drag, when the finger is
    // expected to leave the card.
    if (touch == nullptr) {
        if (!isMoved_) {
            onMouseOut(*cardView);
        }
        return;
    }
    Point local = cardView->globalToLocal(touch->global);
    DragDropManager* manager = dragManager();
    // A fast drag's first step may already lie beyond the card: a pressed
    // card measures the drag distance from the press, wherever the finger is.
    const bool pressedHere = pressed_.lock() == cardView;
    if (!isMoved_ && !cardView->localBounds().contains(local) &&
        !(touch->phase == TouchPhase::Moved && pressedHere)) {
        onMouseOut(*cardView);
        if (touch->phase == TouchPhase::Ended) {
            // Ended outside without a drag: neither a tap nor a drag, but the
            // touch is over.
            if (manager) {
                manager->setIsDragging(false);
            }
            pressed_.reset();
        }
        return;
    }
    switch (touch->phase) {
        case TouchPhase::Began:
            if (manager) {
                manager->setIsDragging(true);
            }
            pressed_ = cardView;
            clickPosition_ = local;
            break;
        case TouchPhase::Hover:
            onMouseOver(*cardView);
            break;
        case TouchPhase::Moved: {
            float dx = local.x - clickPosition_.x;
            float dy = local.y - clickPosition_.y;
            // The distance must exceed 10: a move of (6, 8) measures exactly 10 and is still a
            // tap, (6, 9) measures about 10.8 and starts a drag. Once isMoved_ is set, coming back
            // to the press point does not turn the drag into a tap again.
            if (isMoved_ || std::sqrt(dx * dx + dy * dy) > DRAG_DISTANCE) {
                isMoved_ = true;
                dragStep(*cardView, touch->global);
            }
            break;
        }
        case TouchPhase::Ended: {
            if (manager) {
                manager->setIsDragging(false);
            }
            // The press is forgotten before the handlers run. If they rebuild the deck,
            // destroyCard then finds no pressed card and does not abandon a drag that is already
            // being finished.
            pressed_.reset();
            onMouseOut(*cardView);
            // The tap or the drop may rebuild this deck and destroy the
            // card view; this view stays alive until the handler returns.
            auto keep = shared_from_this();
            if (isMoved_) {
                isMoved_ = false;
                endDrag();
            } else {
                onCardClick(*cardView);
            }
            isMoved_ = false;
            break;
        }
    }
}

void TouchableDeckView::dragStep(GpuCardView& cardView, Point global) {
    if (context_->services.gameModel->magicJokerActive.get()) {
        return;
    }
    DragDropManager* manager = dragManager();
    if (manager == nullptr || !manager->gpuContainer()) {
        return;
    }
    auto& layer = *manager->gpuContainer();
    Point point = layer.globalToLocal(global);
    // The ghost is made on the first step that yields cards. With an empty run there is no ghost,
    // the next move asks again, and a release ends with nothing moved.
    if (!ghost_) {
        moveCards_ = handleMouseDown(cardView);
        if (moveCards_.empty()) {
            return;
        }
        // Kept in stage coordinates, because sendBack converts it into the drag layer's space
        // itself.
        startPos_ = view_->localToGlobal({cardView.x(), cardView.y()});
        ghost_ = getTtOfCardsView(moveCards_);
        if (!ghost_) {
            moveCards_.clear();
            return;
        }
        layer.addChild(ghost_);
    }
    float halfWidth = ghost_->width() / 2;
    float halfHeight = ghost_->height() / 2;
    // A ghost at x 0 or less jumps straight to the finger; otherwise it only glides there. It is
    // centred: a ghost 90 wide with the finger at x 200 goes to x 155.
    if (ghost_->x() <= 0) {
        ghost_->setPosition(point.x - halfWidth, point.y - halfHeight);
    }
    context_->services.tweens->to(*ghost_, FOLLOW_SECONDS,
                                  {{"x", point.x - halfWidth}, {"y", point.y - halfHeight}},
                                  ownedVars());
    // Tested at the finger's point, not at the trailing ghost's. Each step replaces the manager's
    // active target, so the last step before release decides where the cards may drop.
    manager->checkHitDeck(point, moveCards_);
}

// Moves the ghost and the run into locals first, so that a rebuild set off by the drop finds no
// drag to abandon and leaves the gliding ghost alone.
void TouchableDeckView::endDrag() {
    auto ghost = std::move(ghost_);
    ghost_.reset();
    auto cards = std::move(moveCards_);
    moveCards_.clear();
    if (!ghost) {
        return;
    }
    // The follow tween would otherwise pull against the drop or return tween started next.
    context_->services.tweens->killTweensOf(*ghost);
    DragDropManager* manager = dragManager();
    if (manager == nullptr) {
        ghost->removeFromParent();
        displayCards();
        return;
    }
    manager->onMouseUp(ghost, std::static_pointer_cast<DeckView>(shared_from_this()), cards,
                       startPos_);
}

void TouchableDeckView::onMouseOver(GpuCardView& cardView) {
    cardView.highlight();
}

void TouchableDeckView::onMouseOut(GpuCardView& cardView) {
    cardView.dehighlight();
}

}  // namespace screens::game::decks
