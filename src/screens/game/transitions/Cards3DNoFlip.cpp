/*
 * Scales a picture of cards about its centre through a z value that tweens read and write by name;
 * the constructor dereferences the snapshot, so it must not be null.
 */
#include "screens/game/transitions/Cards3DNoFlip.h"

namespace screens::game::transitions {

Cards3DNoFlip::Cards3DNoFlip(std::shared_ptr<platform::gpu::Image> snapshot)
    : snapshot_(std::move(snapshot)) {
    setName("cards3DNoFlip");
    setTouchable(false);
    snapshot_->setPosition(-snapshot_->width() / 2, -snapshot_->height() / 2);
    addChild(snapshot_);
    setPosition(snapshot_->width() / 2, snapshot_->height() / 2);
}

void Cards3DNoFlip::setZ(float z) {
    z_ = z;
    setScale(1 + z / 100);
}

// Drops both references held here, the child list's and snapshot_. Leaving the parent comes last
// because the parent may hold the last reference to this object.
void Cards3DNoFlip::destroy() {
    removeChildren();
    snapshot_.reset();
    removeFromParent();
}

bool Cards3DNoFlip::tweenGet(std::string_view name, double& out) const {
    if (name == "z") {
        out = z_;
        return true;
    }
    return Container::tweenGet(name, out);
}

bool Cards3DNoFlip::tweenSet(std::string_view name, double value) {
    if (name == "z") {
        setZ(static_cast<float>(value));
        return true;
    }
    return Container::tweenSet(name, value);
}

}  // namespace screens::game::transitions
