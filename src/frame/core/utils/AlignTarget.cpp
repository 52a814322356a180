/*
 * Passes each read and write to the node if one is set, otherwise to the rectangle. The
 * constructors fill at most one of the two pointers. With neither set, reads give zeros and writes
 * do nothing.
 */
#include "frame/core/utils/AlignTarget.h"

namespace frame::core::utils {

platform::gpu::Rectangle AlignTarget::bounds() const {
    if (node_ != nullptr) {
        return node_->bounds();
    }
    return rect_ != nullptr ? *rect_ : platform::gpu::Rectangle{};
}

float AlignTarget::x() const {
    if (node_ != nullptr) {
        return node_->x();
    }
    return rect_ != nullptr ? rect_->x : 0;
}

float AlignTarget::y() const {
    if (node_ != nullptr) {
        return node_->y();
    }
    return rect_ != nullptr ? rect_->y : 0;
}

// The setters are const because they change the object pointed to, not this wrapper, so a const
// AlignTarget& can still move its target.
void AlignTarget::setX(float x) const {
    if (node_ != nullptr) {
        node_->setX(x);
    } else if (rect_ != nullptr) {
        rect_->x = x;
    }
}

void AlignTarget::setY(float y) const {
    if (node_ != nullptr) {
        node_->setY(y);
    } else if (rect_ != nullptr) {
        rect_->y = y;
    }
}

void AlignTarget::setWidth(float width) const {
    if (node_ != nullptr) {
        node_->setWidth(width);
    } else if (rect_ != nullptr) {
        rect_->width = width;
    }
}

void AlignTarget::setHeight(float height) const {
    if (node_ != nullptr) {
        node_->setHeight(height);
    } else if (rect_ != nullptr) {
        rect_->height = height;
    }
}

}  // namespace frame::core::utils
