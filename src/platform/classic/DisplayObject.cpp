#include "platform/classic/DisplayObject.h"

#include <vector>

#include "platform/classic/DisplayObjectContainer.h"

namespace platform::classic {

DisplayObject::DisplayObject() = default;

DisplayObject::~DisplayObject() = default;

std::shared_ptr<DisplayObject> DisplayObject::removeFromParent() {
    if (parent_ == nullptr) {
        return nullptr;
    }
    return parent_->removeChild(*this);
}

mvc::ListenerId DisplayObject::addEventListener(const std::string& type, mvc::Listener listener,
                                                Capture capture, int priority) {
    if (capture == Capture::No) {
        return addEventListener(type, std::move(listener), priority);
    }
    if (!capture_) {
        capture_ = std::make_unique<mvc::EventDispatcher>();
    }
    return capture_->addEventListener(type, std::move(listener), priority);
}

void DisplayObject::removeEventListener(const std::string& type, mvc::ListenerId id,
                                        Capture capture) {
    if (capture == Capture::No) {
        removeEventListener(type, id);
    } else if (capture_) {
        capture_->removeEventListener(type, id);
    }
}

bind::Subscription DisplayObject::listen(const std::string& type, mvc::Listener listener,
                                         Capture capture, int priority) {
    if (capture == Capture::No) {
        return listen(type, std::move(listener), priority);
    }
    if (!capture_) {
        capture_ = std::make_unique<mvc::EventDispatcher>();
    }
    return capture_->listen(type, std::move(listener), priority);
}

bool DisplayObject::hasCaptureListener(const std::string& type) const {
    return capture_ && capture_->hasEventListener(type);
}

bool DisplayObject::dispatchEvent(mvc::Event& event) {
    // Ancestors from the parent up to the root. A listener may detach or drop
    // any node on the path; the references keep them alive for this dispatch.
    std::vector<DisplayObject*> ancestors;
    std::vector<std::shared_ptr<DisplayObject>> keepAlive;
    if (auto self = weak_from_this().lock()) {
        keepAlive.push_back(std::move(self));
    }
    for (DisplayObject* node = parent_; node != nullptr; node = node->parent_) {
        ancestors.push_back(node);
        if (auto held = node->weak_from_this().lock()) {
            keepAlive.push_back(std::move(held));
        }
    }

    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) {
        if ((*it)->capture_) {
            (*it)->capture_->dispatchEvent(event);
            if (event.isPropagationStopped()) {
                return false;
            }
        }
    }
    notifyListeners(event);
    if (event.isPropagationStopped()) {
        return false;
    }
    if (event.bubbles()) {
        for (DisplayObject* node : ancestors) {
            node->notifyListeners(event);
            if (event.isPropagationStopped()) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace platform::classic
