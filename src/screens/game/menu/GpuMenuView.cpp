/*
 * Builds the corner menu once in initControls and then only moves its parts between a folded point
 * and fanned-out places. Taps on items and on the dim layer go to controlClickHandler, which
 * schedules the folding and the owner's callback; the Menu switch goes through toggle to fold. The
 * tweens and delayed calls share the owner calls_, and without a tween engine the moves and the
 * callback happen at once. initControls must run before any folding, and destroy ends the
 * scheduled work before it takes the controls apart.
 */
#include "screens/game/menu/GpuMenuView.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "frame/context/SetupMap.h"
#include "frame/models/GameModel.h"
#include "frame/sound/SoundModel.h"
#include "frame/vos/ConfigVO.h"
#include "frame/vos/UserVO.h"
#include "platform/gpu/TextField.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/tween/TweenEngine.h"
#include "ui/controls/GpuAvatarGame.h"
#include "ui/controls/GpuButton.h"
#include "ui/controls/GpuFlag.h"
#include "ui/controls/GpuToggleButton.h"
#include "ui/gpu/FontAssets.h"
#include "ui/gpu/UiContext.h"

namespace screens::game::menu {

using ui::gpu::UiContext;

namespace {

// One item's target in the container's own coordinates and the length of its tween in seconds.
// Different lengths make the items arrive one after another: in the game type music lands after
// 0.1 s and exit after 0.4 s.
struct Place {
    const char* key;
    float x, y, seconds;
};
// The fan-out by type: the game type, the lobby type with a social login, a guest.
constexpr Place GAME_PLACES[] = {{GpuMenuView::SOUND, 55, 225, 0.2f},
                                 {GpuMenuView::MUSIC, 90, 150, 0.1f},
                                 {GpuMenuView::AUTO_PLAY, 150, 90, 0.3f},
                                 {GpuMenuView::EXIT, 225, 55, 0.4f}};
constexpr Place FB_PLACES[] = {{GpuMenuView::SETTINGS, 20, 230, 0.2f},
                               {GpuMenuView::SOUND, 90, 90, 0.3f},
                               {GpuMenuView::MUSIC, 40, 150, 0.1f},
                               {GpuMenuView::CONTACT, 150, 40, 0.4f},
                               {GpuMenuView::LOGOUT, 230, 20, 0.5f}};
constexpr Place GUEST_PLACES[] = {{GpuMenuView::SETTINGS, 55, 225, 0.2f},
                                  {GpuMenuView::SOUND, 150, 90, 0.3f},
                                  {GpuMenuView::MUSIC, 90, 150, 0.1f},
                                  {GpuMenuView::CONTACT, 225, 55, 0.4f}};
// Only the key and the seconds are read from this table; the target is FOLD_X, FOLD_Y for every
// row, so the zeros have no effect. It lists the items of all types, and fold() skips keys that
// item() does not find.
constexpr Place FOLD_TIMES[] = {
    {GpuMenuView::AUTO_PLAY, 0, 0, 0.35f}, {GpuMenuView::EXIT, 0, 0, 0.15f},
    {GpuMenuView::LOGOUT, 0, 0, 0.15f},    {GpuMenuView::CONTACT, 0, 0, 0.35f},
    {GpuMenuView::SETTINGS, 0, 0, 0.32f},  {GpuMenuView::SOUND, 0, 0, 0.3f},
    {GpuMenuView::MUSIC, 0, 0, 0.2f}};
constexpr std::int64_t TOUCH_PAUSE_MS = 300;
// Both delays count from the tap, so the owner's action starts at 0.2 s and the folding at 0.3 s.
constexpr double ACTION_DELAY = 0.2;
constexpr double ITEM_FOLD_DELAY = 0.3;

}  // namespace

// Only stores its arguments. The controls wait for initControls, because weak_from_this gives an
// empty pointer until a shared_ptr owns the view.
GpuMenuView::GpuMenuView(std::string type, std::function<void(const std::string&)> openUrl,
                         std::function<bool()> isFBConnected, std::string privacyUrl)
    : type_(std::move(type)),
      openUrl_(std::move(openUrl)),
      isFBConnected_(std::move(isFBConnected)),
      privacyUrl_(std::move(privacyUrl)) {}

GpuMenuView::~GpuMenuView() = default;

platform::gpu::Node* GpuMenuView::item(const std::string& key) const {
    auto found = items_.find(key);
    return found != items_.end() ? found->second.get() : nullptr;
}

// Keeps a plain pointer to gameModel, which must therefore outlive the view's use of it;
// soundModel is only read here for the switches' first state.
void GpuMenuView::initControls(frame::models::GameModel& gameModel,
                               frame::sound::SoundModel& soundModel,
                               std::function<void(const std::string&)> callback) {
    gameModel_ = &gameModel;
    callback_ = std::move(callback);
    container_ = platform::gpu::Container::create("menu");
    addChild(container_);
    // The control callbacks hold a weak pointer, so one that fires after the view is gone does
    // nothing, and the view's own children do not keep it alive in a cycle.
    std::weak_ptr<platform::gpu::Node> weak = weak_from_this();
    auto onItem = [weak](const std::string& key) {
        if (auto self = std::static_pointer_cast<GpuMenuView>(weak.lock())) {
            self->controlClickHandler(key);
        }
    };
    // Makes an item at the folded point and records it in items_ under its key. Adding it to the
    // container is left to the caller, which lets Logout exist without being shown.
    auto button = [&](const char* key, const char* art) {
        auto item =
            ui::gpu::GpuAbstractView::make<ui::controls::GpuButton>(key, std::string(art), onItem);
        item->setPosition(FOLD_X, FOLD_Y);
        items_[key] = item;
        return item;
    };
    auto toggle = [&](const char* key, bool on) {
        auto item = std::make_shared<ui::controls::GpuToggleButton>(key, onItem, on);
        item->setPosition(FOLD_X, FOLD_Y);
        items_[key] = item;
        return item;
    };
    container_->addChild(button(CONTACT, "Contact"));
    container_->addChild(button(SETTINGS, "Settings"));
    container_->addChild(toggle(SOUND, soundModel.isSoundOn.get()));
    container_->addChild(toggle(MUSIC, soundModel.isMusicOn.get()));
    container_->addChild(toggle(AUTO_PLAY, gameModel.autoPlayEnabled.get()));
    container_->addChild(button(EXIT, "CloseGame"));

    privacy_ = ui::gpu::FontAssets::createTextField(400, 80, 30, 0xFFFFFF);
    privacy_->setText("Privacy Policy " + frame::context::SetupMap::VERSION);
    privacy_->setX(10);
    privacy_->setVisible(false);
    addChild(privacy_);
    // A button with empty art and the text's size, 400 by 80, laid over the privacy text to take
    // its taps. The text and the link are therefore shown, hidden and moved together.
    privacyLink_ = ui::gpu::GpuAbstractView::make<ui::controls::GpuButton>(
        "privacy", ui::controls::ButtonArt{},
        [weak](const std::string&) {
            auto self = std::static_pointer_cast<GpuMenuView>(weak.lock());
            if (self && self->openUrl_ && !self->privacyUrl_.empty()) {
                self->openUrl_(self->privacyUrl_);
            }
        },
        400, 80);
    privacyLink_->setX(10);
    privacyLink_->setVisible(false);
    addChild(privacyLink_);

    // Logout is recorded in items_ for every login kind, so destroy() reaches it, but it joins the
    // container only if the player is connected at this moment.
    auto logout = button(LOGOUT, "logOut");
    if (isFBConnected_ && isFBConnected_()) {
        container_->addChild(logout);
    }
    // Added after the items, so the switch is drawn over them while they lie folded behind it.
    menuButton_ = std::make_shared<ui::controls::GpuToggleButton>(
        "Menu",
        [weak](const std::string&) {
            if (auto self = std::static_pointer_cast<GpuMenuView>(weak.lock())) {
                self->toggle();
            }
        },
        true);
    menuButton_->setPosition(200, 203);
    container_->addChild(menuButton_);
    // Not added to the display list here; fold() does that on opening. Its key DIM travels through
    // the same handler as the items' keys.
    dim_ = ui::gpu::GpuAbstractView::make<ui::controls::GpuButton>(
        DIM, UiContext::colorTexture(0xFF000000), onItem);
    dim_->setAlpha(0.6f);
    // The dim layer is the whole screen: it takes a tap without shrinking.
    dim_->button().setScaleWhenDown(1);
    if (auto* dispatcher = UiContext::services().dispatcher) {
        localeListener_ =
            dispatcher->listen(frame::vos::UserVO::LOCALE_CHANGE, [weak](platform::mvc::Event&) {
                if (auto self = std::static_pointer_cast<GpuMenuView>(weak.lock())) {
                    self->changeLocale();
                }
            });
    }
    // Runs after the items are made, since the flag is attached to the Settings button.
    changeLocale();
    resize_ = UiContext::onResize([this] { redraw(); });
    redraw();
}

void GpuMenuView::changeLocale() {
    // The flags dictionary may not be loaded yet. The method then calls itself again every 0.1 s
    // until it is there, provided there is a tween engine; an earlier flag stays in place
    // meanwhile.
    if (!frame::vos::ConfigVO::flagsDictionary()) {
        if (auto* tweens = UiContext::services().tweens) {
            std::weak_ptr<platform::gpu::Node> weak = weak_from_this();
            tweens->delayedCall(
                0.1,
                [weak] {
                    if (auto self = std::static_pointer_cast<GpuMenuView>(weak.lock())) {
                        self->changeLocale();
                    }
                },
                {&calls_});
        }
        return;
    }
    if (flag_) {
        flag_->destroy();
        flag_.reset();
    }
    std::string code;
    if (gameModel_ != nullptr) {
        if (const auto& player = gameModel_->player.get()) {
            code = player->flag();
        }
    }
    const auto& dictionary = *frame::vos::ConfigVO::flagsDictionary();
    // A missing player, an empty code, a code outside the dictionary and a code without a flag
    // picture all end as "us". The path is dereferenced below, so flagPath must have an entry for
    // "us".
    if (code.empty() || dictionary.find(code) == dictionary.end() ||
        !ui::controls::GpuAvatarGame::flagPath(code)) {
        code = "us";
    }
    auto* settings = item(SETTINGS);
    if (settings == nullptr) {
        return;
    }
    flag_ = std::make_shared<ui::controls::GpuFlag>(*ui::controls::GpuAvatarGame::flagPath(code),
                                                    45, 35);
    // On the item's own push button, so that it shrinks with the press.
    if (auto* item = dynamic_cast<ui::controls::GpuButton*>(settings)) {
        // Centres the 45 by 35 flag on the button's picture: a picture of 105 by 95 puts it at
        // (30, 30). The flag takes no touches, so a tap on it still counts for the button.
        platform::gpu::Button& push = item->button();
        const platform::gpu::Rectangle art = push.image().localBounds();
        flag_->setPosition((art.width - 45) / 2, (art.height - 35) / 2);
        flag_->setTouchable(false);
        push.addChild(flag_);
    }
}

void GpuMenuView::toggle() {
    // The switch's callback runs before it flips: folded means "open now".
    fold(!open_);
}

// Moves everything to the open or the folded state. open_ changes at once, before the tweens have
// run, so isOpen() tells the state the menu is heading for.
void GpuMenuView::fold(bool open) {
    auto* tweens = UiContext::services().tweens;
    const float width = UiContext::stageWidth();
    const float height = UiContext::stageHeight();
    open_ = open;
    if (open) {
        dim_->setWidth(width);
        dim_->setHeight(height);
        // The dim layer is a child of this view, which its owner may have shifted, so screen
        // points are converted first. With the view at x = 20 and unscaled on a 1000 by 600 stage,
        // the layer starts at (980, 600) and slides to (-20, 0), covering the screen from the
        // bottom-right corner.
        const platform::gpu::Point corner = globalToLocal({width, height});
        dim_->setPosition(corner.x, corner.y);
        // Index 0 keeps the layer beneath the container and the privacy link, which stay tappable
        // above it.
        addChildAt(dim_, 0);
        const platform::gpu::Point origin = globalToLocal({0, 0});
        if (tweens != nullptr) {
            tweens->to(*dim_, 0.05, {{"x", origin.x}, {"y", origin.y}}, {.owner = &calls_});
        } else {
            dim_->setPosition(origin.x, origin.y);
        }
        // The login is asked again at each opening and picks between the social and the guest arc;
        // the game type uses its own arc whatever the answer.
        fbLayout_ = isFBConnected_ && isFBConnected_();
        const bool game = type_ == TYPE_GAME;
        const Place* begin = game        ? std::begin(GAME_PLACES)
                             : fbLayout_ ? std::begin(FB_PLACES)
                                         : std::begin(GUEST_PLACES);
        const Place* end = game        ? std::end(GAME_PLACES)
                           : fbLayout_ ? std::end(FB_PLACES)
                                       : std::end(GUEST_PLACES);
        for (const Place* place = begin; place != end; ++place) {
            if (auto* node = item(place->key)) {
                if (tweens != nullptr) {
                    tweens->to(*node, place->seconds, {{"x", place->x}, {"y", place->y}},
                               {.owner = &calls_});
                } else {
                    node->setPosition(place->x, place->y);
                }
            }
        }
        if (!game) {
            privacy_->setVisible(true);
            privacyLink_->setVisible(true);
        }
        return;
    }
    // Goes through all known keys rather than the arc last opened, so no item stays out if the
    // login kind changed in between. Items that never moved are simply sent to where they already
    // are.
    for (const auto& place : FOLD_TIMES) {
        if (auto* node = item(place.key)) {
            if (tweens != nullptr) {
                tweens->to(*node, place.seconds, {{"x", FOLD_X}, {"y", FOLD_Y}},
                           {.owner = &calls_});
            } else {
                node->setPosition(FOLD_X, FOLD_Y);
            }
        }
    }
    // The dim layer stays for 0.25 s while the items travel back, then leaves in 0.02 s to a point
    // 100 units past the bottom-right corner and is taken off the display list.
    if (tweens != nullptr) {
        const platform::gpu::Point beyond = globalToLocal({width + 100, height + 100});
        tweens->to(
            *dim_, 0.02, {{"x", beyond.x}, {"y", beyond.y}},
            {.delay = 0.25, .onComplete = [this] { dim_->removeFromParent(); }, .owner = &calls_});
    } else {
        dim_->removeFromParent();
    }
    privacy_->setVisible(false);
    privacyLink_->setVisible(false);
}

// Handles a tap on an item or the dim layer. Touches are off for the whole view for 0.3 s, so a
// quick second tap cannot start another action while the first is pending.
void GpuMenuView::controlClickHandler(const std::string& key) {
    auto* tweens = UiContext::services().tweens;
    setTouchable(false);
    if (tweens == nullptr) {
        setTouchable(true);
        fold(false);
        if (callback_) {
            callback_(key);
        }
        return;
    }
    tweens->delayedCall(static_cast<double>(TOUCH_PAUSE_MS) / 1000, [this] { setTouchable(true); },
                        {&calls_});
    // The menu folds by a tap of its own Menu switch.
    auto foldNow = [this] {
        // Going through the switch flips its picture along with open_. The open_ test matters
        // because the same tap on a folded menu would open it, for instance when the player has
        // already closed it during the delay.
        if (open_ && menuButton_) {
            menuButton_->onTriggeredHandler();
        }
    };
    // A tap on the dim layer folds at once and is not reported to the owner.
    if (key == DIM) {
        foldNow();
        return;
    }
    tweens->delayedCall(ITEM_FOLD_DELAY, foldNow, {&calls_});
    tweens->delayedCall(ACTION_DELAY,
                        [this, key] {
                            if (callback_) {
                                // Calls a copy, because the action may destroy this view, and
                                // destroy() clears callback_ while it would still be running.
                                auto call = callback_;
                                call(key);
                            }
                        },
                        {&calls_});
}

// Places the container from the bottom-right corner. A 1000 by 600 landscape stage gives (694,
// 292) at scale 1; a 600 by 1000 portrait stage gives (232.8, 630.4) at scale 1.2. Does nothing
// before initControls or after destroy.
void GpuMenuView::redraw() {
    if (!container_) {
        return;
    }
    const float scale = UiContext::isPortrait() ? 1.2f : 1.0f;
    container_->setScale(scale);
    container_->setPosition(UiContext::stageWidth() - 306 * scale,
                            UiContext::stageHeight() - 308 * scale);
    if (dim_) {
        dim_->setWidth(UiContext::stageWidth());
        dim_->setHeight(UiContext::stageHeight());
    }
    if (privacy_) {
        // The offset of 245 is not scaled, as the privacy text is a child of the view and not of
        // the container. With the container at y = 292 the text is at 537.
        privacy_->setY(container_->y() + 245);
        privacyLink_->setY(container_->y() + 245);
    }
}

void GpuMenuView::destroy(bool flag) {
    // Comes first because the delayed calls and the dim layer's completion capture a plain this
    // and use the members released below. The locale and resize subscriptions follow for the same
    // reason: neither should reach a half-dismantled view.
    calls_.destroy();
    localeListener_.reset();
    resize_.reset();
    // Released before the items, as the flag sits inside the Settings button.
    if (flag_) {
        flag_->destroy();
        flag_.reset();
    }
    // items_ stores plain nodes, so a cast finds which of the two control types has to be
    // destroyed.
    for (auto& [key, node] : items_) {
        if (auto* button = dynamic_cast<ui::controls::GpuButton*>(node.get())) {
            button->destroy();
        } else if (auto* toggle = dynamic_cast<ui::controls::GpuToggleButton*>(node.get())) {
            toggle->destroy();
        }
    }
    items_.clear();
    if (menuButton_) {
        menuButton_->destroy();
        menuButton_.reset();
    }
    if (dim_) {
        dim_->destroy();
        dim_.reset();
    }
    if (privacyLink_) {
        privacyLink_->destroy();
        privacyLink_.reset();
    }
    privacy_.reset();
    container_.reset();
    callback_ = nullptr;
    GpuAbstractView::destroy(flag);
}

}  // namespace screens::game::menu
