/*
 * Translates the stage events of a display object into the onAddedToStage and onRemovedFromStage
 * hooks, and ends the view's bindings after the second.
 */
#include "ui/panels/ViewBase.h"

#include "platform/mvc/Injector.h"

namespace ui::panels {

using platform::classic::DisplayObject;

ViewBase::ViewBase() {
    addedListener_ = addEventListener(DisplayObject::ADDED_TO_STAGE,
                                      [this](platform::mvc::Event&) { onAdded(); });
}

ViewBase::~ViewBase() = default;

void ViewBase::inject(const platform::mvc::Injector& injector) {
    if (auto* core = injector.getNamed<platform::mvc::EventDispatcher>("core")) {
        dispatcher = core;
    }
}

// The added listener removes itself first, so this setup runs once per view; the removal listener
// exists from here on.
void ViewBase::onAdded() {
    if (addedListener_ != 0) {
        removeEventListener(DisplayObject::ADDED_TO_STAGE, addedListener_);
        addedListener_ = 0;
    }
    removedListener_ = addEventListener(DisplayObject::REMOVED_FROM_STAGE,
                                        [this](platform::mvc::Event&) { onRemoved(); });
    onAddedToStage();
}

void ViewBase::onRemoved() {
    // The hook runs before the bindings are cleared, so an override can still rely on them.
    onRemovedFromStage();
    if (removedListener_ != 0) {
        removeEventListener(DisplayObject::REMOVED_FROM_STAGE, removedListener_);
        removedListener_ = 0;
    }
    watchers_.clear();
}

void ViewBase::onRemovedFromStage() {
    // Just a container asset has children to empty; other assets are simply detached.
    if (auto* content = dynamic_cast<platform::classic::DisplayObjectContainer*>(asset.get())) {
        content->removeChildren();
    }
    if (asset) {
        asset->removeFromParent();
    }
    removeChildren();
}

}  // namespace ui::panels
