/*
 * Builds one player's card in onStage, background first, because its width and height place the
 * medal, the score and the win mark. The photo arrives later through a callback, which passes it
 * to showPicture to be scaled into the clipped area. destroy cancels that load before it lets go
 * of the area, and showPicture does nothing once the area is gone.
 */
#include "screens/shop/results/ResultAvatar.h"

#include <algorithm>

#include "frame/gpu/GpuSpriteUtil.h"
#include "platform/assets/AssetManager.h"
#include "ui/gpu/FontAssets.h"
#include "ui/gpu/UiContext.h"

namespace screens::shop::results {

using ui::gpu::FontAssets;
using ui::gpu::UiContext;

ResultAvatar::ResultAvatar(int gold, ResultUser user) : gold_(gold), user_(std::move(user)) {}

void ResultAvatar::onStage() {
    const char* art = gold_ > 0 ? "ResultAvaBgGold0000" : "ResultAvaBgSilver0000";
    auto background = platform::gpu::Image::create(UiContext::texture(art).value_or(
        UiContext::colorTexture(gold_ > 0 ? 0xFFD4A017 : 0xFF8899AA)));
    // The flat colour used when the art is absent is stretched to 176 by 200. The size is read
    // after this step, so the later parts are placed from the real size in both cases.
    if (!UiContext::texture(art)) {
        background->setWidth(176);
        background->setHeight(200);
    }
    addChild(background);
    const float width = background->width();
    const float height = background->height();

    nameText_ =
        FontAssets::createTextField(145, 50, 30, 0xB3DCFF, FontAssets::simpleLabelFilters());
    // Shows the name up to its first underscore: "Ann_12" gives "Ann". Without one, find returns
    // npos and substr keeps the whole name.
    nameText_->setText(user_.name.substr(0, user_.name.find('_')));
    nameText_->setPosition(15, 7);
    addChild(nameText_);

    area_ = platform::gpu::Container::create("pictureArea");
    area_->setPosition(27, 59);
    area_->setClipRect(platform::gpu::Rectangle{0, 0, AREA_WIDTH, AREA_HEIGHT});
    addChild(area_);

    if (gold_ > 0) {
        if (auto art = UiContext::texture("ResultGoldMedal0000")) {
            medal_ = platform::gpu::Image::create(*art);
            // Centres the medal on a side edge: on a card 176 wide, a medal 40 wide gets x -20 for
            // gold_ 1 and 156 for 2.
            const float x = gold_ == 1 ? -medal_->width() / 2 : width - medal_->width() / 2;
            medal_->setPosition(x, -medal_->height() / 2 - 6);
            addChild(medal_);
        }
    }
    // An unset win means no result yet, so neither score nor mark is made; a set false is a loss
    // and gets both.
    if (user_.win) {
        const bool won = *user_.win;
        scoreText_ = FontAssets::createTextField(width, 45, 36, won ? 0xFFFF00 : 0xCCCCCC,
                                                 FontAssets::simpleLabelFilters());
        scoreText_->setText(std::to_string(user_.score.value_or(0)));
        scoreText_->setPosition(0, height + 2);
        addChild(scoreText_);
        std::vector<platform::gpu::Texture> marks;
        if (auto* assets = UiContext::services().assets) {
            marks = assets->getTextures("MarkWin");
        }
        // Index 0 is the mark of a win and index 1 that of a loss, so both textures must exist
        // before either is used.
        if (marks.size() >= 2) {
            winMark_ = platform::gpu::Image::create(marks[won ? 0 : 1]);
            winMark_->setPosition(width - winMark_->width() * 0.75f,
                                  height - winMark_->height() * 0.75f);
            addChild(winMark_);
        }
    }

    // The picture is cached under "b" + the user id; a photo that fails, or
    // none, shows the anonymous picture, which is then cached the same way.
    assetName_ = "b" + user_.uid;
    photo_.start({assetName_, user_.photo, assetName_ + "named", assetName_, true},
                 [this](std::optional<platform::gpu::Texture> texture) {
                     if (texture && !isDestroyed()) {
                         showPicture(*texture);
                     }
                 });
}

void ResultAvatar::showPicture(const platform::gpu::Texture& texture) {
    if (!area_) {
        return;
    }
    picture_ = platform::gpu::Image::create(texture);
    // The larger ratio makes the picture cover the area: 100 by 100 gives 1.22 against 1.13, so it
    // becomes 122 by 122 and the clip cuts the lowest 9. The inner max prevents a division by
    // zero.
    picture_->setScale(std::max(AREA_WIDTH / std::max(1.0f, picture_->width()),
                                AREA_HEIGHT / std::max(1.0f, picture_->height())));
    picture_->setSmoothing(platform::gpu::Image::Smoothing::Trilinear);
    if (user_.win && !*user_.win) {
        frame::gpu::GpuSpriteUtil::greyOut(*picture_);
    }
    area_->addChild(picture_);
}

void ResultAvatar::destroy(bool flag) {
    photo_.cancel();
    if (picture_) {
        picture_->removeFromParent();
        picture_.reset();
    }
    if (area_) {
        area_->removeFromParent();
        area_.reset();
    }
    GpuAbstractView::destroy(flag);
}

}  // namespace screens::shop::results
