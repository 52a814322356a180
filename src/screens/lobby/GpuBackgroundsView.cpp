/*
 * Shows the picture of the chosen saloon over the whole stage and fades from one to the next.
 * drawScreen loads the folder and onLoaded then creates the layer bg_. setBackground stores the
 * saloon and calls show, which retries on a timer while the layer is missing, asks for a texture
 * it lacks, or puts the new picture on top and fades it in. The flag assetLoad is shared by all
 * instances, so a view made after the first load skips it.
 */
#include "screens/lobby/GpuBackgroundsView.h"

#include <algorithm>

#include "platform/tween/TweenEngine.h"
#include "screens/lobby/SaloonIndex.h"
#include "ui/gpu/UiContext.h"

namespace screens::lobby {

using ui::gpu::UiContext;

namespace {
// Outlives the views: destroy leaves it set, and only resetStatics clears it.
bool assetLoad = false;
}

bool GpuBackgroundsView::isAssetLoad() {
    return assetLoad;
}

void GpuBackgroundsView::resetStatics() {
    assetLoad = false;
}

GpuBackgroundsView::GpuBackgroundsView(std::shared_ptr<PictureLoader> pictures)
    : pictures_(std::move(pictures)) {}

void GpuBackgroundsView::drawScreen() {
    // Without a loader the folder counts as loaded; otherwise show would go on retrying with no
    // load to wait for.
    if (assetLoad || !pictures_) {
        onLoaded();
        return;
    }
    const platform::mvc::OwnerToken::Watch alive = alive_.watch();
    pictures_->load(FOLDER, [this, alive] {
        if (!alive) {
            return;
        }
        onLoaded();
    });
}

void GpuBackgroundsView::onLoaded() {
    assetLoad = true;
    // The check on bg_ keeps a second call from adding another layer and resize watch.
    if (isDestroyed() || bg_) {
        return;
    }
    bg_ = platform::gpu::Container::create("bg");
    addChild(bg_);
    resizeWatch_ = UiContext::onResize([this] { layout(); });
}

void GpuBackgroundsView::setBackground(const frame::vos::SaloonPtr& saloon) {
    if (isDestroyed()) {
        return;
    }
    currentSalon_ = saloon;
    // show runs at once and schedules its own retry if it needs one, so an older pending retry
    // would only start a second chain.
    retry_.cancel();
    show();
}

void GpuBackgroundsView::show() {
    if (isDestroyed() || !currentSalon_) {
        return;
    }
    if (!assetLoad || !bg_) {
        if (auto* tweens = UiContext::services().tweens) {
            retry_ = tweens->delayedCall(RETRY_SECONDS, [this] { show(); }, {&owner()});
        }
        return;
    }
    const std::string id = currentSalon_->id.get();
    std::optional<platform::gpu::Texture> texture = UiContext::texture(id);
    // In the test below the insert comes last, so an id is marked as requested only when a load
    // really starts.
    if (!texture) {
        // Only an id of the saloon pattern names a file; and each once.
        if (saloonNumber(id) && pictures_ && requested_.insert(id).second) {
            const platform::mvc::OwnerToken::Watch alive = alive_.watch();
            // Remembers which saloon the load was for: if another one is current when the file
            // arrives, the callback starts no fade.
            frame::vos::SaloonPtr asked = currentSalon_;
            pictures_->load(std::string(FOLDER) + "/" + id + ".jpg", [this, alive, asked] {
                if (alive.alive() && asked == currentSalon_) {
                    show();
                }
            });
        }
        return;
    }
    // The previous picture stays in bg_ under the new one, so the fade has something to cover.
    if (currBackground_) {
        oldBackground_ = currBackground_;
    }
    // An id without a saloon number is placed like saloon 1.
    salonIndex_ = saloonNumber(id).value_or(1);
    currBackground_ = platform::gpu::Image::create(*texture);
    currBackground_->setName(id);
    currBackground_->setAlpha(0);
    bg_->addChild(currBackground_);
    // A picture whose fade is cut short here stays in bg_ until a later fade completes and clears
    // everything beneath its own picture.
    tween_.cancel();
    if (auto* tweens = UiContext::services().tweens) {
        std::weak_ptr<platform::gpu::Image> shown = currBackground_;
        platform::tween::TweenVars vars;
        vars.ease = platform::tween::Ease::QuadInOut;
        vars.owner = &owner();
        vars.onComplete = [this, shown] {
            auto picture = shown.lock();
            if (!picture || !bg_) {
                return;
            }
            // Every picture under the one that faded in is gone.
            while (bg_->numChildren() > 0 && bg_->getChildAt(0) != picture.get()) {
                bg_->removeChildAt(0);
            }
            if (oldBackground_ && oldBackground_->parent() == nullptr) {
                oldBackground_.reset();
            }
        };
        tween_ = tweens->to(*currBackground_, FADE_SECONDS, {{"alpha", 1}}, vars);
    } else {
        // With no tween engine nothing else would raise the alpha from 0.
        currBackground_->setAlpha(1);
    }
    layout();
}

void GpuBackgroundsView::layout() {
    if (isDestroyed() || !currBackground_) {
        return;
    }
    const float stageWidth = UiContext::stageWidth();
    const float stageHeight = UiContext::stageHeight();
    setClipRect(platform::gpu::Rectangle{0, 0, stageWidth, stageHeight});
    const platform::gpu::Texture& texture = currBackground_->texture();
    // The larger ratio makes the picture cover both sides. A stage of 1000 x 600 and a texture of
    // 800 x 600 give 1.25 and 1, so the scale is 1.25 and the picture is 1000 x 750; with y at 0
    // the extra 150 falls below the stage and is clipped.
    const float scale = std::max(stageWidth / texture.width(), stageHeight / texture.height());
    currBackground_->setScale(scale);
    const float scaledWidth = texture.width() * scale;
    float x = (stageWidth - scaledWidth) / 2;
    if (UiContext::isPortrait()) {
        // Saloon 2 has slot 1, which is RIGHT: on a stage 600 wide, a picture scaled to 1000 gets
        // x = 600 - 1000 + 50 = -350. Numbers above 9 share the last slot, and 0 shares the first.
        const int slot = std::clamp(salonIndex_ - 1, 0, 8);
        x = CRD[slot] == RIGHT ? stageWidth - scaledWidth + 50 : CRD[slot];
    }
    currBackground_->setPosition(x, 0);
}

void GpuBackgroundsView::destroy(bool flag) {
    if (isDestroyed()) {
        return;
    }
    // From here on, load callbacks still pending see the ended token and leave the view alone.
    alive_.end();
    retry_.cancel();
    resizeWatch_.reset();
    tween_.cancel();
    clearClip(bg_.get());
    bg_.reset();
    currBackground_.reset();
    oldBackground_.reset();
    GpuAbstractView::destroy(flag);
}

}  // namespace screens::lobby
