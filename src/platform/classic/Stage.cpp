#include "platform/classic/Stage.h"

#include <algorithm>
#include <utility>

namespace platform::classic {
Stage::Stage() : watchers_(std::make_shared<Watchers>()) {
    stage_ = this;
}

Stage::~Stage() {
    // No notices at the end: watchers and listeners may be gone already. Nodes
    // that other holders keep must not point at this stage any longer.
    watchers_->list.clear();
    for (const auto& child : children_) {
        forgetStage(*child);
    }
}

void Stage::forgetStage(DisplayObject& node) {
    node.stage_ = nullptr;
    if (auto* container = dynamic_cast<DisplayObjectContainer*>(&node)) {
        for (const auto& child : container->children_) {
            forgetStage(*child);
        }
    }
}

bind::Subscription Stage::watch(StageWatcher& watcher) {
    auto entry = std::make_shared<Watch>(Watch{&watcher});
    watchers_->list.push_back(entry);
    std::weak_ptr<Watchers> weak = watchers_;
    return bind::Subscription([weak, entry] {
        entry->active = false;
        if (auto watchers = weak.lock()) {
            std::erase(watchers->list, entry);
        }
    });
}

void Stage::notifyAdded(DisplayObject& node) {
    auto snapshot = watchers_->list;
    for (const auto& entry : snapshot) {
        if (entry->active) {
            entry->watcher->addedToStage(node);
        }
    }
}

void Stage::notifyRemoved(DisplayObject& node) {
    auto snapshot = watchers_->list;
    for (const auto& entry : snapshot) {
        if (entry->active) {
            entry->watcher->removedFromStage(node);
        }
    }
}

void Stage::deferRelease(std::shared_ptr<DisplayObject> node) {
    if (node) {
        deferred_.push_back(std::move(node));
    }
}

size_t Stage::flushDeferred() {
    size_t released = 0;
    while (!deferred_.empty()) {
        std::vector<std::shared_ptr<DisplayObject>> batch = std::exchange(deferred_, {});
        released += batch.size();
        batch.clear();
    }
    return released;
}

}  // namespace platform::classic
