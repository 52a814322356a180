/*
 * Builds one player card when it reaches the stage and later swaps what its clipped picture area
 * shows: placeholder, moving search image or loaded photo. onStage creates the nodes, so update
 * and showEmpty do nothing before it or after destroy. Photos arrive through a callback, and the
 * asset name must be set before a load begins.
 */
#include "screens/lobby/pvp/SearchAvatar.h"

#include <algorithm>

#include "platform/tween/TweenEngine.h"
#include "ui/gpu/FontAssets.h"
#include "ui/gpu/UiContext.h"

namespace screens::lobby::pvp {

using ui::gpu::FontAssets;
using ui::gpu::UiContext;

namespace {

constexpr std::uint32_t GOLD = 0xFFCC66;
// One pass takes 1 s, so this lasts about 27 hours; in practice the animation ends when stopSearch
// cancels it.
constexpr int SEARCH_REPEATS = 100000;

}  // namespace

SearchAvatar::SearchAvatar(SearchCard card) : card_(std::move(card)) {}

// "blue_fox" gives "blue". Without an underscore find returns npos and substr keeps the whole
// name; a leading underscore gives an empty string.
std::string SearchAvatar::shownName(const std::string& name) {
    return name.substr(0, name.find('_'));
}

void SearchAvatar::onStage() {
    auto background = platform::gpu::Image::create(
        UiContext::texture("ResultAvaBgSilver0000").value_or(UiContext::colorTexture(0xFF8899AA)));
    // The plain colour texture does not have the artwork's size, so the card gets a fixed one.
    // This must come before the height is read below, which places the coin and the stake: at 200
    // they sit at y 197 and 192.
    if (!UiContext::texture("ResultAvaBgSilver0000")) {
        background->setWidth(176);
        background->setHeight(200);
    }
    addChild(background);
    const float height = background->height();

    nameText_ =
        FontAssets::createTextField(145, 50, 30, 0xB3DCFF, FontAssets::simpleLabelFilters());
    nameText_->setPosition(15, 7);
    addChild(nameText_);

    area_ = platform::gpu::Container::create("pictureArea");
    area_->setPosition(27, 59);
    // The clip hides what overhangs: the search image starts above the area, and photos are scaled
    // to cover it.
    area_->setClipRect(platform::gpu::Rectangle{0, 0, AREA_WIDTH, AREA_HEIGHT});
    addChild(area_);

    if (auto coin = UiContext::texture("IconCoin0000")) {
        auto icon = platform::gpu::Image::create(*coin);
        icon->setScale(0.65f);
        icon->setPosition(15, height - 3);
        addChild(icon);
    }
    betText_ = FontAssets::createTextField(110, 40, 30, GOLD, FontAssets::simpleLabelFilters(),
                                           platform::gpu::HAlign::Left);
    betText_->setPosition(70, height - 8);
    addChild(betText_);
    setBet(card_.bet);

    if (card_.uid) {
        assetName_ = "b" + *card_.uid;
        nameText_->setText(shownName(card_.name));
        loadPicture();
    } else {
        nameText_->setText(UiContext::translate("opponent"));
        nameText_->setKey("opponent");
        if (auto art = UiContext::texture("OpponentView0000")) {
            placeholder_ = platform::gpu::Image::create(*art);
            placeholder_->setPosition(15, 3);
            area_->addChild(placeholder_);
        }
    }
}

void SearchAvatar::setBet(std::int32_t bet) {
    if (betText_) {
        betText_->setText(std::to_string(bet));
    }
}

void SearchAvatar::update(const std::optional<SearchCard>& card) {
    if (isDestroyed() || !area_) {
        return;
    }
    if (!card) {
        // The placeholder goes first, so that the search image runs over an empty area.
        if (placeholder_) {
            placeholder_->removeFromParent();
            placeholder_.reset();
        }
        // Ends a search already running, so a repeated update(nullopt) does not leave two images
        // in the area.
        stopSearch();
        auto art = UiContext::texture("PvpSearchAnim0000");
        if (!art) {
            return;
        }
        searchImage_ = platform::gpu::Image::create(*art);
        // Starts one full height above the area and slides down to y = 0: an image 400 tall moves
        // from -400 to 0, then starts over.
        searchImage_->setPosition(-20, -searchImage_->height());
        area_->addChild(searchImage_);
        if (auto* tweens = UiContext::services().tweens) {
            searchTween_ = tweens->to(*searchImage_, 1, {{"y", 0}},
                                      {.ease = platform::tween::Ease::Linear,
                                       .repeat = SEARCH_REPEATS,
                                       .owner = &owner()});
        }
        return;
    }
    stopSearch();
    if (placeholder_) {
        placeholder_->removeFromParent();
        placeholder_.reset();
    }
    card_ = *card;
    // loadPicture reads both card_ and assetName_, so they are replaced before it is called.
    assetName_ = "b" + card_.uid.value_or("");
    nameText_->setText(shownName(card_.name));
    // The text is now a user name, so the key given to the "opponent" label in onStage is cleared.
    nameText_->setKey("");
    loadPicture();
}

// The name needs no reset, because update(nullopt) leaves the opponent label as it was. The
// placeholder is created again, since starting the search dropped it.
void SearchAvatar::showEmpty() {
    if (isDestroyed() || !area_) {
        return;
    }
    stopSearch();
    if (!placeholder_) {
        if (auto art = UiContext::texture("OpponentView0000")) {
            placeholder_ = platform::gpu::Image::create(*art);
            placeholder_->setPosition(15, 3);
            area_->addChildAt(placeholder_, 0);
        }
    }
}

void SearchAvatar::stopSearch() {
    // The tween was given the image by reference, so it is cancelled before the image is released.
    searchTween_.cancel();
    if (searchImage_) {
        searchImage_->removeFromParent();
        searchImage_.reset();
    }
}

// The picture is cached under the card's name; a photo that fails, or none,
// shows the anonymous picture.
void SearchAvatar::loadPicture() {
    photo_.start({assetName_, card_.photo, assetName_ + "named", assetName_, true},
                 [this](std::optional<platform::gpu::Texture> texture) {
                     if (texture && !isDestroyed()) {
                         showPicture(*texture);
                     }
                 });
}

void SearchAvatar::showPicture(const platform::gpu::Texture& texture) {
    if (!area_) {
        return;
    }
    if (picture_) {
        picture_->removeFromParent();
    }
    picture_ = platform::gpu::Image::create(texture);
    // Taking the larger ratio fills the whole area. A 100 by 100 photo gets max(1.22, 1.13) = 1.22
    // and becomes 122 by 122, with the lowest 9 units clipped. The inner max avoids dividing by
    // zero for an empty texture.
    const float scale = std::max(AREA_WIDTH / std::max(1.0f, picture_->width()),
                                 AREA_HEIGHT / std::max(1.0f, picture_->height()));
    picture_->setScale(scale);
    picture_->setSmoothing(platform::gpu::Image::Smoothing::Trilinear);
    area_->addChild(picture_);
}

void SearchAvatar::destroy(bool flag) {
    // Stops the load first, as its callback captures this and would add a picture to a card being
    // torn down.
    photo_.cancel();
    stopSearch();
    if (picture_) {
        picture_->removeFromParent();
        picture_.reset();
    }
    GpuAbstractView::destroy(flag);
}

}  // namespace screens::lobby::pvp
