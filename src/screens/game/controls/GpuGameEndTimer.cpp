/*
 * Draws a message box for one of two sides and later turns it to the other without rebuilding it.
 * The side given at construction stays in created_ and decides the background, the sizes and the
 * emoticon's place; type_ holds the side now shown and decides the emoticon's picture and the
 * time's colour. drawScreen lays the parts out once, after which setType and setTime change only
 * their content. Both skip text fields that do not exist.
 */
#include "screens/game/controls/GpuGameEndTimer.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "frame/korvessa/utils/Formatter.h"
#include "platform/assets/AssetManager.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/TextField.h"
#include "platform/tween/TweenEngine.h"
#include "ui/gpu/FontAssets.h"
#include "ui/gpu/TextContent.h"
#include "ui/gpu/UiContext.h"

namespace screens::game::controls {

using ui::gpu::FontAssets;
using ui::gpu::UiContext;

namespace {

std::string lower(std::string text) {
    // The lambda takes an unsigned char because std::tolower is undefined for negative values
    // other than EOF, which a plain char may hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

constexpr float TEXT_X = 5;
constexpr float TITLE_HEIGHT = 35;
// The least room between a text and the emoticon.
constexpr float TEXT_GAP = 4;

// The look of the box by the side it was created for.
struct Look {
    const char* background;
    float emoticonX, emoticonY;
    float width;
    float titleY, bodyHeight, bodyY, timeY;
};

Look lookOf(const std::string& side) {
    if (side == GpuGameEndTimer::OPPONENT) {
        return {"GameOpponentGiveUpMsg0000", 197, 14, 210, 2, 30, 29, 44};
    }
    return {"GamePlayerGiveUpMsg0000", 185, -3, 200, 10, 60, 45, 93};
}

}  // namespace

// Any side that is not OPPONENT, an empty one included, becomes PLAYER, so created_ and type_ hold
// one of just two values.
GpuGameEndTimer::GpuGameEndTimer(std::string side)
    : created_(side == OPPONENT ? OPPONENT : PLAYER), type_(created_) {}

std::string GpuGameEndTimer::titleKey(const std::string& side, bool lost) {
    // With side "PLAYER" and lost set, the key is "player_give_up_title_lost".
    return lower(side) + "_give_up_title" + (lost ? "_lost" : "");
}

std::string GpuGameEndTimer::bodyKey(const std::string& side, bool lost) {
    return lower(side) + "_give_up_body" + (lost ? "_lost" : "");
}

void GpuGameEndTimer::drawScreen() {
    // The box starts transparent and fades in at the end of drawScreen; without a tween engine it
    // is made opaque there at once.
    setAlpha(0);
    const Look look = lookOf(created_);
    if (auto texture = UiContext::texture(look.background)) {
        background_ = platform::gpu::Image::create(*texture);
        addChild(background_);
    }
    // The emoticon has to exist before the texts are sized, because roomBeside measures its
    // position and height.
    showEmoticon(created_);
    // The title and the body shrink to fit the room the emoticon and the time
    // leave them, so no word runs under the emoticon and the body's last line
    // stays above the time.
    const auto roomBeside = [&](float top, float height) {
        // The two vertical spans are tested for overlap. If they overlap in the player's box, the
        // width is min(200, 185 - 5 - 4) = 176; otherwise the text keeps the full 200.
        if (emoticon_ && top < emoticon_->y() + emoticon_->height() &&
            emoticon_->y() < top + height) {
            return std::min(look.width, emoticon_->x() - TEXT_X - TEXT_GAP);
        }
        return look.width;
    };
    // The body ends where the time begins: the opponent's gets min(30, 44 - 29) = 15 and the
    // player's min(60, 93 - 45) = 48.
    const float bodyHeight = std::min(look.bodyHeight, look.timeY - look.bodyY);
    title_ = FontAssets::createTextField(roomBeside(look.titleY, TITLE_HEIGHT), TITLE_HEIGHT, 20,
                                         0xFFFF33, FontAssets::dsBlackFilters());
    // One line at the top of its box, clear of the body, whose box its own overlaps.
    title_->setVAlign(platform::gpu::VAlign::Top);
    title_->setWordWrap(false);
    title_->setPosition(TEXT_X, look.titleY);
    body_ = FontAssets::createTextField(roomBeside(look.bodyY, bodyHeight), bodyHeight, 23,
                                        0xFFFF99, FontAssets::dsBlackFilters());
    body_->setPosition(TEXT_X, look.bodyY);
    // The opponent's box has room for one line only: the body shrinks instead.
    body_->setWordWrap(created_ == PLAYER);
    time_ = FontAssets::createTextField(
        look.width, 40, 30, created_ == PLAYER ? PLAYER_TIME_COLOR : OPPONENT_TIME_COLOR,
        FontAssets::simpleLabelFilters());
    time_->setAutoScale(false);
    time_->setPosition(TEXT_X, look.timeY);
    time_->setText("00:00");
    ui::gpu::TextContent::ofKey(titleKey(created_, false)).applyTo(*title_);
    ui::gpu::TextContent::ofKey(bodyKey(created_, false)).applyTo(*body_);
    addChild(title_);
    addChild(body_);
    addChild(time_);
    if (auto* tweens = UiContext::services().tweens) {
        tweens->to(*this, 0.5, {{"alpha", 1}}, {.owner = &owner()});
    } else {
        setAlpha(1);
    }
}

void GpuGameEndTimer::showEmoticon(const std::string& side) {
    // The place comes from created_ and the picture from side, so a change of leader swaps the
    // picture where it stands.
    const Look look = lookOf(created_);
    emoticonFrame_ = side == OPPONENT ? 1 : 0;
    auto* assets = UiContext::services().assets;
    if (assets == nullptr) {
        return;
    }
    const auto frames = assets->getTextures("GameEndEmoticons");
    const auto frame = static_cast<std::size_t>(emoticonFrame_);
    if (emoticonFrame_ < 0 || frames.size() <= frame) {
        return;
    }
    if (!emoticon_) {
        emoticon_ = platform::gpu::Image::create(frames[frame]);
        emoticon_->setPosition(look.emoticonX, look.emoticonY);
        addChild(emoticon_);
    } else {
        // The new frame may differ in size from the old one, so the image is fitted to its texture
        // again.
        emoticon_->setTexture(frames[frame]);
        emoticon_->readjustSize();
    }
}

void GpuGameEndTimer::setType(const std::string& side) {
    const std::string next = side == OPPONENT ? OPPONENT : PLAYER;
    if (next == type_) {
        return;
    }
    showEmoticon(next);
    if (time_) {
        time_->setColor(next == PLAYER ? PLAYER_TIME_COLOR : OPPONENT_TIME_COLOR);
    }
    if (title_ && body_) {
        // type_ still names the side shown before, so these keys speak of the side that has just
        // lost the lead. Going from PLAYER to OPPONENT gives "player_give_up_body_lost"; type_ may
        // change only after this.
        ui::gpu::TextContent::ofKey(titleKey(type_, true)).applyTo(*title_);
        ui::gpu::TextContent::ofKey(bodyKey(type_, true)).applyTo(*body_);
    }
    type_ = next;
}

void GpuGameEndTimer::setTime(int seconds) {
    if (time_) {
        time_->setText(frame::korvessa::utils::Formatter::timeToDate(
                           seconds, frame::korvessa::utils::Formatter::TIME_MM_SS)
                           .value_or("00:00"));
    }
}

void GpuGameEndTimer::destroy(bool flag) {
    // The fade-in targets this object, so it is stopped before the parts are released.
    if (auto* tweens = UiContext::services().tweens) {
        tweens->killTweensOf(*this);
    }
    background_.reset();
    emoticon_.reset();
    title_.reset();
    body_.reset();
    time_.reset();
    GpuAbstractView::destroy(flag);
}

}  // namespace screens::game::controls
