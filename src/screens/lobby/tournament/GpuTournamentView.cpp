/*
 * Lays out the bracket, the cup art behind it, a status line and a countdown, and scales the whole
 * to the stage. drawScreen() builds the parts at alpha 0, initBtnRun() later fits and fades them
 * in, and redraw() refits them when the stage is resized. Status text and countdown are children
 * of playersClip_, so their coordinates are the bracket's and they leave the display with it.
 * Calls about a seat are passed to the GpuTourPlayer of that name. Deferred callbacks hold a weak
 * pointer beside `this` and test it first, so the view has to be owned by a shared_ptr.
 */
#include "screens/lobby/tournament/GpuTournamentView.h"

#include <cmath>

#include "platform/assets/AssetManager.h"
#include "platform/gpu/Image.h"
#include "platform/tween/TweenEngine.h"
#include "ui/gpu/FontAssets.h"
#include "ui/gpu/TextContent.h"
#include "ui/gpu/UiContext.h"

namespace screens::lobby::tournament {

using ui::gpu::UiContext;

GpuTournamentView::GpuTournamentView(int playersCnt) : playersCnt_(playersCnt == 8 ? 8 : 4) {}

// The clip is made first because the background is centred on its width, yet it is added last so
// that it lies over the cup.
void GpuTournamentView::drawScreen() {
    setTouchable(false);
    setAlpha(0);
    auto* assets = UiContext::services().assets;
    playersClip_ = std::make_shared<PlayersClip>(playersCnt_);
    playersClip_->setPosition(3, playersCnt_ == 4 ? 280 : 95);

    background_ = platform::gpu::Container::create("background");
    std::optional<platform::gpu::Texture> cup =
        assets != nullptr ? assets->getTexture("TourCup0000") : std::nullopt;
    // An absent asset manager or cup picture leaves background_ an empty container, so the code
    // below can use it without a check.
    if (cup) {
        background_->addChild(platform::gpu::Image::create(*cup));
        std::vector<platform::gpu::Texture> badges = assets != nullptr
                                                         ? assets->getTextures("TourVSCount")
                                                         : std::vector<platform::gpu::Texture>{};
        const std::size_t which = playersCnt_ == 4 ? 0 : 1;
        if (which < badges.size()) {
            auto badge = platform::gpu::Image::create(badges[which]);
            // Centred on the cup with a small nudge to the right, and two badge heights up from
            // its foot: a cup 300 high and a badge 40 high give y = 220, which leaves 40 free
            // below the badge.
            badge->setPosition((cup->width() - badge->width()) / 2 + (playersCnt_ == 4 ? 8 : 13),
                               cup->height() - 2 * badge->height());
            background_->addChild(badge);
        }
    }
    background_->flatten();
    background_->setX((playersClip_->width() - background_->width()) / 2 - 8);
    addChild(background_);
    addChild(playersClip_);
}

void GpuTournamentView::onStage() {
    std::weak_ptr<platform::gpu::Node> weak = weak_from_this();
    resize_ = UiContext::onResize([this, weak] {
        if (!weak.expired() && !isDestroyed()) {
            redraw();
        }
    });
}

// Scale and x are reset before measuring, since the factors below are worked out from the unscaled
// size; otherwise each resize would build on the last one.
void GpuTournamentView::redraw() {
    setScale(1);
    setX(0);
    const float width = this->width();
    const float height = this->height();
    // An empty view would divide by zero below; it keeps scale 1 and its holder does not move.
    if (width <= 0 || height <= 0) {
        return;
    }
    const float stageWidth = UiContext::stageWidth();
    const float stageHeight = UiContext::stageHeight();
    float shift = 0;
    if (UiContext::isPortrait()) {
        // Portrait fits the width exactly, up or down: a stage 640 wide and a view 800 wide give
        // 0.8.
        setScale(stageWidth / width);
        shift = 4;
        setX(shift);
    } else {
        // Landscape fits the height but never shrinks: 900 over 750 gives 1.2, while 600 over 750
        // would be 0.8 and becomes 1, so the holder gets y = -75 and the view overhangs equally
        // above and below.
        setScale(std::max(stageHeight / height, 1.0F));
    }
    if (platform::gpu::Container* holder = parent()) {
        holder->setPosition((stageWidth - width * scaleX()) / 2 + shift,
                            (stageHeight - height * scaleY()) / 2);
    }
}

// playBtn_ doubles as the mark that this ran, so a second call changes neither the callback nor
// the fade. drawScreen() must have run before, because the button is placed by the width of
// playersClip_.
void GpuTournamentView::initBtnRun(ui::controls::KeyCallback callBack, const std::string& labelKey,
                                   bool enable) {
    if (playBtn_ || isDestroyed()) {
        return;
    }
    playCallBack_ = std::move(callBack);
    std::weak_ptr<platform::gpu::Node> weak = weak_from_this();
    playBtn_ = GpuAbstractView::make<ui::controls::GpuButton>(
        "play", std::string("TourGreen"), [this, weak](const std::string& key) {
            if (weak.expired() || isDestroyed()) {
                return;
            }
            playBtn_->setTouchable(false);
            if (playCallBack_) {
                // A copy is called because the callback may lead to destroy(), which clears
                // playCallBack_ while it would still be running.
                ui::controls::KeyCallback call = playCallBack_;
                call(key);
            }
        });
    playBtn_->button().setScaleWhenDown(0.98F);
    if (!labelKey.empty()) {
        playBtn_->setLabel(ui::gpu::TextContent::ofKey(labelKey).resolve(), 40, 0xFFFFFF,
                           ui::gpu::FontAssets::btnLabelFilters());
    }
    playBtn_->setEnable(enable);
    playBtn_->setPosition((playersClip_->width() - playBtn_->width()) / 2 + 5,
                          playersCnt_ == 4 ? 290 : 545);
    // The fade waits 0.2 s and then calls redraw(), so the size is measured and fitted while the
    // view is still invisible. With 0.1 s more delay and a 1 s tween, alpha reaches 1 about 1.3 s
    // after this call.
    if (auto* tweens = UiContext::services().tweens) {
        tweens->delayedCall(
            0.2,
            [this, weak] {
                if (weak.expired() || isDestroyed()) {
                    return;
                }
                redraw();
                platform::tween::TweenVars vars;
                vars.delay = 0.1;
                vars.owner = &owner();
                UiContext::services().tweens->to(*this, 1, {{"alpha", 1}}, std::move(vars));
            },
            {&owner()});
    }
}

// The field is made and placed on the first call, and later calls change only its text, so its
// position depends on whether the button existed by then.
void GpuTournamentView::updateAutoPlay(const std::string& key, int time) {
    if (isDestroyed()) {
        return;
    }
    if (!autoplayTxt_) {
        autoplayTxt_ = ui::gpu::FontAssets::createTextField(340, 50, 30, 0xFFFFFF,
                                                            ui::gpu::FontAssets::btnLabelFilters());
        const float buttonX = playBtn_ ? playBtn_->x() : 0;
        const float buttonWidth = playBtn_ ? playBtn_->width() : 340;
        // Centres the 340 wide field on the button, then moves it 7 left: a button at x 200 and
        // 300 wide gives 200 - 20 - 7 = 173.
        autoplayTxt_->setPosition(buttonX + (buttonWidth - 340) / 2 - 7,
                                  playersCnt_ == 4 ? 290 : 610);
        playersClip_->addChild(autoplayTxt_);
    }
    std::map<std::string, std::string> params;
    // Zero is a real time to show; a negative one, the default, leaves the parameter out.
    if (time >= 0) {
        params["time"] = std::to_string(time);
    }
    ui::gpu::TextContent::ofKey(key, std::move(params)).applyTo(*autoplayTxt_);
}

void GpuTournamentView::countdownShow() {
    auto* tweens = UiContext::services().tweens;
    auto* assets = UiContext::services().assets;
    // countdown_ is set even when no pictures can be shown, so one view runs the countdown at most
    // once.
    if (isDestroyed() || countdown_) {
        return;
    }
    countdown_ = platform::gpu::Container::create("countdown");
    if (autoplayTxt_) {
        autoplayTxt_->setVisible(false);
        countdown_->setPosition(autoplayTxt_->x() + autoplayTxt_->width() / 2,
                                autoplayTxt_->y() - 5);
    }
    playersClip_->addChild(countdown_);
    if (assets == nullptr || tweens == nullptr) {
        return;
    }
    std::vector<platform::gpu::Texture> pictures = assets->getTextures("Countdown");
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        auto image = platform::gpu::Image::create(pictures[i]);
        // The pivot in the middle makes a picture grow and shrink about its centre, and y puts its
        // top edge at the container's origin at full size.
        image->setPivotX(image->width() / 2);
        image->setPivotY(image->height() / 2);
        image->setY(image->height() / 2);
        image->setAlpha(0);
        image->setScale(0);
        countdown_->addChild(image);
        // Grow, settle, shrink: each step starts when the previous one ends.
        platform::gpu::Image* picture = image.get();
        platform::tween::Owner* viewOwner = &owner();
        platform::tween::TweenVars grow;
        // Pictures start 0.8 s apart but each takes 3 * 0.3 = 0.9 s, so one is in its last 0.1 s
        // when the next begins: the starts are 0, 0.8, 1.6 and so on.
        grow.delay = 0.8 * static_cast<double>(i);
        grow.owner = viewOwner;
        grow.onComplete = [tweens, picture, viewOwner] {
            platform::tween::TweenVars settle;
            settle.owner = viewOwner;
            settle.onComplete = [tweens, picture, viewOwner] {
                platform::tween::TweenVars shrink;
                shrink.owner = viewOwner;
                tweens->to(*picture, 0.3, {{"scaleX", 0}, {"scaleY", 0}, {"alpha", 0}},
                           std::move(shrink));
            };
            tweens->to(*picture, 0.3, {{"scaleX", 0.9}, {"scaleY", 0.9}}, std::move(settle));
        };
        tweens->to(*image, 0.3, {{"scaleX", 1}, {"scaleY", 1}, {"alpha", 1}}, std::move(grow));
    }
}

// Like viewLoader() and viewInit(), ignores a seat name the bracket does not have. After destroy()
// that holds for every name, because the seat map is then empty.
void GpuTournamentView::setGreyOut(const std::string& seat, double delay) {
    if (GpuTourPlayer* player = this->seat(seat)) {
        player->setGreyOut(delay);
    }
}

void GpuTournamentView::viewLoader(const std::string& seat, bool on) {
    if (GpuTourPlayer* player = this->seat(seat)) {
        player->setLoader(on);
    }
}

void GpuTournamentView::viewInit(const std::string& seat, const std::string& symbol,
                                 const std::string& direction, const ui::controls::AvatarUser& user,
                                 int medalId) {
    if (GpuTourPlayer* player = this->seat(seat)) {
        player->init(symbol, direction, user, medalId);
    }
}

// All three seats must exist or nothing moves; a caller without a beaten seat has to pass another
// valid name in its place.
void GpuTournamentView::toNextRound(const std::string& seat, const std::string& previous,
                                    const std::string& beaten, double delay) {
    GpuTourPlayer* player = this->seat(seat);
    GpuTourPlayer* from = this->seat(previous);
    GpuTourPlayer* loser = this->seat(beaten);
    if (player != nullptr && from != nullptr && loser != nullptr) {
        player->toNextRoundAnimation(*from, *loser, delay);
    }
}

void GpuTournamentView::destroy(bool flag) {
    if (isDestroyed()) {
        return;
    }
    // Resize and button callbacks go first so that neither can reach a half dismantled view. The
    // pointers to the parts are kept, so playersClip() and seat() can still be called afterwards.
    resize_ = {};
    playCallBack_ = nullptr;
    if (playersClip_) {
        playersClip_->destroy();
    }
    if (background_) {
        background_->removeFromParent();
    }
    if (playBtn_) {
        playBtn_->destroy();
    }
    if (autoplayTxt_) {
        autoplayTxt_->removeFromParent();
    }
    GpuAbstractView::destroy(flag);
}

}  // namespace screens::lobby::tournament
