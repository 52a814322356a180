/*
 * Turns touches into the states up, down and disabled, and draws the button to match. State and
 * appearance setters end in refresh(), which works out the picture, scale and opacity afresh from
 * the stored fields. Touches reach the button itself through hitTest(), and handleTouch() moves
 * the state and runs the callback.
 */
#include "platform/gpu/Button.h"

#include "platform/gpu/TouchEvent.h"

namespace platform::gpu {

Button::Button(Texture upState, std::optional<Texture> downState)
    : up_(std::move(upState)),
      down_(std::move(downState)),
      image_(Image::create(up_)),
      scaleWhenDown_(down_ ? 1.0f : 0.9f) {
    addChild(image_);
    setUseHandCursor(true);
}

std::shared_ptr<Button> Button::create(Texture upState, std::optional<Texture> downState) {
    return std::make_shared<Button>(std::move(upState), std::move(downState));
}

void Button::setUpState(Texture texture) {
    up_ = std::move(texture);
    refresh();
}

void Button::setDownState(std::optional<Texture> texture) {
    down_ = std::move(texture);
    refresh();
}

void Button::setDisabledState(std::optional<Texture> texture) {
    disabled_ = std::move(texture);
    refresh();
}

void Button::setScaleWhenDown(float scale) {
    scaleWhenDown_ = scale;
    refresh();
}

void Button::setAlphaWhenDisabled(float alpha) {
    alphaWhenDisabled_ = alpha;
    refresh();
}

void Button::setEnabled(bool enabled) {
    // Enabling a button that is being pressed must not reset it to up, so only a real change goes
    // through.
    if (enabled != this->enabled()) {
        setState(enabled ? State::Up : State::Disabled);
    }
}

void Button::setState(State state) {
    state_ = state;
    refresh();
}

void Button::refresh() {
    const Texture* texture = &up_;
    float scale = 1;
    float alpha = 1;
    if (state_ == State::Down) {
        texture = down_ ? &*down_ : &up_;
        scale = scaleWhenDown_;
    } else if (state_ == State::Disabled) {
        texture = disabled_ ? &*disabled_ : &up_;
        alpha = disabled_ ? 1 : alphaWhenDisabled_;
    }
    image_->setTexture(*texture);
    // The picture shrinks about its centre, so the button stays in place.
    float width = image_->localBounds().width, height = image_->localBounds().height;
    const float offsetX = width * (1 - scale) / 2, offsetY = height * (1 - scale) / 2;
    image_->setScale(scale);
    image_->setPosition(offsetX, offsetY);
    image_->setAlpha(alpha);
    // Whatever sits on the picture (a flag on an item) shrinks with it, and
    // gets its own place and size back on release.
    for (const Pressed& held : pressed_) {
        // Restoring comes before any new shrinking: refresh() runs again on moves during a press,
        // and the scale would otherwise compound to 0.81 and below. Children that have died or
        // moved to another parent are left alone.
        if (auto child = held.node.lock(); child && child->parent() == this) {
            child->setScaleX(held.scaleX);
            child->setScaleY(held.scaleY);
            child->setPosition(held.x, held.y);
        }
    }
    pressed_.clear();
    if (scale == 1) {
        return;
    }
    for (const auto& child : children()) {
        if (child == image_) {
            continue;
        }
        pressed_.push_back({child, child->x(), child->y(), child->scaleX(), child->scaleY()});
        child->setScaleX(child->scaleX() * scale);
        child->setScaleY(child->scaleY() * scale);
        // At scale 0.9 with an offset of 5, a child at x 20 goes to 23, keeping its place relative
        // to the picture.
        child->setPosition(child->x() * scale + offsetX, child->y() * scale + offsetY);
    }
}

Node* Button::hitTest(Point local) {
    if (!enabled()) {
        return nullptr;
    }
    // The whole picture counts, also while it is shrunk.
    if (!visible() || !touchable()) {
        return nullptr;
    }
    // Returns the button rather than the child under the point, so a label or flag on the picture
    // does not take the touch.
    return image_->localBounds().contains(local) ? this : nullptr;
}

void Button::handleTouch(TouchEvent& event) {
    if (!enabled()) {
        return;
    }
    const Touch* touch = event.getTouch(*this);
    if (touch == nullptr) {
        // The event carries no touch for this button any more, so a press still showing is
        // released without triggering.
        if (state_ == State::Down) {
            setState(State::Up);
        }
        return;
    }
    bool inside = image_->localBounds().contains(globalToLocal(touch->global));
    switch (touch->phase) {
        case TouchPhase::Began:
            setState(State::Down);
            break;
        case TouchPhase::Moved:
            // Sliding off releases the picture and sliding back presses it again; only where the
            // touch ends decides whether it triggers.
            setState(inside ? State::Down : State::Up);
            break;
        case TouchPhase::Ended:
            if (state_ == State::Down && inside) {
                // Set before the callback, so that a callback which disables the button is not
                // overruled by a later switch to up.
                setState(State::Up);
                if (onTriggered_) {
                    // The copy keeps the function alive while it runs, even if it replaces
                    // onTriggered_ or drops the last reference to the button.
                    auto callback = onTriggered_;
                    callback();
                }
            } else {
                setState(State::Up);
            }
            break;
        case TouchPhase::Hover:
            break;
    }
}

}  // namespace platform::gpu
