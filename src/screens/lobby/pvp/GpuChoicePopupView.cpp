/*
 * Builds two picture buttons side by side, a text for each and a cup that slides under the hovered
 * one. The design name picks the variant once, in the constructor, and isChallenge then steers
 * keys, sizes and texts throughout. onStage lays out the cup, calls setControls for the buttons
 * and ends with redraw, which places the popup. Friend lists reach updateUsers later and change
 * only the first button. Everything works on btns_ and cupClip_, which destroy empties, so the
 * late entry points check for that state.
 */
#include "screens/lobby/pvp/GpuChoicePopupView.h"

#include <cmath>

#include "platform/assets/AssetManager.h"
#include "platform/gpu/TouchEvent.h"
#include "platform/tween/TweenEngine.h"
#include "ui/gpu/FontAssets.h"
#include "ui/gpu/UiContext.h"

namespace screens::lobby::pvp {

using ui::gpu::FontAssets;
using ui::gpu::UiContext;

namespace {

// Left edges of the two buttons, measured from the popup's own x of 0. A button 240 wide has its
// centre at -270 + 120 = -150 in the first place and at 60 + 120 = 180 in the second.
constexpr float FIRST_X = -270;
constexpr float SECOND_X = 60;
constexpr float CUP_DX = 10;
constexpr float CUP_DY = 30;
constexpr double CUP_GLIDE_SECONDS = 0.5;

// Gives an empty list when there is no asset manager; the callers then fall back to plain sizes or
// a coloured texture.
std::vector<platform::gpu::Texture> family(const std::string& prefix) {
    if (auto* assets = UiContext::services().assets) {
        return assets->getTextures(prefix);
    }
    return {};
}

}  // namespace

GpuChoicePopupView::GpuChoicePopupView(std::string asset, ui::controls::KeyCallback callBack,
                                       frame::models::GameModel& gameModel)
    : GpuPopupView(asset),
      variant_(asset == "challengeTypePanel" ? "ChoiceChallenge" : "ChoiceTour"),
      callBack_(std::move(callBack)),
      gameModel_(gameModel) {}

void GpuChoicePopupView::onStage() {
    cupClip_ = platform::gpu::Container::create("cupClip");
    if (auto burst = UiContext::texture("ChoiceBurst0000")) {
        cupClip_->addChild(platform::gpu::Image::create(*burst));
    }
    if (auto cup = UiContext::texture("CupBig0000")) {
        auto image = platform::gpu::Image::create(*cup);
        // The bounds are read before the cup is added, so they cover the burst alone. With a burst
        // 300 wide and a cup 200 wide, the cup's x is 50 + 10 = 60.
        const platform::gpu::Rectangle burst = cupClip_->localBounds();
        image->setPosition((burst.width - image->width()) / 2 + CUP_DX,
                           (burst.height - image->height()) / 2 + CUP_DY);
        cupClip_->addChild(image);
    }
    cupClip_->flatten();
    // The cup must not take the pointer, or it would block hover and presses meant for the
    // buttons.
    cupClip_->setTouchable(false);
    // With the pivot at half the width, the clip's x is the cup's centre; glideCup relies on this
    // when it sends the cup to a button's centre.
    cupClip_->setPivotX(cupClip_->localBounds().width / 2);
    // Between the two choices and under them until a pointer rests on one.
    cupClip_->setPosition(0, isChallenge() ? 90 : 30);
    addChild(cupClip_);
    setControls(isChallenge() ? std::vector<std::string>{"friends", "world"}
                              : std::vector<std::string>{"tournament4", "tournament8"});
    redraw();
}

void GpuChoicePopupView::setControls(const std::vector<std::string>& keys) {
    const std::vector<platform::gpu::Texture> faces = family(variant_);
    const float rowY = isChallenge() ? 70 : -20;
    // The layout has two places, so further keys are ignored.
    for (size_t i = 0; i < keys.size() && i < 2; ++i) {
        const std::string& key = keys[i];
        ui::controls::ButtonArt art;
        // Picture i belongs to key i. When the picture is missing, the button is made with no art
        // and an explicit size of 240 by 260 instead of 0 by 0.
        if (i < faces.size()) {
            art = faces[i];
        }
        std::weak_ptr<platform::gpu::Node> weak = weak_from_this();
        auto button = GpuAbstractView::make<ui::controls::GpuButton>(
            key, art,
            [weak](const std::string& pressed) {
                if (auto alive = std::static_pointer_cast<GpuChoicePopupView>(weak.lock());
                    alive && !alive->isDestroyed() && alive->callBack_) {
                    // The callback may close the popup, and destroy sets callBack_ to null.
                    // Calling a copy keeps the function and its captures alive until the call
                    // returns.
                    ui::controls::KeyCallback call = alive->callBack_;
                    call(pressed);
                }
            },
            i < faces.size() ? 0 : 240, i < faces.size() ? 0 : 260);
        button->button().setScaleWhenDown(0.99f);
        button->setPosition(i == 0 ? FIRST_X : SECOND_X, rowY);
        button->setLabel(UiContext::translate(key), isChallenge() ? 30 : 40, 0xFFFFFF,
                         FontAssets::btnLabelFilters());
        if (auto* label = button->label()) {
            label->setWidth(190);
            label->setHeight(60);
            label->setVAlign(platform::gpu::VAlign::Top);
            label->setPosition(20, isChallenge() ? 120 : 125);
        }
        // The listener holds a bare this and a bare button pointer, which is why destroy removes
        // the touch listeners before it lets the buttons go.
        auto* target = button.get();
        button->addTouchListener([this, i, target](platform::gpu::TouchEvent& event) {
            if (event.getTouch(*target, platform::gpu::TouchPhase::Hover) != nullptr) {
                glideCup(i);
            }
        });
        addChild(button);
        btns_.push_back(button);

        // The yellow line of each choice: the prize of a tournament size under
        // its button, the description of a head-to-head choice above the row.
        ui::gpu::TextContent content;
        if (isChallenge()) {
            content =
                ui::gpu::TextContent::ofKey(i == 0 ? "playAganistFriend" : "playAganistWorld");
        } else {
            // The prize reads as 0 when there is no current saloon.
            std::int32_t prize = 0;
            if (const auto& saloon = gameModel_.currentSaloon.get()) {
                prize = i == 0 ? saloon->tournament4CoinsReward.get()
                               : saloon->tournament8CoinsReward.get();
            }
            content =
                ui::gpu::TextContent::ofKey(i == 0 ? "tournament4_prize" : "tournament8_prize",
                                            {{"prize", std::to_string(prize)}});
        }
        // The text box is 300 wide and shares the button's centre: for a button at -270 with width
        // 240 the centre is -150, so the box starts at -300.
        const float width = button->width();
        const float top = isChallenge() ? 5 : rowY + button->height();
        auto text =
            getTextField({button->x() + width / 2 - 150, top, 300, 80}, isChallenge() ? 24 : 28,
                         0xFFFF00, content, FontAssets::rewardFilters());
        text->setVAlign(platform::gpu::VAlign::Top);
        texts_.push_back(text);
    }
}

void GpuChoicePopupView::glideCup(size_t index) {
    if (!cupClip_ || index >= btns_.size()) {
        return;
    }
    const auto& button = btns_[index];
    const float target = button->x() + button->width() / 2;
    // Without a tween engine, or before the view has been staged, the cup jumps to its target
    // instead of gliding.
    if (auto* tweens = UiContext::services().tweens; tweens != nullptr && hasStaged()) {
        tweens->to(*cupClip_, CUP_GLIDE_SECONDS, {{"x", target}}, {.owner = &owner()});
    } else {
        cupClip_->setX(target);
    }
}

void GpuChoicePopupView::redraw() {
    if (isDestroyed()) {
        return;
    }
    setScale(UiContext::isPortrait() ? 1.2f : 1.0f);
    if (cupClip_) {
        // A glide still running would overwrite the reset below on its next step, so the x tween
        // is ended before the cup returns to the middle.
        if (auto* tweens = UiContext::services().tweens) {
            tweens->killTweensOf(*cupClip_, std::vector<std::string>{"x"});
        }
        cupClip_->setX(0);
    }
    // The parent is moved, not this view. Taking 300 off the height puts the origin 150 lower than
    // plain centring: for a stage of 1000 and a height of 600 it gives (1000 - 300) / 2 = 350, not
    // 200.
    if (platform::gpu::Container* holder = parent()) {
        holder->setX(std::round(UiContext::stageWidth() / 2));
        holder->setY(std::round((UiContext::stageHeight() - (height() - 300)) / 2));
    }
}

void GpuChoicePopupView::updateUsers(const std::vector<nlohmann::json>& friends) {
    if (isDestroyed() || btns_.empty()) {
        return;
    }
    const std::size_t count = friends.size();
    ui::controls::GpuButton& first = *btns_[0];
    const std::vector<platform::gpu::Texture> states = family("OnlineIndicator");
    // The mark is built on the first report and reused afterwards, so a popup that has received no
    // list yet shows none. It is a child of the first button and moves with it.
    if (!mark_) {
        mark_ = platform::gpu::Container::create("friendsOnline");
        indicator_ = platform::gpu::Image::create(
            states.empty() ? UiContext::colorTexture(0xFF3CC850) : states.front());
        mark_->addChild(indicator_);
        markText_ = FontAssets::createTextField(
            155, 35, 20, 0xFFFFFF,
            {platform::gpu::TextFilter{platform::gpu::TextFilter::Kind::DropShadow, 0x000000, 1, 2,
                                       45}},
            platform::gpu::HAlign::Left);
        markText_->setPosition(indicator_->width() + 18, -10);
        mark_->addChild(markText_);
        mark_->setPosition(60, 195);
        mark_->setTouchable(false);
        first.addChild(mark_);
    }
    markText_->setText(
        UiContext::translate("friends_online", {{"friends", std::to_string(count)}}));
    markText_->setKey("friends_online");
    // Texture 0 shows that someone is online, texture 1 that nobody is. With fewer than two
    // textures the indicator keeps its first look.
    if (states.size() >= 2) {
        indicator_->setTexture(states[count > 0 ? 0 : 1]);
    }
    // Only the label changes here. The button still reports the key it was made with, so the panel
    // receives "friends" in both cases and decides by the list itself.
    if (auto* label = first.label()) {
        label->setText(UiContext::translate(count > 0 ? "friends" : "invite"));
        label->setKey(count > 0 ? "friends" : "invite");
    }
}

void GpuChoicePopupView::destroy(bool flag) {
    // Listeners go first because they point into this view. The empty btns_ afterwards makes
    // glideCup and updateUsers return early, and the base class is torn down last.
    for (const auto& button : btns_) {
        button->removeTouchListeners();
        button->destroy();
    }
    btns_.clear();
    texts_.clear();
    if (cupClip_) {
        cupClip_->removeFromParent();
        cupClip_.reset();
    }
    if (mark_) {
        mark_->removeFromParent();
        mark_.reset();
    }
    indicator_.reset();
    markText_.reset();
    callBack_ = nullptr;
    GpuPopupView::destroy(flag);
}

}  // namespace screens::lobby::pvp
