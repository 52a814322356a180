/*
 * Finds the deck a dragged run may land on and finishes the drag. During the drag checkHitDeck
 * keeps the accepting target in active_; onMouseUp takes it, checks source and target again and
 * glides the ghost with drop or sendBack. The decks change only when the drop's glide completes,
 * and the events for scoring, the move and the end-of-game checks follow from there. The stage
 * stays locked during the glide, and owner_ ties the glides to the current drag layer so they can
 * be cancelled with it.
 */
#include "screens/game/dragdrop/DragDropManager.h"

#include <algorithm>

#include "frame/core/events/GameEvent.h"
#include "frame/core/events/GamePayloads.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/sound/ExternalSoundEvent.h"
#include "frame/sound/Sounds.h"
#include "platform/gpu/Stage.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/tween/TweenEngine.h"
#include "screens/game/decks/DeckView.h"

namespace screens::game {

using engine::table::CardList;
using frame::core::events::GameEvent;
using platform::gpu::Point;
using platform::gpu::Rectangle;

namespace {
// The hit rectangle is a card wide and grows with the dragged run; it lies
// above the finger, where the player sees the ghost.
constexpr float HIT_WIDTH = 90;
constexpr float HIT_BASE_HEIGHT = 100;
constexpr float HIT_HEIGHT_PER_CARD = 20;
constexpr float HIT_RAISE = 110;

// The comparisons are strict, so rectangles that only share an edge do not intersect.
bool intersects(const Rectangle& a, const Rectangle& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}
}  // namespace

DragDropManager::DragDropManager(platform::mvc::EventDispatcher& dispatcher,
                                 platform::tween::TweenEngine& tweens, platform::gpu::Stage& stage)
    : dispatcher_(dispatcher), tweens_(tweens), stage_(stage) {}

// The glides' completion handlers capture this manager, so their owner is destroyed before the
// manager goes.
DragDropManager::~DragDropManager() {
    if (owner_) {
        owner_->destroy();
    }
}

// Targets are held weakly, so registering a deck does not keep it alive; checkHitDeck skips those
// that are gone. The order of registration matters, because the first match wins.
void DragDropManager::addDropTarget(const std::shared_ptr<decks::DeckView>& target) {
    targets_.push_back(target);
}

// A drop already gliding is not stopped by this: it holds its own pointers to source and target.
void DragDropManager::reset() {
    targets_.clear();
    active_.reset();
}

// Plays the run onto a copy of the target deck, so the real deck stays untouched. Each card is
// tested with those before it already in place: the third card of a run meets a copy that holds
// the first two. Cards are cloned as well, so the dragged ones are not put into the copy.
bool DragDropManager::accepts(const decks::DeckView& target, const CardList& cards) const {
    if (!target.deck() || cards.empty()) {
        return false;
    }
    engine::table::DeckPtr copy = target.deck()->clone();
    for (const auto& card : cards) {
        if (!copy->canAddLast(card)) {
            return false;
        }
        copy->addLast(card->clone());
    }
    return true;
}

bool DragDropManager::checkHitDeck(Point point, const CardList& cards) {
    // Cleared first, so a step that hits nothing also drops the target of the step before.
    active_.reset();
    if (!gpuContainer_) {
        return false;
    }
    Point global = gpuContainer_->localToGlobal(point);
    float height = HIT_BASE_HEIGHT + HIT_HEIGHT_PER_CARD * static_cast<float>(cards.size());
    for (const auto& weak : targets_) {
        auto target = weak.lock();
        if (!target || target->isDestroyed() || !target->view()) {
            continue;
        }
        const auto& container = *target->view();
        auto* parent = container.parent();
        if (parent == nullptr) {
            continue;
        }
        // The point is taken into the space the container's bounds are in, so
        // the test holds wherever the drag layer sits.
        Point local = parent->globalToLocal(global);
        // For one card at local (200, 400) the height is 120, so the rectangle spans x 155 to 245
        // and y 230 to 350, ending 50 above the finger.
        Rectangle hit{local.x - HIT_WIDTH / 2, local.y - height / 2 - HIT_RAISE, HIT_WIDTH, height};
        // The bounds are tested first, so the deck is cloned only for targets the rectangle
        // touches. A touched deck that refuses the run does not end the search.
        if (intersects(container.bounds(), hit) && accepts(*target, cards)) {
            active_ = target;
            return true;
        }
    }
    return false;
}

void DragDropManager::lock(bool locked) {
    busy_ = locked;
    stage_.setTouchable(!locked);
}

void DragDropManager::onMouseUp(const std::shared_ptr<platform::gpu::Image>& ghost,
                                const std::shared_ptr<decks::DeckView>& source,
                                const CardList& cards, Point startPos) {
    // Returns before the lock is taken; past this point a glide has to release it.
    if (!ghost || cards.empty() || !source) {
        return;
    }
    auto target = active_.lock();
    active_.reset();
    CardList moving = cards;
    lock(true);
    // The source must still end with the dragged run: the deck may have
    // changed under the finger (an undo, a new deal).
    bool sourceHolds = false;
    if (source->deck() && !source->isDestroyed()) {
        const auto& list = source->deck()->cards.items();
        // Compares the run, in order, with the tail of the source: for five cards and a run of
        // two, cards 3 and 4. The size test comes first because a longer run would put the
        // iterator before the start of the list.
        sourceHolds = list.size() >= moving.size() &&
                      std::equal(moving.begin(), moving.end(),
                                 list.end() - static_cast<std::ptrdiff_t>(moving.size()));
    }
    // The target is asked again because its deck may have changed since the last drag step.
    if (target && !target->isDestroyed() && sourceHolds && accepts(*target, moving)) {
        drop(ghost, source, target, moving);
    } else {
        sendBack(ghost, source, startPos);
    }
}

void DragDropManager::drop(const std::shared_ptr<platform::gpu::Image>& ghost,
                           const std::shared_ptr<decks::DeckView>& source,
                           const std::shared_ptr<decks::DeckView>& target, const CardList& cards) {
    // The ghost heads for the place the target's next card would take, converted through stage
    // coordinates into the drag layer.
    Point next = target->getNextCardPosition();
    Point global = target->view()->localToGlobal(next);
    Point there = gpuContainer_ ? gpuContainer_->globalToLocal(global) : global;
    platform::tween::TweenVars vars;
    vars.ease = platform::tween::Ease::QuadOut;
    vars.owner = owner_.get();
    std::weak_ptr<decks::DeckView> weakSource = source;
    std::weak_ptr<decks::DeckView> weakTarget = target;
    // The ghost is held strongly so it lasts through the glide, the decks weakly so they may be
    // destroyed meanwhile. Unlocking comes first, so the early return below cannot leave the stage
    // locked.
    vars.onComplete = [this, ghost, weakSource, weakTarget, cards] {
        lock(false);
        auto source = weakSource.lock();
        auto target = weakTarget.lock();
        ghost->removeFromParent();
        if (!source || !target || !source->deck() || !target->deck()) {
            return;
        }
        engine::table::DeckPtr from = source->deck();
        engine::table::DeckPtr to = target->deck();
        bool foundation = to->kind() == engine::table::DeckKind::Foundation;
        // One card leaves the source's end for each card added, and the additions follow the run
        // from the bottom. For a run A, B the source loses B while the target gains A, then loses
        // A while the target gains B, so the order is kept.
        for (const auto& card : cards) {
            from->removeLastCard();
            to->addLast(card);
            if (foundation) {
                frame::core::events::WorldEvent points(
                    frame::core::events::WorldEvent::UPDATE_POINTS,
                    frame::core::events::UpdatePointsData{card, true, std::nullopt, std::nullopt});
                dispatcher_.dispatchEvent(points);
            }
        }
        // Sent after the loop, so the move, the undo request and the victory and lose checks go
        // out with both decks in their new state.
        frame::core::events::WorldEvent move(
            frame::core::events::WorldEvent::SEND_MOVE,
            frame::core::events::SendMoveData{from, to, cards, false});
        dispatcher_.dispatchEvent(move);
        dispatcher_.dispatchEvent(GameEvent(GameEvent::PRESERVE_UNDO));
        dispatcher_.dispatchEvent(GameEvent(GameEvent::CHECK_FOR_VICTORY));
        dispatcher_.dispatchEvent(GameEvent(GameEvent::CHECK_FOR_LOSE));
        frame::sound::ExternalSoundEvent snap(frame::sound::ExternalSoundEvent::PLAY_SOUND,
                                              std::string(frame::sound::Sounds::CARD_SNAP));
        dispatcher_.dispatchEvent(snap);
        // Looks at the card the run was lying on. An emptied source or a face-up card asks for
        // nothing.
        engine::table::CardPtr top = from->getLastCard();
        if (top && !top->visible.get()) {
            dispatcher_.dispatchEvent(GameEvent(GameEvent::AUTO_PLAY));
        }
    };
    tweens_.to(*ghost, DROP_SECONDS, {{"x", there.x}, {"y", there.y}}, vars);
}

void DragDropManager::sendBack(const std::shared_ptr<platform::gpu::Image>& ghost,
                               const std::shared_ptr<decks::DeckView>& source, Point startPos) {
    Point there = gpuContainer_ ? gpuContainer_->globalToLocal(startPos) : startPos;
    platform::tween::TweenVars vars;
    vars.ease = platform::tween::Ease::QuadOut;
    vars.owner = owner_.get();
    std::weak_ptr<decks::DeckView> weakSource = source;
    vars.onComplete = [this, ghost, weakSource] {
        lock(false);
        // The source is redrawn before the ghost goes, so the run is back in its deck when the
        // ghost disappears. With the source gone, the ghost is still removed.
        if (auto source = weakSource.lock(); source && !source->isDestroyed()) {
            source->displayCards();
        }
        ghost->removeFromParent();
    };
    tweens_.to(*ghost, RETURN_SECONDS, {{"x", there.x}, {"y", there.y}}, vars);
}

// Tweens keep a raw pointer to their owner, so the old one is destroyed before a new one takes its
// place.
void DragDropManager::setGpuContainer(std::shared_ptr<platform::gpu::Container> container) {
    if (owner_) {
        owner_->destroy();
    }
    owner_ = std::make_unique<platform::tween::Owner>();
    gpuContainer_ = std::move(container);
}

void DragDropManager::removeContainer() {
    if (owner_) {
        owner_->destroy();
        owner_.reset();
    }
    // A cancelled glide does not reach its completion handler, which would have unlocked the
    // stage, so it is done here.
    if (busy_) {
        lock(false);
    }
    if (gpuContainer_) {
        gpuContainer_->removeFromParent();
        gpuContainer_.reset();
    }
}

}  // namespace screens::game
