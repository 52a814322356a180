/*
 * Takes the loading screen from progress through the login choice to the connecting line.
 * onStage() builds the picture, bar and percentage from the picture's own height, and layout()
 * then scales the whole view to cover the stage. setPercent() tweens displayPercent_, and each
 * step goes through setDisplayPercent() to the bar and the text. showButtons() hides those parts
 * and either offers two buttons or goes straight to showConnectToWorld(), which a button press or
 * a core login event also reaches.
 */
#include "ui/loading/GpuPreloaderView.h"

#include <algorithm>
#include <cmath>

#include "platform/mvc/EventDispatcher.h"
#include "platform/tween/TweenEngine.h"
#include "ui/gpu/FontAssets.h"
#include "ui/gpu/UiContext.h"
#include "ui/loading/ConnectingLine.h"

namespace ui::loading {

using platform::gpu::TextFilter;
using ui::gpu::UiContext;

namespace {

// The login buttons' places above the picture's bottom edge.
constexpr float PORTRAIT_BOTTOM = 5;
constexpr float PORTRAIT_OVERLAP = 5;
constexpr float LANDSCAPE_BOTTOM = 10;
constexpr float GUEST_RAISE = 3;

// A missing atlas texture becomes a plain rectangle of the given size, so the positions computed
// from widths and heights still work out.
platform::gpu::Texture art(const char* name, std::uint32_t fallback, int width, int height) {
    if (auto texture = UiContext::texture(name)) {
        return *texture;
    }
    return platform::gpu::Texture::fromColor(width, height, fallback);
}

}  // namespace

// Zero until onStage() has created the picture.
float GpuPreloaderView::pictureWidth() const {
    return background_ ? background_->width() : 0;
}
float GpuPreloaderView::pictureHeight() const {
    return background_ ? background_->height() : 0;
}

void GpuPreloaderView::onStage() {
    // The orientation is read here for the picture and the bar's x; a later resize rescales the
    // view but keeps both choices.
    bool portrait = UiContext::isPortrait();
    background_ = platform::gpu::Image::create(portrait ? art("loadingP", 0xFF0E4D2E, 768, 1365)
                                                        : art("loadingL", 0xFF0E4D2E, 1365, 768));
    addChild(background_);
    float height = pictureHeight();
    barBackground_ = platform::gpu::Image::create(art("PreloaderBarBg0000", 0xFF202020, 600, 40));
    // Heights count up from the picture's bottom edge: in a picture 768 high the bar's background
    // is at 713, the bar at 718 and the text at 668.
    barBackground_->setY(height - 55);
    addChild(barBackground_);
    bar_ = std::make_shared<ui::controls::ProgressBar>(
        art("PreloaderProgress0000", 0xFF3CC850, 590, 30), platform::gpu::Rectangle{16, 0, 0, 0});
    bar_->setY(height - 50);
    addChild(bar_);
    percentText_ = ui::gpu::FontAssets::createTextField(
        barBackground_->width(), 40, 30, 0xFFFFFF,
        {TextFilter::dropShadow(2, 90, 0x1799E4, 1), TextFilter::glow(0x000000, 1, 5, 5, 5)});
    percentText_->setVAlign(platform::gpu::VAlign::Top);
    percentText_->setText("100%");
    percentText_->setY(height - 100);
    addChild(percentText_);
    float x = portrait ? 250 : 550;
    barBackground_->setX(x);
    percentText_->setX(x);
    bar_->setX(barBackground_->x() + 6);
    // Has to be set before setPercent(0), which returns early while it is false. The 0 is not
    // taken for a repeat, since targetPercent_ starts at -1.
    built_ = true;
    setPercent(0);
    layout();
    resizeWatch_ = UiContext::onResize([this] { layout(); });
}

void GpuPreloaderView::layout() {
    // Back to scale 1 first, so that width() and height() below give the natural size and not the
    // result of the previous layout.
    setScale(1);
    platform::gpu::Container* holder = parent();
    // Keeps the view alive while it is out of its parent, which may hold the last other reference.
    std::shared_ptr<platform::gpu::Node> self = shared_from_this();
    if (holder != nullptr) {
        holder->removeChild(*this);
    }
    float width = this->width(), height = this->height();
    if (width > 0 && height > 0) {
        // The larger ratio makes the view cover the stage with no gaps. A view of 1365 x 768 on a
        // stage of 1024 x 768 has ratios of about 0.75 and 1, so it keeps scale 1 and x becomes
        // -170.5, cutting both sides equally. Spare height goes off the top, because the bottom
        // edge, where the bar and the buttons are, stays on the stage's bottom.
        float scale = std::max(UiContext::stageWidth() / width, UiContext::stageHeight() / height);
        setScale(scale);
        setX((UiContext::stageWidth() - width * scale) / 2);
        setY(UiContext::stageHeight() - height * scale);
    }
    if (holder != nullptr) {
        holder->addChild(self);
    }
}

void GpuPreloaderView::setPercent(int percent) {
    // The same percent again would restart the bar's tween, and a tween
    // started every poll keeps the loop drawing frames for ever.
    if (!built_ || percent == targetPercent_) {
        return;
    }
    targetPercent_ = percent;
    platform::tween::TweenEngine* tweens = UiContext::services().tweens;
    if (tweens == nullptr) {
        // The display aims five above the percent asked for: 40 leads to 45, and 95 already shows
        // 100%. Without a tween engine it jumps there at once.
        setDisplayPercent(percent + 5);
        return;
    }
    // Stops the tween still running, so that two tweens never write displayPercent_ at the same
    // time. From 90 on the new one takes half the time.
    tweens->killTweensOf(displayPercent_);
    tweens->toValue(displayPercent_, percent < 90 ? 1.0 : 0.5, percent + 5,
                    {.onUpdate = [this] { setDisplayPercent(displayPercent_); },
                     .onComplete = [this] { setDisplayPercent(displayPercent_); },
                     .owner = &owner()});
}

void GpuPreloaderView::setDisplayPercent(double value) {
    // The stored value stays uncapped, as it is what the tween works on; the shown copy is capped
    // and cut to a whole number, so 103 shows as 100% and 45.9 as 45%.
    displayPercent_ = value;
    double shown = std::min(value, 100.0);
    if (bar_) {
        bar_->setProgress(static_cast<int>(shown));
    }
    if (percentText_) {
        percentText_->setText(std::to_string(static_cast<int>(shown)) + "%");
    }
}

void GpuPreloaderView::showButtons(bool showLogin, std::function<void(bool)> callback) {
    selectCallback_ = std::move(callback);
    // Clearing first keeps a second call from doubling the listeners. Either core event removes
    // the buttons without running the callback.
    loginWatch_.clear();
    if (auto* core = UiContext::services().dispatcher) {
        for (const char* type : {USER_DO_LOGIN, CONNECTING_TO_FB}) {
            loginWatch_.add(
                core->listen(type, [this](platform::mvc::Event&) { showConnectToWorld(); }));
        }
    }
    if (showLogin) {
        auto onChoice = [this](const std::string& type) { choose(type); };
        // The atlas names are whole texture names: handing them over as
        // textures keeps the button from looking for "...Button0000" art.
        guestButton_ = GpuAbstractView::make<ui::controls::GpuButton>(
            "g", art("GuestButton0000", 0xFF2E8B57, 260, 80), onChoice);
        socialButton_ = GpuAbstractView::make<ui::controls::GpuButton>(
            "f", art("FbButton0000", 0xFF3B5BA0, 260, 80), onChoice);
        const float pictureBottom = pictureHeight();
        const float guestHeight = guestButton_->button().height();
        const float socialHeight = socialButton_->button().height();
        if (UiContext::isPortrait()) {
            // Centred, the social button over the guest button by a few units.
            guestButton_->setX((UiContext::stageWidth() - guestButton_->button().width()) / 2);
            socialButton_->setX((UiContext::stageWidth() - socialButton_->button().width()) / 2);
            // With buttons 80 high on a picture 1365 high, the guest button is at 1280 and the
            // social button at 1205, so its lower edge at 1285 covers the guest button's top 5
            // units.
            guestButton_->setY(pictureBottom - PORTRAIT_BOTTOM - guestHeight);
            socialButton_->setY(guestButton_->y() + PORTRAIT_OVERLAP - socialHeight);
        } else {
            // Touching at the picture's centre, the guest button a little higher.
            const float centre = std::floor(pictureWidth() / 2);
            // With two buttons of 260 x 80 on a picture of 1365 x 768 the centre is 682: the guest
            // button goes to (422, 675) and the social button to (682, 678).
            guestButton_->setX(centre - socialButton_->button().width());
            socialButton_->setX(centre);
            socialButton_->setY(pictureBottom - LANDSCAPE_BOTTOM - socialHeight);
            guestButton_->setY(socialButton_->y() + socialHeight - GUEST_RAISE - guestHeight);
        }
        addChild(guestButton_);
        addChild(socialButton_);
        // A line left from an earlier connecting state is hidden, not destroyed, so
        // showConnectToWorld() can show it again.
        if (connecting_) {
            connecting_->setVisible(false);
        }
        state_ = State::LoginChoice;
    } else {
        // With no choice to make, the listeners added above are dropped again at once and the
        // callback is kept but not called.
        showConnectToWorld();
    }
    for (platform::gpu::Node* part : {static_cast<platform::gpu::Node*>(bar_.get()),
                                      static_cast<platform::gpu::Node*>(barBackground_.get()),
                                      static_cast<platform::gpu::Node*>(percentText_.get())}) {
        if (part != nullptr) {
            part->setVisible(false);
        }
    }
}

void GpuPreloaderView::choose(const std::string& type) {
    // The callback may remove this view, so self keeps it alive until the end, and the callback is
    // a copy because destroy() clears the member. The buttons are gone and the connecting line is
    // up by the time it runs.
    auto self = shared_from_this();
    std::function<void(bool)> callback = selectCallback_;
    showConnectToWorld();
    if (callback) {
        callback(type == "g");
    }
}

// Can be called repeatedly: buttons already gone are skipped, and a connecting line built earlier
// is made visible instead of being built twice.
void GpuPreloaderView::showConnectToWorld() {
    loginWatch_.clear();
    for (auto* button : {&guestButton_, &socialButton_}) {
        if (*button) {
            (*button)->destroy();
            button->reset();
        }
    }
    state_ = State::Connecting;
    if (connecting_) {
        connecting_->setVisible(true);
        return;
    }
    ConnectingLine line = ConnectingLine::make("ConnectPreloader");
    connecting_ = line.group;
    animation_ = line.animation;
    connecting_->setX((pictureWidth() - connecting_->width()) / 2 - 20);
    connecting_->setY(pictureHeight() - (UiContext::isPortrait() ? 50 : 60));
    addChild(connecting_);
}

void GpuPreloaderView::destroy(bool flag) {
    // The subscriptions go first, so no resize or login event reaches a view that is partly taken
    // down.
    resizeWatch_.reset();
    loginWatch_.clear();
    for (auto* button : {&guestButton_, &socialButton_}) {
        if (*button) {
            (*button)->destroy();
            button->reset();
        }
    }
    if (bar_) {
        bar_->destroy();
    }
    // Puts the two members back into a ConnectingLine to reuse its clean-up; if the line was never
    // built, both are null and nothing happens.
    ConnectingLine{connecting_, animation_}.release();
    selectCallback_ = nullptr;
    GpuAbstractView::destroy(flag);
}

}  // namespace ui::loading
