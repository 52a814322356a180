/*
 * Turns pointer notices into tweens of the graphic, sounds and clip playback. over records the
 * rest position, and the move hooks then aim at positions measured from it, so over or setDefaultY
 * has to come before a press or an exit makes sense. Where no tween engine is available, the end
 * values are set at once. Whether a graphic sounds is kept in a table shared by all effect objects
 * and filled by init.
 */
#include "ui/classic/SolitaireButtonEffects.h"

#include "frame/sound/ExternalSoundEvent.h"
#include "frame/sound/Sounds.h"
#include "platform/tween/TweenEngine.h"
#include "ui/classic/ButtonGraphic.h"
#include "ui/gpu/UiContext.h"

namespace ui::classic {

using platform::tween::TweenEngine;
using ui::gpu::UiContext;

namespace {

// Gives null when the graphic has no such child or the child is not a ClassicClip; callers then
// leave the clip out.
ClassicClip* animationOf(ButtonGraphic& graphic) {
    return dynamic_cast<ClassicClip*>(graphic.getChildByName("animation"));
}

}  // namespace

std::map<std::weak_ptr<platform::classic::DisplayObject>, bool,
         std::owner_less<std::weak_ptr<platform::classic::DisplayObject>>>&
SolitaireButtonEffects::soundFlags() {
    // Ordering by owner keeps a key's place stable even after its graphic is gone, so expired
    // entries can still be erased.
    static std::map<std::weak_ptr<platform::classic::DisplayObject>, bool,
                    std::owner_less<std::weak_ptr<platform::classic::DisplayObject>>>
        flags;
    return flags;
}

bool SolitaireButtonEffects::soundsOn(const ButtonGraphic& graphic) const {
    auto& flags = soundFlags();
    // Each query also drops the entries of destroyed graphics, which keeps the table from growing.
    // A graphic that init never saw counts as silent.
    std::erase_if(flags, [](const auto& entry) { return entry.first.expired(); });
    auto found = flags.find(std::const_pointer_cast<ButtonGraphic>(
        std::static_pointer_cast<const ButtonGraphic>(graphic.shared_from_this())));
    return found != flags.end() && found->second;
}

void SolitaireButtonEffects::play(ButtonGraphic& graphic, const char* sound) const {
    if (!soundsOn(graphic)) {
        return;
    }
    // Raised on the graphic: it bubbles to the stage and reaches the sound command.
    frame::sound::ExternalSoundEvent event(frame::sound::ExternalSoundEvent::PLAY_SOUND,
                                           std::string(sound));
    graphic.dispatchEvent(event);
}

void SolitaireButtonEffects::init(ButtonGraphic& graphic, bool sounds) {
    // The graphic must already be owned by a shared_ptr. A second init overwrites the earlier
    // flag.
    soundFlags()[graphic.shared_from_this()] = sounds;
    graphic.handCursor = true;
    if (ClassicClip* clip = animationOf(graphic)) {
        clip->gotoAndStop(1);
    }
}

void SolitaireButtonEffects::down(ButtonGraphic& graphic) {
    play(graphic, frame::sound::Sounds::GENERAL_CLICK);
    if (TweenEngine* tweens = UiContext::services().tweens) {
        ButtonGraphic* target = &graphic;
        // The tween can only bring the shadow's numbers down; the shadow object itself is removed
        // when it completes.
        tweens->to(graphic, 0.1, {{"shadowDistance", 0}, {"shadowAlpha", 0}, {"shadowBlur", 1}},
                   {.onComplete = [target] { target->shadow.reset(); }});
    } else {
        graphic.shadow.reset();
    }
    pressMove(graphic);
}

void SolitaireButtonEffects::pressMove(ButtonGraphic& graphic) {
    if (TweenEngine* tweens = UiContext::services().tweens) {
        // The target is absolute, so repeated presses do not add up: with a rest position of 100
        // it is 102 each time.
        tweens->to(graphic, 0.1, {{"y", defaultY_ + 2}});
    } else {
        graphic.y = defaultY_ + 2;
    }
}

void SolitaireButtonEffects::up(ButtonGraphic& graphic) {
    // Only the clip reacts to a release; y and the shadow are left as they are.
    if (ClassicClip* clip = animationOf(graphic)) {
        clip->play();
    }
}

void SolitaireButtonEffects::over(ButtonGraphic& graphic) {
    if (ClassicClip* clip = animationOf(graphic)) {
        clip->play();
    }
    play(graphic, frame::sound::Sounds::GENERAL_MOUSEOVER);
    TweenEngine* tweens = UiContext::services().tweens;
    if (tweens != nullptr) {
        // A lift always starts from the rest position.
        tweens->killTweensOf(graphic, platform::tween::KillMode::Complete);
    }
    // Read after running tweens are completed. A graphic at 99 on its way back to 100 is first put
    // at 100, so the lift goes to 98; reading 99 would make the rest position creep.
    defaultY_ = graphic.y;
    if (tweens != nullptr) {
        // A shadow still present is carried on from its current values; otherwise an invisible one
        // is the start. The angle is not tweened, so it is set directly.
        graphic.shadow = graphic.shadow.value_or(DropShadow{0, 90, 0, 1});
        graphic.shadow->angle = 90;
        tweens->to(graphic, 0.25, {{"shadowDistance", 2}, {"shadowAlpha", 0.5}, {"shadowBlur", 5}});
    } else {
        graphic.shadow = DropShadow{2, 90, 0.5, 5};
    }
    overMove(graphic);
    graphic.colorOffset = 10;
}

void SolitaireButtonEffects::overMove(ButtonGraphic& graphic) {
    if (TweenEngine* tweens = UiContext::services().tweens) {
        tweens->to(graphic, 0.25, {{"y", defaultY_ - 2}});
    } else {
        graphic.y = defaultY_ - 2;
    }
}

void SolitaireButtonEffects::out(ButtonGraphic& graphic) {
    if (TweenEngine* tweens = UiContext::services().tweens) {
        ButtonGraphic* target = &graphic;
        tweens->to(graphic, 0.25, {{"shadowDistance", 0}, {"shadowAlpha", 0}, {"shadowBlur", 1}},
                   {.delay = 0.1, .onComplete = [target] { target->shadow.reset(); }});
    } else {
        graphic.shadow.reset();
    }
    // The same delay and the same 0.25 seconds as the shadow, so both return together.
    outMove(graphic, 0.1);
    graphic.colorOffset = 0;
    graphic.colorMultiplier = 1;
    if (ClassicClip* clip = animationOf(graphic)) {
        clip->gotoAndStop(1);
    }
}

void SolitaireButtonEffects::outMove(ButtonGraphic& graphic, double delay) {
    if (TweenEngine* tweens = UiContext::services().tweens) {
        tweens->to(graphic, 0.25, {{"y", defaultY_}}, {.delay = delay});
    } else {
        graphic.y = defaultY_;
    }
}

void SolitaireButtonEffects::setEnabled(ButtonGraphic& graphic, bool enabled) {
    graphic.colorOffset = 0;
    graphic.colorMultiplier = enabled ? 1 : 0.5;
    // A disabled graphic is dimmed to half and also stops taking the pointer.
    graphic.setMouseEnabled(enabled);
}

}  // namespace ui::classic
