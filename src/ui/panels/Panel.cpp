/*
 * Runs a panel's life from entering the stage to the notice that lets the manager forget it.
 * initialize subscribes to the stage events; entering adds the content, calls setPanel and plays
 * the way in. removePanel plays the way out, which leads to sendNotice, and the manager then
 * unregisters the panel. Leaving the stage destroys the GPU half, so code that can run later must
 * check gpuView. Transitions move alpha_ and y_ through tweenGet and tweenSet.
 */
#include "ui/panels/Panel.h"

#include <array>

#include "frame/core/events/UIEvent.h"
#include "frame/core/events/WorldEvent.h"
#include "platform/tween/TweenEngine.h"
#include "ui/gpu/GpuAbstractView.h"
#include "ui/gpu/UiContext.h"

namespace ui::panels {

using frame::core::events::UIEvent;
using platform::classic::DisplayObject;
using ui::gpu::UiContext;

Panel::Panel() : gpuView(ui::gpu::GpuAbstractView::make<ui::popup::GpuPanel>()) {}

Panel::~Panel() = default;

// Without a core dispatcher the old value stays; the manager fills in a null one when it places
// the panel.
void Panel::inject(const platform::mvc::Injector& injector) {
    if (auto* core = injector.getNamed<platform::mvc::EventDispatcher>("core")) {
        dispatcher = core;
    }
}

void Panel::initialize() {
    if (addedListener_ == 0) {
        addedListener_ = addEventListener(DisplayObject::ADDED_TO_STAGE,
                                          [this](platform::mvc::Event&) { onAddedToStage(); });
    }
    if (removedListener_ == 0) {
        removedListener_ =
            addEventListener(DisplayObject::REMOVED_FROM_STAGE,
                             [this](platform::mvc::Event&) { onRemovedFromStage(); });
    }
    if (gpuView) {
        // The flags are read here, so they must be set before. A panel that may not cascade and is
        // not static gets a background by default, another one only with drawBackground, and
        // disableBackground overrides both.
        gpuView->setBackground(!disableBackground &&
                               (drawBackground || (!isCascadeAllowed && !isStatic)));
    }
}

void Panel::onAddedToStage() {
    // The listener serves one entry, so that a later move to another parent does not build the
    // content again.
    if (addedListener_ != 0) {
        removeEventListener(DisplayObject::ADDED_TO_STAGE, addedListener_);
        addedListener_ = 0;
    }
    if (asset) {
        addChild(asset);
    }
    setPanel();
    transitIn();
}

void Panel::transitIn(int type) {
    // 0 stands for both no transition and the default, so a passed TRANSITION_NONE still plays a
    // default of fade.
    if (type == 0) {
        type = defaultTransitionType;
    }
    platform::tween::TweenEngine* tweens = UiContext::services().tweens;
    switch (type) {
        case TRANSITION_FADE:
            alpha_ = 0.2f;
            if (tweens != nullptr) {
                tweens->to(*this, 0.3, {{"alpha", 1}}, {.owner = &owner_});
            } else {
                alpha_ = 1;
            }
            break;
        case TRANSITION_DROP: {
            float height = gpuView ? gpuView->height() : 0;
            // A panel 400 high starts at -400 and lands at 0; without a tween engine it stands at
            // 0 at once.
            y_ = -height;
            if (tweens != nullptr) {
                tweens->to(*this, 0.3, {{"y", 0}},
                           {.ease = platform::tween::Ease::BackOut, .owner = &owner_});
            } else {
                y_ = 0;
            }
            break;
        }
        case TRANSITION_CUSTOM:
            playCustomInTransition();
            break;
        default:
            break;
    }
}

void Panel::removePanel(int type) {
    setMouseEnabled(false);
    setMouseChildren(false);
    bool rewarded = false;
    if (auto* content = dynamic_cast<platform::classic::DisplayObjectContainer*>(asset.get())) {
        static constexpr std::array<std::pair<const char*, const char*>, 3> REWARDS{{
            {"xp", frame::core::events::WorldEvent::XP},
            {"coin", frame::core::events::WorldEvent::COIN},
            {"ticket", frame::core::events::WorldEvent::TICKET},
        }};
        // One event goes out for each matching child, so two children named coin give two COIN
        // events. The type in this loop is the event name and hides the transition parameter,
        // which is used again below.
        for (const auto& [name, type] : REWARDS) {
            for (const auto& child : content->children()) {
                if (child->name() == name && dispatcher != nullptr) {
                    rewarded = true;
                    frame::core::events::WorldEvent reward(type);
                    dispatcher->dispatchEvent(reward);
                }
            }
        }
    }
    platform::tween::TweenEngine* tweens = UiContext::services().tweens;
    if (rewarded && tweens != nullptr) {
        tweens->delayedCall(0.5, [this, type] { playOutTransition(type); }, {&owner_});
    } else {
        playOutTransition(type);
    }
}

void Panel::playOutTransition(int type) {
    if (type == 0) {
        type = defaultTransitionType;
    }
    platform::tween::TweenEngine* tweens = UiContext::services().tweens;
    // Fade and drop use the engine unchecked below, so without one they become a plain notice; a
    // custom transition keeps its own way out.
    if (tweens == nullptr && type != TRANSITION_CUSTOM) {
        type = TRANSITION_NONE;
    }
    switch (type) {
        case TRANSITION_FADE:
            tweens->to(*this, 0.3, {{"alpha", 0}},
                       {.onComplete = [this] { sendNotice(); }, .owner = &owner_});
            break;
        case TRANSITION_DROP: {
            float height = gpuView ? gpuView->height() : 0;
            tweens->to(*this, 0.2, {{"y", -height}},
                       {.ease = platform::tween::Ease::BackIn,
                        .onComplete = [this] { sendNotice(); },
                        .owner = &owner_});
            break;
        }
        case TRANSITION_CUSTOM: {
            // The transition may keep its callback past the panel's life, hence the weak pointer.
            std::weak_ptr<DisplayObject> weak = weak_from_this();
            playCustomOutTransition([weak] {
                if (auto alive = std::static_pointer_cast<Panel>(weak.lock())) {
                    alive->sendNotice();
                }
            });
            break;
        }
        default:
            sendNotice();
            break;
    }
}

void Panel::sendNotice() {
    // A custom transition must call back once; a second call would release
    // the manager's next step twice.
    if (noticeSent_ || dispatcher == nullptr) {
        return;
    }
    // Set before the dispatch, so a nested call stops at the check above. Without a dispatcher it
    // stays false and a later call can still send.
    noticeSent_ = true;
    auto self = std::static_pointer_cast<Panel>(shared_from_this());
    UIEvent notice = UIEvent::withPanels(UIEvent::ON_PANEL_REMOVED, {self});
    dispatcher->dispatchEvent(notice);
}

// Unlinks the content from the inside out; the GPU half is left to onRemovedFromStage.
void Panel::dispose() {
    if (auto* content = dynamic_cast<platform::classic::DisplayObjectContainer*>(asset.get())) {
        content->removeChildren();
    }
    if (asset) {
        asset->removeFromParent();
    }
    removeChildren();
    removeFromParent();
    asset.reset();
}

// An override that has its own view destroys it first and calls this last, since gpuView is
// released here. A second call does nothing.
void Panel::onRemovedFromStage() {
    if (gpuView) {
        gpuView->destroy();
        gpuView.reset();
    }
}

void Panel::setShow(bool show) {
    if (gpuView) {
        gpuView->setVisible(show);
    }
}

// False means the name is unknown, and out is then untouched.
bool Panel::tweenGet(std::string_view name, double& out) const {
    if (name == "alpha") {
        out = alpha_;
        return true;
    }
    if (name == "y") {
        out = y_;
        return true;
    }
    return false;
}

bool Panel::tweenSet(std::string_view name, double value) {
    if (name == "alpha") {
        alpha_ = static_cast<float>(value);
        return true;
    }
    if (name == "y") {
        y_ = static_cast<float>(value);
        return true;
    }
    return false;
}

void Panel::requestRemoval(std::vector<std::string> names) {
    if (dispatcher == nullptr) {
        return;
    }
    UIEvent request = UIEvent::withNames(UIEvent::REMOVE_PANEL, std::move(names));
    dispatcher->dispatchEvent(request);
}

void Panel::requestOpen(std::shared_ptr<Panel> panel) {
    if (dispatcher == nullptr) {
        return;
    }
    UIEvent request = UIEvent::withPanels(UIEvent::ADD_PANEL, {std::move(panel)});
    dispatcher->dispatchEvent(request);
}

}  // namespace ui::panels
