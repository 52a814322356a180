/*
 * Shows whichever side of a card faces the viewer while the whole container turns. Tweens drive
 * rotationY and z by name once create has built the children; a turn tests the visible side again,
 * while z changes only the scale. destroy makes the card's own view visible again and lets go of
 * the card, which ends the use of the effect.
 */
#include "screens/game/transitions/Card3DFlipNew.h"

#include <numbers>

#include "screens/game/cards/GpuCardSkin.h"

namespace screens::game::transitions {

using cards::GpuCardSkin;

Card3DFlipNew::Card3DFlipNew(std::shared_ptr<cards::GpuCardView> card) : card_(std::move(card)) {
    setName("card3DFlipNew");
    setTouchable(false);
}

void Card3DFlipNew::build() {
    cardFront_ = card_->skin();
    cardBack_ = card_->shirt();
    front_ = platform::gpu::Sprite3D::create();
    back_ = platform::gpu::Sprite3D::create();
    if (cardFront_) {
        cardFront_->setPosition(-GpuCardSkin::WIDTH / 2, -GpuCardSkin::HEIGHT / 2);
        front_->addChild(cardFront_);
    }
    // This half turn cancels the container's: at a container angle of pi the face stands at two pi
    // and reads unmirrored.
    front_->setRotationY(static_cast<float>(std::numbers::pi));
    if (cardBack_) {
        cardBack_->setPosition(-GpuCardSkin::WIDTH / 2, -GpuCardSkin::HEIGHT / 2);
        back_->addChild(cardBack_);
    }
    addChild(back_);
    addChild(front_);
    setPosition(GpuCardSkin::WIDTH / 2, GpuCardSkin::HEIGHT / 2);
    setCardRotationY(0);
}

void Card3DFlipNew::setCardRotationY(float radians) {
    setRotationY(radians);
    platform::gpu::Matrix m = transformationMatrix();
    platform::gpu::Point p1 = m.transform(POINT_A);
    platform::gpu::Point p2 = m.transform(POINT_B);
    platform::gpu::Point p3 = m.transform(POINT_C);
    // The sign of this cross product gives the winding of the three points. Unturned they yield
    // 100 * 100 - 0 = 10000, so the back shows; a half turn negates x, giving -10000, and the face
    // shows. Edge-on gives 0, which counts as the back.
    facing_ = (p2.x - p1.x) * (p3.y - p1.y) - (p2.y - p1.y) * (p3.x - p1.x) >= 0;
    back_->setVisible(facing_);
    front_->setVisible(!facing_);
}

void Card3DFlipNew::setZ(float z) {
    z_ = z;
    setScale(1 + z / 100);
    // The scale changes the projection's size, not its orientation.
}

void Card3DFlipNew::destroy(Fix fix) {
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

bool Card3DFlipNew::tweenGet(std::string_view name, double& out) const {
    if (name == "z") {
        out = z_;
        return true;
    }
    if (name == "rotationY") {
        out = rotationY();
        return true;
    }
    return Sprite3D::tweenGet(name, out);
}

bool Card3DFlipNew::tweenSet(std::string_view name, double value) {
    if (name == "z") {
        setZ(static_cast<float>(value));
        return true;
    }
    // Must go through setCardRotationY: changing the angle alone would leave the wrong side
    // visible past a quarter turn.
    if (name == "rotationY") {
        setCardRotationY(static_cast<float>(value));
        return true;
    }
    return Sprite3D::tweenSet(name, value);
}

}  // namespace screens::game::transitions
