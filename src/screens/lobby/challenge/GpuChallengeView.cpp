/*
 * Lays out the parts of a challenge popup around one vertical centre line, taken from the alert's
 * own size. The init methods create the parts and add them to the popup, and the caller chooses
 * their heights. A caller that wants to place them by the body as drawn reads bodyBounds first.
 * The avatars and the countdown are kept so that destroy can end them before the alert itself.
 */
#include "screens/lobby/challenge/GpuChallengeView.h"

#include "frame/vos/UserVO.h"
#include "platform/gpu/Image.h"
#include "ui/gpu/FontAssets.h"
#include "ui/gpu/UiContext.h"

namespace screens::lobby::challenge {

using ui::gpu::UiContext;

// With no "_" in the name, find gives npos and substr returns the whole name: "Ann_Lee" gives
// "Ann", "Ann" stays "Ann".
std::string firstName(const std::string& username) {
    return username.substr(0, username.find('_'));
}

ui::controls::AvatarUser avatarRecord(const frame::vos::UserVO& user) {
    ui::controls::AvatarUser record;
    record.username = user.username.get();
    record.photo = user.photo.get();
    record.flag = user.flag();
    return record;
}

GpuChallengeView::GpuChallengeView(std::string design, ui::gpu::TextContent title,
                                   std::optional<ui::gpu::TextContent> message)
    : GpuAlertView(std::move(design), std::move(title), std::move(message)) {}

float GpuChallengeView::centreX() const {
    platform::gpu::Rectangle body = size();
    return body.x + body.width / 2;
}

// Only the y of the position is used; x always comes from the centre line. Entries after the
// second are ignored.
void GpuChallengeView::initAvatars(const std::vector<AvatarEntry>& entries,
                                   std::optional<platform::gpu::Point> position) {
    const float y = position ? position->y : DEFAULT_AVATAR_Y;
    const float centre = centreX();
    for (std::size_t i = 0; i < entries.size() && i < 2; ++i) {
        auto avatar = std::make_shared<ui::controls::GpuAvatarTour>(entries[i].user, 0, 80, 80);
        avatar->init();
        avatar->setFrame(entries[i].frame);
        // An avatar that reports no width yet is placed as if it were 100 wide, so the layout does
        // not collapse.
        float width = avatar->width() > 0 ? avatar->width() : 100;
        float x = centre - width / 2;
        if (entries.size() > 1) {
            // With the centre at 200 and avatars 80 wide, the first spans 55 to 135 and the second
            // starts at 265, leaving 130 units free between them.
            x = i == 0 ? centre - 65 - width : centre + 65;
        }
        avatar->setPosition(x, y);
        addChild(avatar);
        avatars_.push_back(avatar);
    }
}

void GpuChallengeView::addCentred(const std::string& art, float y) {
    if (auto texture = UiContext::texture(art)) {
        auto image = platform::gpu::Image::create(*texture);
        image->setPosition(centreX() - image->width() / 2, y);
        addChild(image);
    }
}

void GpuChallengeView::initCountdown(std::uint32_t glowColor, platform::gpu::Point position) {
    // A second call changes nothing: the first countdown keeps its place and glow colour.
    if (countdown_) {
        return;
    }
    countdown_ = GpuAbstractView::make<ui::controls::GpuCountdown>();
    countdown_->setScale(1.2F);
    countdown_->setPosition(position.x, position.y);
    glowColor_ = glowColor;
    countdown_->setGlow(glowColor, 30);
    addChild(countdown_);
}

void GpuChallengeView::updateCountdown(int time, int total) {
    if (countdown_) {
        countdown_->updateTime(time, total);
    }
}

// The row is built outwards from the centre: the right-aligned label ends 10 units left of it, the
// icon starts 5 units left of it, and the left-aligned amount starts 35 units right of it. A
// longer number therefore grows to the right without moving the label or the icon.
void GpuChallengeView::initStake(std::int32_t stake, float y) {
    auto label = ui::gpu::FontAssets::createTextField(140, 40, 26, 0xFFFFFF,
                                                      ui::gpu::FontAssets::simpleLabelFilters(),
                                                      platform::gpu::HAlign::Right);
    ui::gpu::TextContent::ofKey("coins").applyTo(*label);
    const float centre = centreX();
    label->setPosition(centre - 150, y);
    addChild(label);
    if (auto coin = UiContext::texture("IconCoin0000")) {
        auto icon = platform::gpu::Image::create(*coin);
        icon->setScale(0.7F);
        // Centres the icon in the 40-unit text height, using its height after scaling: an icon 28
        // high sits 6 units below y.
        icon->setPosition(centre - 5, y + (40 - icon->height()) / 2);
        addChild(icon);
    }
    stakeText_ = ui::gpu::FontAssets::createTextField(140, 40, 30, 0xFFCC66,
                                                      ui::gpu::FontAssets::simpleLabelFilters(),
                                                      platform::gpu::HAlign::Left);
    stakeText_->setText(std::to_string(stake));
    stakeText_->setPosition(centre + 35, y);
    addChild(stakeText_);
}

platform::gpu::Rectangle GpuChallengeView::bodyBounds() const {
    // Measured in this popup's coordinates, so the result can be used directly to place its
    // children. Without a background to measure, the alert's nominal size stands in.
    if (baseView() != nullptr && baseView()->background() != nullptr) {
        return baseView()->background()->getBounds(this);
    }
    return size();
}

// The offset grows with the bottom edge of the drawn body: a body from 100 to 600 in an alert 400
// high gives 600 + 55 - 510 = 145.
float GpuChallengeView::buttonOffset() const {
    const platform::gpu::Rectangle drawn = bodyBounds();
    return drawn.y + drawn.height + 55 - (size().height + 110);
}

void GpuChallengeView::redraw() {
    GpuAlertView::redraw();
    if (!isDestroyed()) {
        // Shifts from the y that the base redraw leaves, so it has to come after that call.
        setY(y() + 20);
    }
}

void GpuChallengeView::destroy(bool flag) {
    if (isDestroyed()) {
        return;
    }
    if (countdown_) {
        countdown_->destroy();
    }
    for (auto& avatar : avatars_) {
        avatar->destroy();
    }
    avatars_.clear();
    GpuAlertView::destroy(flag);
}

}  // namespace screens::lobby::challenge
