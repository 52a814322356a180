/*
 * Draws one bracket seat in two layers: a fixed background and baseClip_, which holds everything
 * about the entrant. Keeping the entrant in one container lets toNextRoundAnimation lift it out of
 * the seat, move it across the bracket and put it back. drawScreen must run before init, which
 * fills the container. Delayed work is held in handles that destroy cancels.
 */
#include "screens/lobby/tournament/GpuTourPlayer.h"

#include <algorithm>
#include <cmath>

#include "frame/gpu/GpuSpriteUtil.h"
#include "platform/assets/AssetManager.h"
#include "platform/gpu/AnimationClock.h"
#include "platform/tween/TweenEngine.h"
#include "ui/gpu/FontAssets.h"
#include "ui/gpu/UiContext.h"

namespace screens::lobby::tournament {

using ui::gpu::UiContext;

GpuTourPlayer::GpuTourPlayer(std::vector<platform::gpu::Texture> textures, bool isLast)
    : textures_(std::move(textures)), isLast_(isLast) {}

void GpuTourPlayer::drawScreen() {
    setTouchable(false);
    // A final seat draws nothing of its own: the centre piece behind it is its look.
    if (isLast_ || textures_.empty()) {
        // The image still gives the seat a size of 74 by 84, and bg_ is never null for the code
        // that uses it.
        bg_ = platform::gpu::Image::create(platform::gpu::Texture::fromColor(74, 84, 0));
    } else {
        bg_ = platform::gpu::Image::create(textures_.front());
    }
    addChild(bg_);
    baseClip_ = platform::gpu::Container::create("baseClip");
    addChild(baseClip_);
}

void GpuTourPlayer::init(const std::string& symbol, const std::string& direction,
                         const ui::controls::AvatarUser& user, int medalId) {
    if (isDestroyed()) {
        return;
    }
    setLoader(false);
    baseClip_->removeChildren();
    // A seat can be filled again, so the previous avatar is destroyed before a new one replaces
    // it.
    if (avaIcon_) {
        avaIcon_->destroy();
        avaIcon_.reset();
    }
    symbol_ = symbol;
    // Texture 0 is the background, 1 the frame for "player" and 2 the frame for any other symbol.
    // With fewer than three the seat has no frame.
    if (!isLast_ && textures_.size() >= 3) {
        auto frame = platform::gpu::Image::create(textures_[symbol == "player" ? 1 : 2]);
        if (direction == "left") {
            // A scale of -1 mirrors the frame to the left of its own x, so it is shifted right by
            // its width, less 4: a frame 80 wide is placed at 76 and covers -4 to 76.
            frame->setScaleX(-1);
            frame->setX(frame->width() - 4);
        }
        baseClip_->addChildAt(frame, 0);
    }
    name_ = ui::gpu::FontAssets::createTextField(65, 24, 18, 0xFFFFFF,
                                                 ui::gpu::FontAssets::btnLabelFilters());
    name_->setVAlign(platform::gpu::VAlign::Top);
    name_->setAutoScale(false);
    name_->setText(user.username.substr(0, user.username.find('_')));
    name_->setPosition(4, -0.5F);
    baseClip_->addChild(name_);

    // A copy, because the medal is set on it and the caller's record is const.
    ui::controls::AvatarUser record = user;
    record.medalId = medalId;
    avaIcon_ = std::make_shared<ui::controls::GpuAvatarGame>(record, 0, 50, 50);
    avaIcon_->init();
    avaIcon_->setPosition(11, 23);
    baseClip_->addChild(avaIcon_);
    filled_ = true;
}

// Called on the destination seat, already filled by init. The positions of both seats are used as
// coordinates in this seat's parent, so prevClip has to share that parent.
void GpuTourPlayer::toNextRoundAnimation(GpuTourPlayer& prevClip, GpuTourPlayer& opponentClip,
                                         double delay) {
    auto* tweens = UiContext::services().tweens;
    platform::gpu::Container* bracket = parent();
    if (tweens == nullptr || bracket == nullptr || isDestroyed()) {
        return;
    }
    // A shorter delay is raised to the minimum: 0.2 becomes 1 s, while 3 stays 3.
    delay = std::max(delay, MIN_MOVE_DELAY);
    setLoader(true);
    // In front of every seat while it travels.
    removeChild(*baseClip_);
    bracket->addChild(baseClip_);
    // Hidden until the delay ends; its position still belongs to the seat, so in the bracket it
    // would show in the wrong place.
    baseClip_->setVisible(false);
    std::weak_ptr<platform::gpu::Node> weakSelf = weak_from_this();
    std::weak_ptr<platform::gpu::Node> weakOpponent = opponentClip.weak_from_this();
    // Copied as numbers, so the delayed call does not depend on prevClip still existing.
    const float fromX = prevClip.x();
    const float fromY = prevClip.y();
    moveStart_ = tweens->delayedCall(
        delay,
        [this, weakSelf, weakOpponent, fromX, fromY] {
            // The weak pointer is tested before any member is touched, because this is captured
            // raw.
            if (weakSelf.expired() || isDestroyed()) {
                return;
            }
            baseClip_->setPosition(fromX, fromY);
            baseClip_->setVisible(true);
            platform::tween::TweenVars vars;
            vars.ease = platform::tween::Ease::QuadOut;
            vars.owner = &owner();
            vars.onComplete = [this, weakSelf, weakOpponent] {
                if (weakSelf.expired() || isDestroyed()) {
                    return;
                }
                // Back in its own seat the content uses local coordinates again. For a seat at
                // (200, 80) the tween ends at (200, 80) in the bracket, which is (0, 0) here.
                baseClip_->removeFromParent();
                addChild(baseClip_);
                baseClip_->setPosition(0, 0);
                if (auto opponent = std::static_pointer_cast<GpuTourPlayer>(weakOpponent.lock())) {
                    opponent->setGreyOut(0);
                }
                setLoader(false);
            };
            move_ = UiContext::services().tweens->to(*baseClip_, MOVE_SECONDS,
                                                     {{"x", x()}, {"y", y()}}, std::move(vars));
        },
        {&owner()});
}

void GpuTourPlayer::setGreyOut(double seconds) {
    auto* tweens = UiContext::services().tweens;
    if (isDestroyed()) {
        return;
    }
    // The latest request replaces a pending one.
    greying_.cancel();
    if (tweens == nullptr) {
        applyGrey();
        return;
    }
    auto grey = [this, weak = weak_from_this()] {
        if (!weak.expired() && !isDestroyed()) {
            applyGrey();
        }
    };
    if (seconds <= 0) {
        greying_ = tweens->delayedCallFrames(1, grey, {&owner()});
    } else {
        // Fractions are dropped: 2.9 waits 2 s, and 0.5 gives a delay of 0.
        greying_ = tweens->delayedCall(std::floor(seconds), grey, {&owner()});
    }
}

void GpuTourPlayer::applyGrey() {
    frame::gpu::GpuSpriteUtil::greyOut(*this);
    grey_ = true;
}

// Repeated calls are harmless: a second "on" keeps the running clip and a second "off" finds none.
// A final seat treats "on" as "off", so it never shows a loader.
void GpuTourPlayer::setLoader(bool on) {
    auto* clock = UiContext::services().animationClock;
    if (!on || isLast_) {
        if (loadClip_) {
            if (clock != nullptr) {
                clock->remove(*loadClip_);
            }
            loadClip_->removeFromParent();
            loadClip_.reset();
        }
        return;
    }
    if (loadClip_ || isDestroyed()) {
        return;
    }
    std::vector<platform::gpu::Texture> frames;
    if (auto* assets = UiContext::services().assets) {
        frames = assets->getTextures("SmallLoaderClip");
    }
    if (frames.empty()) {
        return;
    }
    loadClip_ = platform::gpu::MovieClip::create(std::move(frames), 30);
    loadClip_->setScale(0.7F);
    // Reads the width after scaling, so the scale must be set first. Truncation keeps whole
    // coordinates: 74 and 31 give 21.5, placed at 21.
    loadClip_->setPosition(std::trunc((bg_->width() - loadClip_->width()) / 2),
                           std::trunc((bg_->height() - loadClip_->height()) / 2));
    addChild(loadClip_);
    if (clock != nullptr) {
        clock->add(loadClip_);
    }
}

void GpuTourPlayer::destroy(bool flag) {
    if (isDestroyed()) {
        return;
    }
    setLoader(false);
    greying_.cancel();
    moveStart_.cancel();
    move_.cancel();
    if (auto* tweens = UiContext::services().tweens; tweens != nullptr && baseClip_) {
        tweens->killTweensOf(*baseClip_);
    }
    if (avaIcon_) {
        avaIcon_->destroy();
        avaIcon_.reset();
    }
    if (baseClip_) {
        // During a move the container is a child of the bracket, not of this seat, so it has to be
        // detached explicitly or it would stay on screen.
        baseClip_->removeFromParent();
        baseClip_->removeChildren();
    }
    if (bg_) {
        bg_->removeFromParent();
    }
    GpuAbstractView::destroy(flag);
}

}  // namespace screens::lobby::tournament
