/*
 * Plays a move request as a short animation and completes it when the last tween ends.
 * setTransition finds the deck views of the two decks, locks the stage, counts the move and hands
 * over to the play method of the request's type. That method builds an effect as a child of this
 * container, with positions turned into its own coordinates by toLocal, and chains tweens by
 * giving each a delay. Each counted move needs one finish, also on an early exit, since cnt_
 * decides when the stage takes touches again.
 */
#include "screens/game/transitions/AutomaticTransition.h"

#include <numbers>

#include "frame/sound/ExternalSoundEvent.h"
#include "frame/sound/Sounds.h"
#include "platform/gpu/Stage.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/tween/TweenEngine.h"
#include "screens/game/cards/CardSkin.h"
#include "screens/game/decks/DeckView.h"
#include "screens/game/decks/HiddenCardsDeckView.h"
#include "screens/game/decks/WasteDeckView.h"
#include "screens/game/transitions/Card3DFlip.h"
#include "screens/game/transitions/Card3DFlipNew.h"
#include "screens/game/transitions/Cards3DNoFlip.h"
#include "screens/game/transitions/GpuMascotAnimation.h"
#include "ui/gpu/UiContext.h"

namespace screens::game::transitions {

using decks::DeckView;
using engine::table::TransitionRequestPtr;
using platform::gpu::Point;
using platform::tween::Ease;

namespace {
Point plus(Point a, Point b) {
    return {a.x + b.x, a.y + b.y};
}
Point halfway(Point a, Point b) {
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}
}  // namespace

AutomaticTransition::AutomaticTransition(decks::DeckContextPtr context,
                                         const std::vector<std::shared_ptr<DeckView>>& decks,
                                         Side side)
    : context_(std::move(context)), side_(side) {
    // The animator lies above the decks, so it must not catch touches meant for them.
    setName("transition");
    setTouchable(false);
    for (const auto& deck : decks) {
        // Held weakly: the animator does not keep a deck view alive, and findView skips one that
        // is gone.
        decks_.push_back(deck);
    }
}

// Builds the settings for one tween. The owner token must be set here, because it is what lets the
// table end its running tweens, whose callbacks use this animator.
platform::tween::TweenVars AutomaticTransition::vars(Ease ease, double delay) const {
    platform::tween::TweenVars v;
    v.ease = ease;
    v.delay = delay;
    v.owner = &context_->owner;
    return v;
}

// Matches by deck identity, not by contents. The result is null for a deck that has no living
// view, and for every deck once cancel has emptied the list.
std::shared_ptr<DeckView> AutomaticTransition::findView(const engine::table::DeckPtr& deck) const {
    for (const auto& weak : decks_) {
        if (auto view = weak.lock(); view && view->deck() == deck) {
            return view;
        }
    }
    return nullptr;
}

// Goes through global coordinates, since deck and animator have different parents and offsets. A
// deck without a GPU view gets its point back unconverted.
Point AutomaticTransition::toLocal(const DeckView& view, Point point) const {
    if (!view.view()) {
        return point;
    }
    return globalToLocal(view.view()->localToGlobal(point));
}

void AutomaticTransition::lock() {
    if (side_ == Side::Player) {
        context_->services.stage->setTouchable(false);
    }
}

// Counterpart of the lock and count in setTransition. With two moves running, the first finish
// takes cnt_ from 2 to 1 and the stage stays locked; the second reaches 0 and opens it. After
// cancel the stage is left alone, because cancel has already released it and someone else may have
// locked it since.
void AutomaticTransition::finish() {
    if (cnt_ > 0) {
        --cnt_;
    }
    if (cnt_ == 0 && side_ == Side::Player && !cancelled_) {
        context_->services.stage->setTouchable(true);
    }
}

// Releases the stage only if a move was running, so a lock held by others survives. Requests still
// in flight are not completed here, and setTransition ignores new ones from now on.
void AutomaticTransition::cancel() {
    cancelled_ = true;
    decks_.clear();
    if (cnt_ > 0 && side_ == Side::Player) {
        context_->services.stage->setTouchable(true);
    }
    cnt_ = 0;
}

void AutomaticTransition::setTransition(const TransitionRequestPtr& request) {
    if (!request || cancelled_) {
        return;
    }
    // Without a server connection the request is neither played nor completed, so its move is not
    // applied from here.
    if (!context_->services.screen->serverConnected()) {
        return;
    }
    const std::string& type = request->type;
    bool hint = type == HINT;
    auto source = findView(request->deck1);
    auto target = findView(request->deck2);
    if (!source || !target) {
        // No deck view shows these decks: apply the move without a picture.
        request->complete();
        return;
    }
    // Locked and counted before the type is looked at, because a play method may call finish at
    // once when it has nothing to show; cnt_ then goes from 0 to 1 and back to 0. Hints skip this
    // and therefore must not call finish.
    if (!hint) {
        lock();
        ++cnt_;
    }
    // These two types still need the cards in place: the joker stays in its deck until its effect
    // takes it over after 2.5 seconds, and the stock draw hides its cards itself once its effects
    // are built.
    if (type != JOKER && type != HIDDEN_2_FLIP) {
        source->hideCards(request->cards);
    }
    if (type.empty()) {
        playMove(request, source, target);
    } else if (type == FLIP) {
        playFlip(request, source);
    } else if (hint) {
        playHint(request, source, target);
    } else if (type == JOKER) {
        playJoker(request, source, target);
    } else if (type == HIDDEN_2_FLIP) {
        playStockDraw(request, source, target);
    } else if (type == HIDDEN_FLIP) {
        playHiddenFlip(request, source, target);
    } else {
        // A type with no animation still has its count undone and its request completed, so the
        // move is applied without a picture.
        finish();
        request->complete();
    }
}

// Flies one snapshot of all the moved cards, so a run of cards travels as a single piece. It rises
// to z 30 at the midpoint by 0.07 s and comes down on the target by 0.15 s.
void AutomaticTransition::playMove(const TransitionRequestPtr& request,
                                   const std::shared_ptr<DeckView>& source,
                                   const std::shared_ptr<DeckView>& target) {
    auto snapshot = source->getTtOfCardsView(request->cards);
    if (!snapshot) {
        finish();
        request->complete();
        return;
    }
    auto effect = Cards3DNoFlip::create(snapshot);
    addChild(effect);
    Point half{snapshot->width() / 2, snapshot->height() / 2};
    Point start = plus(toLocal(*source, source->getFirstOpenCardPosition()), half);
    Point end = plus(toLocal(*target, target->getNextCardPosition()),
                     {half.x, cards::CardSkin::HEIGHT / 2});
    Point mid = halfway(start, end);
    effect->setPosition(start.x, start.y);
    auto& tweens = *context_->services.tweens;
    tweens.to(*effect, 0.07, {{"x", mid.x}, {"y", mid.y}, {"z", 30}}, vars(Ease::QuadIn));
    auto landing = vars(Ease::QuadOut, 0.07);
    // Weak, because the source view may be destroyed while the cards fly.
    std::weak_ptr<DeckView> weakSource = source;
    landing.onComplete = [this, effect, request, weakSource] {
        finish();
        effect->destroy();
        request->complete();
        // A move its requester did not apply in the end (the table changed
        // while it flew) leaves its cards where they were: shown again.
        if (auto view = weakSource.lock()) {
            view->displayCards();
        }
    };
    tweens.to(*effect, 0.08, {{"x", end.x}, {"y", end.y}, {"z", 0}}, landing);
}

// Turns a card over in its own deck within 0.14 s. The first tween takes z to 100, where the back
// is folded away, while the card grows and shifts right by 0.7 of its width; the second takes z to
// 200, which unfolds the face, and brings the card back.
void AutomaticTransition::playFlip(const TransitionRequestPtr& request,
                                   const std::shared_ptr<DeckView>& source) {
    std::shared_ptr<cards::GpuCardView> cardView =
        request->cards.empty() ? nullptr : source->getCardView(request->cards.front());
    if (!cardView) {
        finish();
        // setTransition has already hidden the cards, so without a view to turn they must be shown
        // again.
        source->displayCards();
        request->complete();
        return;
    }
    frame::sound::ExternalSoundEvent sound(frame::sound::ExternalSoundEvent::PLAY_SOUND,
                                           std::string(frame::sound::Sounds::CARD_FLIP));
    context_->services.dispatcher->dispatchEvent(sound);
    auto effect = Card3DFlip::create(cardView);
    addChild(effect);
    Point start = plus(toLocal(*source, source->getLastCardPosition()),
                       {cards::CardSkin::WIDTH / 2, cards::CardSkin::HEIGHT / 2});
    effect->setPosition(start.x, start.y);
    auto& tweens = *context_->services.tweens;
    tweens.to(*effect, 0.07,
              {{"z", 100}, {"scale", 1.1}, {"x", start.x + 0.7f * cards::CardSkin::WIDTH}},
              vars(Ease::QuadOut));
    auto back = vars(Ease::QuadInOut, 0.07);
    std::weak_ptr<DeckView> weakSource = source;
    back.onComplete = [this, effect, request, weakSource] {
        finish();
        // The card stays in this deck and its view is used again, so the borrowed face and back
        // are restored before the deck shows its cards.
        effect->destroy(Card3DFlip::Fix::Yes);
        if (auto view = weakSource.lock()) {
            view->displayCards();
        }
        request->complete();
    };
    tweens.to(*effect, 0.07, {{"z", 200}, {"scale", 1}, {"x", start.x}}, back);
}

// Shows a possible move with a translucent snapshot: to the screen centre by 0.25 s, a rest until
// 0.5 s, on to the target by 0.75 s, then a fade until 0.95 s. The source cards are shown again at
// the end. No path calls finish, since hints are not counted.
void AutomaticTransition::playHint(const TransitionRequestPtr& request,
                                   const std::shared_ptr<DeckView>& source,
                                   const std::shared_ptr<DeckView>& target) {
    auto snapshot = source->getTtOfCardsView(request->cards);
    if (!snapshot) {
        source->displayCards();
        request->complete();
        return;
    }
    auto effect = Cards3DNoFlip::create(snapshot);
    effect->setAlpha(0.75f);
    addChild(effect);
    Point half{snapshot->width() / 2, snapshot->height() / 2};
    Point start = plus(toLocal(*source, {0, 0}), half);
    Point end = plus(toLocal(*target, target->getNextCardPosition()),
                     {half.x - 6, cards::CardSkin::HEIGHT / 2 + 6});
    // The middle of the screen, wherever the frame puts the table: taken in
    // the animator's own coordinates it would lie to the right of the middle
    // by the frame's offset (over the last column in landscape).
    Point centre = globalToLocal(
        {ui::gpu::UiContext::stageWidth() / 2, ui::gpu::UiContext::stageHeight() / 2});
    effect->setPosition(start.x, start.y);
    auto& tweens = *context_->services.tweens;
    tweens.to(*effect, 0.25, {{"x", centre.x}, {"y", centre.y}, {"z", 70}}, vars(Ease::QuadOut));
    tweens.to(*effect, 0.25, {{"x", end.x}, {"y", end.y}, {"z", 0}}, vars(Ease::QuadInOut, 0.5));
    auto fade = vars(Ease::QuadOut, 0.75);
    std::weak_ptr<DeckView> weakSource = source;
    fade.onComplete = [effect, request, weakSource] {
        if (auto view = weakSource.lock()) {
            view->displayCards();
        }
        effect->destroy();
        request->complete();
    };
    tweens.to(*effect, 0.2, {{"alpha", 0}}, fade);
}

// Runs on one clock of delays: the mascot starts at once, the effect takes over the card at 2.5 s,
// a face-down card turns from 2.8 s, and the flight to the target lasts from 3.1 to 3.3 s. A
// change to one delay has to keep this order.
void AutomaticTransition::playJoker(const TransitionRequestPtr& request,
                                    const std::shared_ptr<DeckView>& source,
                                    const std::shared_ptr<DeckView>& target) {
    engine::table::CardPtr card = request->cards.empty() ? nullptr : request->cards.front();
    std::shared_ptr<cards::GpuCardView> cardView = card ? source->getCardView(card) : nullptr;
    if (!cardView) {
        finish();
        request->complete();
        return;
    }
    bool wasOpen = card->wasOpen.get();
    auto effect = Card3DFlip::create(cardView, Card3DFlip::Show::Later);
    // The card's own y within its deck is used, so the effect starts at that card and not at the
    // top of the deck.
    Point p = toLocal(*source, {0, cardView->y()});
    float halfWidth = cardView->width() / 2;
    float halfHeight = cardView->height() / 2;
    Point pos{p.x + halfWidth + 5, p.y + halfHeight};
    bool fromStock = dynamic_cast<decks::HiddenCardsDeckView*>(source.get()) != nullptr;
    float startX = fromStock ? pos.x - 4 : pos.x;
    effect->setPosition(startX, pos.y);
    Point end = plus(toLocal(*target, target->getNextCardPosition()), {halfWidth, halfHeight});

    auto& tweens = *context_->services.tweens;
    auto mascot = GpuMascotAnimation::create(tweens, *context_->services.animationClock,
                                             context_->owner, ui::gpu::UiContext::stageWidth());
    // Index 0 puts the mascot below the other children, so the card is drawn over it.
    addChildAt(mascot, 0);
    mascot->play({pos.x - 80, pos.y - 200});

    // An open card needs no turn. The effect is not shown yet, so setZ only stores the value, and
    // show later applies 200: face fully open, back folded.
    if (wasOpen) {
        card->visible = true;
        cardView->viewVisible();
        effect->setZ(150);
        effect->setZ(200);
    }
    platform::tween::CallVars callVars;
    callVars.owner = &context_->owner;
    tweens.delayedCall(
        2.5,
        [this, card, cardView, effect] {
            // Until this moment the effect has no parent and the pictures still belong to the card
            // view.
            card->visible = true;
            cardView->viewVisible();
            effect->show();
            addChild(effect);
        },
        callVars);
    // A face-down card starts at z 0 with its back showing; z passes 150, where the face is half
    // open, and reaches 200 by 2.92 s, before the flight begins.
    if (!wasOpen) {
        tweens.to(*effect, 0.07, {{"z", 150}, {"x", std::round(startX + 30)}, {"scale", 1.1}},
                  vars(Ease::QuadOut, 2.8));
        tweens.to(*effect, 0.07, {{"z", 200}, {"x", startX}}, vars(Ease::QuadOut, 2.85));
    }
    auto fly = vars(Ease::QuadInOut, 3.1);
    fly.onComplete = [this, effect, request] {
        finish();
        effect->destroy();
        request->complete();
    };
    tweens.to(*effect, 0.2, {{"x", end.x}, {"y", end.y}, {"scale", 1}}, fly);
}

// Waits for the waste to put away its last cards, then flies the drawn cards across one after
// another, each turning on the way. Views are looked up again after the wait, as they may have
// gone meanwhile.
void AutomaticTransition::playStockDraw(const TransitionRequestPtr& request,
                                        const std::shared_ptr<DeckView>& source,
                                        const std::shared_ptr<DeckView>& target) {
    auto* waste = dynamic_cast<decks::WasteDeckView*>(target.get());
    int waitMs = waste != nullptr ? waste->hideLastCards() : 100;
    std::weak_ptr<DeckView> weakSource = source;
    std::weak_ptr<DeckView> weakTarget = target;
    platform::tween::CallVars callVars;
    callVars.owner = &context_->owner;
    context_->services.tweens->delayedCall(
        waitMs / 1000.0,
        [this, request, weakSource, weakTarget] {
            auto source = weakSource.lock();
            auto target = weakTarget.lock();
            if (!source || !target) {
                finish();
                request->complete();
                return;
            }
            auto& tweens = *context_->services.tweens;
            auto effects = std::make_shared<std::vector<std::shared_ptr<Card3DFlipNew>>>();
            const auto& cards = request->cards;
            for (std::size_t k = 0; k < cards.size(); ++k) {
                auto cardView = source->getCardView(cards[k]);
                if (!cardView) {
                    continue;
                }
                auto effect = Card3DFlipNew::create(cardView);
                // Each new effect goes below the earlier ones, so the first card drawn lies on top
                // at the start. On reaching the midpoint an effect is raised to the top, which
                // leaves later cards above earlier ones at the waste.
                addChildAt(effect, 0);
                effects->push_back(effect);
                Point half{cards::CardSkin::WIDTH / 2, cards::CardSkin::HEIGHT / 2};
                Point start = plus(plus(toLocal(*source, {0, 0}), half), {-11, -5});
                Point end = plus(toLocal(*target, target->getNextCardPosition()), half);
                Point mid = halfway(start, end);
                effect->setPosition(start.x, start.y);
                // Cards start 0.15 s apart and fly for 0.16 s: the first from 0.1 to 0.26 s, the
                // second from 0.25 to 0.41 s.
                double delay = 0.1 + 0.15 * static_cast<double>(k);
                auto a = vars(platform::tween::DEFAULT_EASE, delay);
                engine::table::CardPtr card = cards[k];
                a.onStart = [card] { card->visible = true; };
                a.onComplete = [this, effect] {
                    // An effect already taken out of the animator must not be added again.
                    if (effect->parent() == this) {
                        addChild(effect);
                    }
                };
                tweens.to(
                    *effect, 0.08,
                    {{"x", mid.x}, {"y", mid.y}, {"rotationY", std::numbers::pi / 2}, {"z", 20}},
                    a);
                auto b = vars(Ease::QuadOut, delay + 0.08);
                // The last card has the longest delay, so its landing ends the draw for all: the
                // effects are removed together and the request is completed once.
                if (k + 1 == cards.size()) {
                    b.onComplete = [this, effects, request] {
                        for (const auto& each : *effects) {
                            each->removeFromParent();
                        }
                        platform::tween::CallVars later;
                        later.owner = &context_->owner;
                        // The request completes at once, but the count is held for another 0.3 s,
                        // so the stage stays locked a little longer than the move itself.
                        context_->services.tweens->delayedCall(
                            0.3, [this] { finish(); }, later);
                        if (!effects->empty()) {
                            effects->back()->destroy();
                        }
                        request->complete();
                    };
                }
                tweens.to(*effect, 0.08,
                          {{"x", end.x}, {"y", end.y}, {"rotationY", std::numbers::pi}, {"z", 0}},
                          b);
            }
            if (effects->empty()) {
                finish();
                request->complete();
                return;
            }
            // Done after the loop, when the effects have been built from the source's card views.
            source->hideCards(cards);
        },
        callVars);
}

// Turns and moves one card in 0.08 s. The first tween ends at z 50 with the back at half width;
// the second runs z from 50 to 200, so the back is gone and the face begins to open after a third
// of that range.
void AutomaticTransition::playHiddenFlip(const TransitionRequestPtr& request,
                                         const std::shared_ptr<DeckView>& source,
                                         const std::shared_ptr<DeckView>& target) {
    auto cardView = request->cards.empty() ? nullptr : source->getCardView(request->cards.front());
    if (!cardView) {
        finish();
        request->complete();
        return;
    }
    auto effect = Card3DFlip::create(cardView);
    addChild(effect);
    Point half{cards::CardSkin::WIDTH / 2, cards::CardSkin::HEIGHT / 2};
    Point start = plus(toLocal(*source, {0, 0}), half);
    Point end = plus(toLocal(*target, target->getNextCardPosition()), half);
    Point mid = halfway(start, end);
    mid.x -= 10;
    effect->setPosition(start.x, start.y);
    auto& tweens = *context_->services.tweens;
    tweens.to(*effect, 0.05, {{"x", mid.x}, {"y", mid.y}, {"scale", 1.1}, {"z", 50}},
              vars(platform::tween::DEFAULT_EASE));
    auto landing = vars(Ease::QuadOut, 0.05);
    landing.onComplete = [this, effect, request] {
        finish();
        effect->destroy();
        request->complete();
    };
    tweens.to(*effect, 0.03, {{"x", end.x}, {"y", end.y}, {"scale", 1}, {"z", 200}}, landing);
}

}  // namespace screens::game::transitions
