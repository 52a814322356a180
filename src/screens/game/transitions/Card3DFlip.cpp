/*
 * Turns a card by narrowing its back to nothing and then widening its face, both borrowed from the
 * card view. Tweens drive it through the property "z", which tweenGet and tweenSet route to z_ and
 * setZ, leaving other names to Container. Before show, setZ only stores the value; show takes the
 * pictures in and applies it. After destroy the effect holds no card and cannot be used again.
 */
#include "screens/game/transitions/Card3DFlip.h"

#include "screens/game/cards/GpuCardSkin.h"

namespace screens::game::transitions {

using cards::GpuCardSkin;

Card3DFlip::Card3DFlip(std::shared_ptr<cards::GpuCardView> card, Show show)
    : card_(std::move(card)) {
    setName("card3DFlip");
    setTouchable(false);
    cardFront_ = card_->skin();
    cardBack_ = card_->shirt();
    // Turning about the card's centre: the pivot is the face's centre.
    setPivotX(GpuCardSkin::WIDTH / 2);
    setPivotY(GpuCardSkin::HEIGHT / 2);
    setPosition(GpuCardSkin::WIDTH / 2, GpuCardSkin::HEIGHT / 2);
    if (show == Show::Now) {
        this->show();
    }
}

void Card3DFlip::show() {
    if (shown_) {
        return;
    }
    shown_ = true;
    card_->viewVisible();
    if (cardBack_) {
        // Pivot and position move by the same half width, so the picture stays in place at full
        // scale and folds towards its middle.
        cardBack_->setPivotX(GpuCardSkin::WIDTH / 2);
        cardBack_->setPosition(GpuCardSkin::WIDTH / 2, 0);
        addChildAt(cardBack_, 0);
    }
    if (cardFront_) {
        cardFront_->setVisible(true);
        cardFront_->setPivotX(GpuCardSkin::WIDTH / 2);
        cardFront_->setPosition(GpuCardSkin::WIDTH / 2, 0);
        addChild(cardFront_);
    }
    // The face starts folded, or as far open as z already says.
    setZ(z_);
}

// One picture at most has any width: z 50 gives the back scale 0.5 and the face 0, z 150 the back
// 0 and the face 0.5, and at 100 both are 0.
void Card3DFlip::setZ(float z) {
    z_ = z;
    if (!shown_) {
        // The pictures are still the card view's own.
        return;
    }
    if (z <= 100) {
        if (cardBack_) {
            cardBack_->setScaleX((100 - z) / 100);
        }
        if (cardFront_) {
            cardFront_->setScaleX(0);
        }
    } else {
        if (cardBack_) {
            cardBack_->setScaleX(0);
        }
        if (cardFront_) {
            cardFront_->setScaleX((z - 100) / 100);
        }
    }
}

void Card3DFlip::destroy(Fix fix) {
    // Undoes what show and setZ changed; pictures that were never taken in are left as they are.
    if (shown_) {
        for (const auto& piece : {cardFront_, cardBack_}) {
            if (piece) {
                piece->setPivotX(0);
                piece->setScaleX(1);
                piece->setPosition(0, 0);
            }
        }
    }
    if (card_) {
        card_->viewVisible();
        if (cardFront_) {
            cardFront_->setVisible(true);
        }
        if (fix == Fix::Yes) {
            card_->fixState();
        }
    }
    card_.reset();
    cardFront_.reset();
    cardBack_.reset();
    removeFromParent();
}

bool Card3DFlip::tweenGet(std::string_view name, double& out) const {
    if (name == "z") {
        out = z_;
        return true;
    }
    return Container::tweenGet(name, out);
}

bool Card3DFlip::tweenSet(std::string_view name, double value) {
    if (name == "z") {
        setZ(static_cast<float>(value));
        return true;
    }
    return Container::tweenSet(name, value);
}

}  // namespace screens::game::transitions
