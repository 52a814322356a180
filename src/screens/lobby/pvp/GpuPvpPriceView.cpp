/*
 * Shows the opponent search and plays the reveal. onStage builds the title, the box and the hidden
 * prize clip; addAvatarsBlock then adds the two cards, and setSearch does nothing until both
 * exist. An empty search value animates the second card, while a card value leads to reveal, which
 * starts the coins, the wallet pulse and the countdown together. stake_ is the shared number that
 * the countdown lowers and both cards display. All tweens carry this view's owner.
 */
#include "screens/lobby/pvp/GpuPvpPriceView.h"

#include <algorithm>
#include <cmath>

#include "platform/gpu/NineSliceImage.h"
#include "platform/tween/TweenEngine.h"
#include "ui/gpu/FontAssets.h"
#include "ui/gpu/UiContext.h"

namespace screens::lobby::pvp {

using platform::tween::Ease;
using ui::gpu::FontAssets;
using ui::gpu::UiContext;

namespace {

constexpr float PLAYER_X = -272;
constexpr float OPPONENT_X = 100;
constexpr float CARDS_Y = 80;
// Left edges of the two bands where coins start, one over each card. Each band is 144 wide, as
// flyCoin uses it.
constexpr float PLAYER_COLUMN = -249;
constexpr float OPPONENT_COLUMN = 125;
constexpr float COIN_START_Y = 270;
constexpr float BET_X = 0;
constexpr float BET_Y = 320;
// Height kept free at the top of the stage; redraw centres the view in what remains below it.
constexpr float TOP_BAND = 110;

}  // namespace

GpuPvpPriceView::GpuPvpPriceView(std::string design, std::function<double()> random)
    : GpuPopupView(std::move(design)), random_(std::move(random)) {}

void GpuPvpPriceView::onStage() {
    if (auto versus = UiContext::texture("PanelVS0000")) {
        auto image = platform::gpu::Image::create(*versus);
        image->setPosition(-image->width() / 2, 60);
        addChild(image);
    }
    title_ = FontAssets::createTextField(256, 60, 55, 0xFFFFFF, FontAssets::headersFilters());
    // One line, shrunk to fit: a long city name must not run into the versus art.
    title_->setWordWrap(false);
    title_->setPosition(-128, 0);
    addChild(title_);

    auto box = platform::gpu::NineSliceImage::create(
        UiContext::texture("UniverseBg0000").value_or(UiContext::colorTexture(0xF0163A5C)),
        {40, 40, 80, 80});
    box->setSize(482, 148);
    box->setPosition(-241, 330);
    addChild(box);

    betClip_ = platform::gpu::Container::create("betClip");
    betClip_->setPosition(BET_X, BET_Y);
    // The prize stays hidden until reveal shows it, though addBetBlock can fill in its text
    // earlier.
    betClip_->setVisible(false);
    if (auto art = UiContext::texture("PvpSearchWallet0000")) {
        wallet_ = platform::gpu::Image::create(*art);
        // The pivot sits in the middle so that the pulse in reveal grows and shrinks the wallet
        // around its centre.
        wallet_->setPivotX(wallet_->width() / 2);
        wallet_->setPivotY(wallet_->height() / 2);
        // Taken before scaling, so the y position below uses the picture's full height: a wallet
        // 120 high sits at y 120, not at 90.
        const float height = wallet_->height();
        wallet_->setScale(0.75f);
        wallet_->setPosition(5, height);
        betClip_->addChild(wallet_);
    }
    if (auto coin = UiContext::texture("IconCoin0000")) {
        auto icon = platform::gpu::Image::create(*coin);
        icon->setScale(0.65f);
        icon->setPosition(-75, 100);
        betClip_->addChild(icon);
    }
    prize_ = FontAssets::createTextField(200, 50, 35, 0xFFCC00, FontAssets::rewardFilters(),
                                         platform::gpu::HAlign::Left);
    prize_->setPosition(-25, 95);
    betClip_->addChild(prize_);
    addChild(betClip_);
}

void GpuPvpPriceView::setTitle(const std::string& title) {
    if (title_) {
        title_->setText(title);
    }
}

// The text field exists only after onStage, so a prize given earlier is dropped, as is a title in
// setTitle.
void GpuPvpPriceView::addBetBlock(const std::string& prize) {
    if (prize_) {
        prize_->setText(prize);
    }
}

// Order matters: the first card is the left one and the second is the opponent's, which setSearch,
// stopSearch and reveal reach as avatars_[1]. Cards beyond the second are ignored.
void GpuPvpPriceView::addAvatarsBlock(const std::vector<SearchCard>& cards) {
    for (size_t i = 0; i < cards.size() && i < 2; ++i) {
        auto avatar = GpuAbstractView::make<SearchAvatar>(cards[i]);
        avatar->setPosition(i == 0 ? PLAYER_X : OPPONENT_X, CARDS_Y);
        addChild(avatar);
        avatars_.push_back(avatar);
    }
    // The first card's bet is the start of the countdown for both cards. With no cards it is 0.
    stake_ = cards.empty() ? 0 : cards.front().bet;
}

void GpuPvpPriceView::setSearch(const std::optional<SearchCard>& card) {
    if (isDestroyed() || avatars_.size() < 2) {
        return;
    }
    if (!card) {
        avatars_[1]->update(std::nullopt);
        return;
    }
    reveal(*card);
}

void GpuPvpPriceView::stopSearch() {
    if (!isDestroyed() && avatars_.size() >= 2) {
        avatars_[1]->showEmpty();
    }
}

// Needs two avatars and a staged view, since it uses avatars_[1] and betClip_ unchecked; setSearch
// tests the avatar count before calling. Without a tween engine the opponent and the prize still
// appear, but no coins fly and the stakes keep their values.
void GpuPvpPriceView::reveal(const SearchCard& card) {
    avatars_[1]->update(card);
    betClip_->setVisible(true);
    platform::tween::TweenEngine* tweens = UiContext::services().tweens;
    if (tweens == nullptr) {
        return;
    }
    // One coin leaves each card every 0.1 s. The last pair starts at 29 * 0.1 = 2.9 s and lands at
    // 3.3 s, shortly before the 3.5 s countdown ends.
    for (int i = 0; i < COIN_PAIRS; ++i) {
        flyCoin(PLAYER_COLUMN, i * COIN_STEP);
        flyCoin(OPPONENT_COLUMN, i * COIN_STEP);
    }
    if (wallet_) {
        // Each later scale tween takes the scale over from the earlier one
        // when it starts.
        tweens->to(*wallet_, 1.1, {{"scaleX", 0.8}, {"scaleY", 0.8}},
                   {.ease = Ease::QuadInOut, .owner = &owner()});
        tweens->to(*wallet_, 1.1, {{"scaleX", 0.9}, {"scaleY", 0.9}},
                   {.ease = Ease::QuadInOut, .delay = 1.1, .owner = &owner()});
        tweens->to(*wallet_, 1.1, {{"scaleX", 1}, {"scaleY", 1}},
                   {.ease = Ease::QuadInOut, .delay = 1.2, .owner = &owner()});
    }
    // The tween writes straight into stake_, and each update passes the rounded value to both
    // cards, so they always show whole numbers: 249.6 appears as 250.
    tweens->toValue(stake_, COUNTDOWN, 0,
                    {.ease = Ease::QuadOut,
                     .onUpdate =
                         [this] {
                             const auto shown = static_cast<std::int32_t>(std::lround(stake_));
                             for (const auto& avatar : avatars_) {
                                 avatar->setBet(shown);
                             }
                         },
                     .owner = &owner()});
}

void GpuPvpPriceView::flyCoin(float column, double delay) {
    auto texture = UiContext::texture("IconCoin0000");
    if (!texture) {
        return;
    }
    auto coin = platform::gpu::Image::create(*texture);
    coin->setScale(0.65f);
    // Delayed coins are created at once, so they stay invisible until their tween starts;
    // otherwise they would all lie on the cards from the beginning.
    coin->setVisible(false);
    // Taking the coin's width off the band keeps the whole coin inside it. For a coin 44 wide and
    // a random value of 0.5, the left column gives -249 + 0.5 * 100 = -199.
    const float startX = column + static_cast<float>(random_()) * (144 - coin->width());
    coin->setPosition(startX, COIN_START_Y);
    addChild(coin);
    coins_.push_back(coin);
    const float targetX = BET_X - 25;
    const float targetY = BET_Y + 10;
    // The middle point lies a little before halfway and above the target, which bends the flight
    // into an arc. From -199 with a random value of 0.5 it is x = -199 + 0.5 * 164 = -117 and y =
    // 330 - 60 - 100 = 170. The second random number varies the height of each arc.
    platform::tween::BezierPath path(
        platform::tween::PathKind::Through,
        {{startX + 0.5 * (targetX - startX - 10), targetY - 60 - random_() * 200},
         {targetX, targetY}});
    std::weak_ptr<platform::gpu::Image> weak = coin;
    UiContext::services().tweens->to(
        *coin, COIN_FLIGHT, {},
        {.ease = Ease::QuadInOut,
         .delay = delay,
         .onStart =
             [weak] {
                 if (auto alive = weak.lock()) {
                     alive->setVisible(true);
                 }
             },
         .onComplete =
             [this, weak] {
                 // The locked pointer keeps the coin alive while it leaves both the stage and
                 // coins_. Erasing it here is what makes flyingCoins fall to 0 after the last
                 // landing.
                 if (auto alive = weak.lock()) {
                     alive->removeFromParent();
                     coins_.erase(std::remove(coins_.begin(), coins_.end(), alive), coins_.end());
                 }
             },
         .path = std::move(path),
         .owner = &owner()});
}

void GpuPvpPriceView::redraw() {
    if (isDestroyed()) {
        return;
    }
    setScale(UiContext::isPortrait() ? 1.3f : 1.0f);
    const float height = this->height();
    // The contents are laid out around x 0, so the view's x is the middle of the stage.
    // Vertically, a stage of 1000 and a height of 600 give 110 + (1000 - 110 - 600) / 2 = 255.
    setX(std::round(UiContext::stageWidth() / 2));
    setY(TOP_BAND + std::round((UiContext::stageHeight() - TOP_BAND - height) / 2));
}

void GpuPvpPriceView::destroy(bool flag) {
    for (const auto& avatar : avatars_) {
        avatar->destroy();
    }
    // With the list empty, later calls to setSearch and stopSearch fail their size check, and a
    // countdown step has no card to update.
    avatars_.clear();
    for (const auto& coin : coins_) {
        coin->removeFromParent();
    }
    coins_.clear();
    // The clip's contents are cleared while betClip_ still holds it; wallet_ is one of its
    // children and is released after it.
    clearClip(betClip_.get());
    betClip_.reset();
    wallet_.reset();
    GpuPopupView::destroy(flag);
}

}  // namespace screens::lobby::pvp
