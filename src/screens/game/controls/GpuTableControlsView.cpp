/*
 * Assembles the fixed furniture of the game table and passes score, timer and shuffle changes on
 * to its child controls. onStage builds the children, with a bonus bar or the opponent's slots
 * depending on isBonus_, and subscribes to resizes; redraw then fits the view to the stage and
 * restores the stacking order. Chat, tutorial and drag layer come from outside, and redraw takes
 * them in as children. Boxes created later must call keepOverlaysOnTop to stay beneath those
 * layers. Images may be missing, so their members can be null.
 */
#include "screens/game/controls/GpuTableControlsView.h"

#include <string>
#include <utility>
#include <vector>

#include "frame/models/GameModel.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/TextField.h"
#include "platform/tween/TweenEngine.h"
#include "screens/game/chat/GpuChatView.h"
#include "screens/game/controls/GpuGameBonusBar.h"
#include "screens/game/controls/GpuGameEndTimer.h"
#include "screens/game/controls/GpuShuffleClip.h"
#include "screens/game/tutorial/GpuTutorGame.h"
#include "ui/controls/GpuTooltip.h"
#include "ui/gpu/FontAssets.h"
#include "ui/gpu/UiContext.h"

namespace screens::game::controls {

using platform::gpu::TextFilter;
using platform::tween::Ease;
using ui::controls::GpuButton;
using ui::gpu::FontAssets;
using ui::gpu::UiContext;

namespace {

constexpr float AVATAR_X = 453;
constexpr float OPPONENT_AVATAR_Y = 8;
constexpr float PLAYER_AVATAR_Y = 160;
constexpr float AVATAR_SIZE = 50;
// A name is centred over its avatar and shrinks to fit between the VS mark
// and the fanned cards of the player's waste, which lie above it.
constexpr float NAME_WIDTH = 70;
// A score shrinks to fit beside the VS mark, centred under its avatar.
constexpr float SCORE_WIDTH = 60;

struct ButtonPlace {
    const char* key;
    const char* art;
    float x;
};
// The keys link each button to its place: onStage picks tooltip and member by key, and
// buttonToPlace finds the x again through the button's type.
constexpr ButtonPlace BUTTONS[] = {{"click.exit", "GameExit", 5},
                                   {"click.joker", "GameJoker", 126},
                                   {"click.undo", "GameUndo", 308}};

// The shown name: the user name up to its first "_", and of that the part up to its first blank.
std::string shownName(const std::string& username) {
    // find returns npos when the mark is absent, and substr then keeps the whole text. "mary
    // ann_7" becomes "mary ann" and then "mary"; a name that starts with "_" becomes empty.
    std::string name = username.substr(0, username.find('_'));
    return name.substr(0, name.find(' '));
}

}  // namespace

GpuTableControlsView::GpuTableControlsView(
    ui::controls::KeyCallback clickCallBack, bool isBonus, frame::models::GameModel& gameModel,
    std::function<std::shared_ptr<platform::gpu::Node>()> dragLayer)
    : clickCallBack_(std::move(clickCallBack)),
      isBonus_(isBonus),
      gameModel_(gameModel),
      dragLayer_(std::move(dragLayer)) {}

GpuTableControlsView::~GpuTableControlsView() = default;

std::shared_ptr<platform::gpu::Image> GpuTableControlsView::addImage(const char* art, float x,
                                                                     float y) {
    // A missing texture adds no child and returns null, so the layout goes on without that
    // picture.
    auto texture = UiContext::texture(art);
    if (!texture) {
        return nullptr;
    }
    auto image = platform::gpu::Image::create(*texture);
    image->setPosition(x, y);
    image->setTouchable(false);
    addChild(image);
    return image;
}

void GpuTableControlsView::onStage() {
    // The buttons' handler holds a weak pointer, so it neither keeps the view alive nor calls into
    // it once it is gone or destroyed.
    std::weak_ptr<platform::gpu::Node> weak = weak_from_this();
    auto press = [weak](const std::string& key) {
        auto self = std::static_pointer_cast<GpuTableControlsView>(weak.lock());
        if (self && !self->isDestroyed() && self->clickCallBack_) {
            self->clickCallBack_(key);
        }
    };
    const std::string price = std::to_string(gameModel_.undoPrice.get());
    const std::string jokerPrice = std::to_string(gameModel_.magicJokerPrice.get());
    for (const auto& place : BUTTONS) {
        auto button =
            ui::gpu::GpuAbstractView::make<GpuButton>(place.key, std::string(place.art), press);
        button->setPosition(place.x, 0);
        addChild(button);
        std::string tooltip;
        // The undo price is the default value; the exit button's tooltip receives it as well, and
        // only the joker replaces it.
        std::string value = price;
        if (std::string(place.key) == "click.joker") {
            tooltip = "buyJoker";
            value = jokerPrice;
            jokerBtn_ = button;
        } else if (std::string(place.key) == "click.undo") {
            tooltip = "buyUndo";
            underBtn_ = button;
        } else {
            tooltip = gameModel_.bonusGameInProgress.get() ? "end_game_bonus_tooltip"
                                                           : "end_game_tooltip";
            endBtn_ = button;
        }
        button->setTooltip(ui::gpu::GpuAbstractView::make<ui::controls::GpuTooltip>(
            tooltip, std::map<std::string, std::string>{{"price", value}}, button));
    }
    if (isBonus_) {
        bonusBar_ = ui::gpu::GpuAbstractView::make<GpuGameBonusBar>();
        bonusBar_->setPosition(530, 30);
        addChild(bonusBar_);
    } else {
        opponentSlots_ = addImage("GameOpponentSlots0000", 521, 0);
        vs_ = addImage("GameVS0000", 420, 55);
    }
    addImage("GameEmptySlot0000", 530, 100);
    addImage("GameEmptySlot0000", 637, 100);
    addImage("GameReshuffleButton0000", 652, 120);
    addImage("GameCompleteSlots0000", 0, 100);
    for (int i = 0; i < 7; ++i) {
        addImage("GameMainSlot0000", 106.0f * static_cast<float>(i), 261);
    }
    note_ = FontAssets::createTextField(100, 50, 12, 0xFFFFFF);
    note_->setText(UiContext::translate("click_to_continue"));
    note_->setKey("click_to_continue");
    note_->setAlpha(0.5f);
    note_->setPosition(641, 190);
    addChild(note_);
    const auto& saloon = gameModel_.currentSaloon.get();
    // Without a current saloon the clip gets "s1", which selects the first card back.
    shuffleClip_ = std::make_shared<GpuShuffleClip>(saloon ? saloon->id.get() : std::string("s1"));
    shuffleClip_->setPosition(525, 75);
    addChild(shuffleClip_);
    resize_ = UiContext::onResize([this] { redraw(); });
    redraw();
}

// Brings the three buttons back under this view, at the bottom of the child list in the order
// exit, joker, undo, and at their places from BUTTONS. It serves buttons that were moved to
// another parent as well as those still here.
void GpuTableControlsView::buttonToPlace() {
    std::size_t index = 0;
    for (const auto& button : {endBtn_, jokerBtn_, underBtn_}) {
        if (!button) {
            continue;
        }
        if (button->parent() != this) {
            button->removeFromParent();
            addChildAt(button, index);
        } else {
            setChildIndex(*button, index);
        }
        // The index advances only for buttons that exist, so a missing one leaves no gap in the
        // child order.
        ++index;
    }
    for (const auto& place : BUTTONS) {
        for (const auto& button : {endBtn_, jokerBtn_, underBtn_}) {
            if (button && button->type() == place.key) {
                button->setPosition(place.x, 0);
            }
        }
    }
}

void GpuTableControlsView::redraw() {
    if (isDestroyed()) {
        return;
    }
    // Position and scale are reset before measuring, so that width() below does not include the
    // scale of an earlier portrait layout.
    setPosition(0, 0);
    setScale(1);
    // The overlay covers the whole stage, so it must not count in the width.
    if (tutor_) {
        tutor_->removeFromParent();
    }
    if (auto* holder = parent()) {
        // The view becomes its parent's topmost child on each redraw.
        holder->setChildIndex(*this, holder->numChildren() - 1);
    }
    const float stageWidth = UiContext::stageWidth();
    const float stageHeight = UiContext::stageHeight();
    const bool portrait = UiContext::isPortrait();
    if (portrait) {
        setScale(stageWidth / DESIGN_WIDTH);
        setPosition(0, 15);
    } else {
        // Landscape keeps scale 1 and centres the view: a 1000 wide stage and an 800 wide view
        // give x = 100.
        setPosition((stageWidth - width()) / 2, 15);
    }
    if (tutor_) {
        // The overlay returns only after the view has its final place, since it is told that
        // offset and the size of the area to cover. Chat and drag layer are raised after it and so
        // end up above it.
        addChild(tutor_);
        tutor_->redraw(x(), y(), parent() != nullptr ? parent()->width() : stageWidth,
                       parent() != nullptr ? parent()->height() : stageHeight);
    }
    if (chat_) {
        if (chat_->parent() != this) {
            chat_->removeFromParent();
            addChild(chat_);
        } else {
            setChildIndex(*chat_, numChildren() - 1);
        }
        // The chat's scale is added to the view's own: at view scale 1 in landscape it is 1.4.
        chat_->setScale(scaleX() + (portrait ? 0.6f : 0.4f));
        chat_->setPosition(5, stageHeight - (portrait ? 110 : 70));
        if (auto* bar = dynamic_cast<chat::GpuChatView*>(chat_.get())) {
            bar->setFocus(true);
            bar->setFocus(false);
        }
    }
    // The drag layer is fetched anew through the callback and raised last, so it lies over
    // everything else in this view.
    if (dragLayer_) {
        if (auto layer = dragLayer_()) {
            if (layer->parent() != this) {
                layer->removeFromParent();
                addChild(layer);
            } else {
                setChildIndex(*layer, numChildren() - 1);
            }
        }
    }
}

// The tutorial overlay, the chat bar and the drag layer stay above a box
// that is added later.
void GpuTableControlsView::keepOverlaysOnTop() {
    // Each node is moved to the top in turn, so the order of this list is the final stacking:
    // tutorial, chat, drag layer. Null entries and nodes with another parent are passed over.
    std::vector<platform::gpu::Node*> overlays{tutor_.get(), chat_.get()};
    std::shared_ptr<platform::gpu::Node> layer = dragLayer_ ? dragLayer_() : nullptr;
    overlays.push_back(layer.get());
    for (platform::gpu::Node* node : overlays) {
        if (node != nullptr && node->parent() == this) {
            setChildIndex(*node, numChildren() - 1);
        }
    }
}

void GpuTableControlsView::setAvatar(const ui::controls::AvatarUser& user, float x, float y,
                                     bool player) {
    auto avatar = std::make_shared<ui::controls::GpuAvatarGame>(user);
    avatar->init();
    avatar->setPosition(x, y);
    // Avatar, name and score go in at indices 0 to 2, beneath all existing children. A second call
    // pushes the first one's three up to indices 3 to 5.
    addChildAt(avatar, 0);
    auto name = FontAssets::createTextField(
        NAME_WIDTH, 30, 20, 0xFFFFFF,
        {TextFilter::dropShadow(1, 90, 0x333333, 1), TextFilter::glow(0x000000, 1, 4, 4)});
    // At the foot of its box, so the opponent's name at the frame's top is
    // not cut by the window's edge.
    name->setVAlign(platform::gpu::VAlign::Bottom);
    name->setText(shownName(user.username));
    // The offset is -25 + (100 - 70) / 2 = -10, so for x = 453 the name spans 443 to 513 and its
    // centre, 478, is the avatar's centre.
    name->setPosition(x - 25 + (100 - NAME_WIDTH) / 2, y - name->height() + 2);
    addChildAt(name, 1);
    auto score =
        FontAssets::createTextField(SCORE_WIDTH, 80, 37, 0xF3E57C, FontAssets::rewardFilters());
    // Centred on its place, under the avatar rather than over its lower half.
    score->setVAlign(platform::gpu::VAlign::Center);
    // The pivot is the centre of the 60 by 80 box, so the score grows and shrinks in place when
    // showScore animates its scale.
    score->setPivotX(SCORE_WIDTH / 2);
    score->setPivotY(40);
    score->setScale(0.8f);
    score->setText("0");
    // For the player this is 453 + 25 - 3 = 475 and 160 + 50 + 15 = 225, where the pivot lands.
    score->setPosition(x + AVATAR_SIZE / 2 - 3, y + AVATAR_SIZE + 15);
    addChildAt(score, 2);
    if (player) {
        avaPlayer_ = avatar;
        playerName_ = name;
        playerScoreTxt_ = score;
    } else {
        avaOpponent_ = avatar;
        opponentName_ = name;
        opponentScoreTxt_ = score;
    }
}

void GpuTableControlsView::setAvatars(const ui::controls::AvatarUser& player,
                                      const std::optional<ui::controls::AvatarUser>& opponent) {
    // Without an opponent, the opponent's avatar and text members stay null, and showScore allows
    // for that.
    if (opponent) {
        setAvatar(*opponent, AVATAR_X, OPPONENT_AVATAR_Y, false);
    }
    setAvatar(player, AVATAR_X, PLAYER_AVATAR_Y, true);
}

void GpuTableControlsView::showScore(const std::string& side, int score) {
    // Any side other than TYPE_PLAYER counts as the opponent.
    const bool player = side == TYPE_PLAYER;
    platform::gpu::TextField* text = player ? playerScoreTxt_.get() : opponentScoreTxt_.get();
    int& last = player ? lastPlayerScore_ : lastOpponentScore_;
    if (text != nullptr) {
        text->setText(std::to_string(score));
        auto* tweens = UiContext::services().tweens;
        // Only a rise is animated, to scale 2 and back to the resting 0.8; an equal or lower score
        // just replaces the text. The callback reaches the text through a weak pointer, as it may
        // be gone by then.
        if (score > last && tweens != nullptr) {
            std::weak_ptr<platform::gpu::Node> weak = text->weak_from_this();
            tweens->to(*text, 0.2, {{"scale", 2}},
                       {.ease = Ease::QuadOut,
                        .onComplete =
                            [weak, this] {
                                if (auto node = weak.lock()) {
                                    UiContext::services().tweens->to(
                                        *node, 0.2, {{"scale", 0.8}},
                                        {.ease = Ease::QuadIn, .delay = 0, .owner = &owner()});
                                }
                            },
                        .owner = &owner()});
        }
    }
    // The score is remembered even when there is no text, so the next comparison uses the latest
    // value.
    last = score;
}

void GpuTableControlsView::showBonusScore(int coins, int percent, bool onlyIncrease) {
    if (bonusBar_) {
        bonusBar_->update(coins, percent, onlyIncrease);
    }
}

void GpuTableControlsView::showTimer(const std::string& side, int seconds) {
    // An empty side or a time of zero or less hides the box but keeps it. A later call shows the
    // same box again, still with the background and place of the side it was first created for.
    if (side.empty() || seconds <= 0) {
        if (endGameTimer_) {
            endGameTimer_->setVisible(false);
        }
        return;
    }
    if (!endGameTimer_) {
        endGameTimer_ = ui::gpu::GpuAbstractView::make<GpuGameEndTimer>(side);
        // Over the player's waste and stock, or over the opponent's foundations.
        if (side == TYPE_PLAYER) {
            endGameTimer_->setPosition(530, 100);
        } else {
            endGameTimer_->setPosition(519, -5);
        }
        addChild(endGameTimer_);
        keepOverlaysOnTop();
        if (auto* tweens = UiContext::services().tweens) {
            // The box fades in by its own tween when drawn; that tween is stopped here and the box
            // shown at full alpha at once.
            tweens->killTweensOf(*endGameTimer_);
        }
        endGameTimer_->setAlpha(1);
    } else {
        endGameTimer_->setVisible(true);
    }
    // For a box just created this changes nothing, since its type is already side; for an existing
    // one it switches the leader.
    endGameTimer_->setType(side);
    endGameTimer_->setTime(seconds);
}

void GpuTableControlsView::showShuffle(double hideDelay) {
    if (isBonus_ || !shuffleClip_) {
        return;
    }
    auto* tweens = UiContext::services().tweens;
    if (tweens == nullptr) {
        return;
    }
    // A repeated call drops the running fade and starts again from the current alpha, so an old
    // fade-out cannot hide the clip early.
    tweens->killTweensOf(*shuffleClip_);
    GpuShuffleClip& clip = *shuffleClip_;
    std::weak_ptr<platform::gpu::Node> weak = shuffleClip_;
    // The delay counts from the end of the fade-in: with hideDelay 3, the clip is fully
    // transparent again after 0.5 + 3 + 0.5 = 4 s.
    tweens->to(clip, 0.5, {{"alpha", 1}},
               {.onComplete =
                    [weak, hideDelay, this] {
                        if (auto node = weak.lock()) {
                            UiContext::services().tweens->to(
                                *node, 0.5, {{"alpha", 0}},
                                {.delay = hideDelay, .owner = &owner()});
                        }
                    },
                .owner = &owner()});
}

void GpuTableControlsView::setChat(std::shared_ptr<platform::gpu::Node> chat) {
    chat_ = std::move(chat);
    // redraw does the reparenting, scaling and stacking of the new chat, so setting the member is
    // enough; setTutor works the same way.
    redraw();
}

void GpuTableControlsView::setTutor(std::shared_ptr<tutorial::GpuTutorGame> tutor) {
    tutor_ = std::move(tutor);
    redraw();
}

void GpuTableControlsView::destroy(bool flag) {
    // The resize callback captures this, so it is released before the children are taken down.
    resize_.reset();
    if (auto* tweens = UiContext::services().tweens) {
        for (const auto& text : {playerScoreTxt_, opponentScoreTxt_}) {
            if (text) {
                // The score tweens target the text fields, so they are killed while those pointers
                // are still held.
                tweens->killTweensOf(*text);
            }
        }
    }
    if (tutor_) {
        tutor_->destroy();
        tutor_.reset();
    }
    // Controls with a destroy of their own are destroyed before their pointers are dropped; plain
    // images and texts are only released.
    for (auto* avatar : {avaPlayer_.get(), avaOpponent_.get()}) {
        if (avatar != nullptr) {
            avatar->destroy();
        }
    }
    avaPlayer_.reset();
    avaOpponent_.reset();
    if (shuffleClip_) {
        shuffleClip_->destroy();
        shuffleClip_.reset();
    }
    for (auto& button : {endBtn_, jokerBtn_, underBtn_}) {
        if (button) {
            button->destroy();
        }
    }
    endBtn_.reset();
    jokerBtn_.reset();
    underBtn_.reset();
    if (endGameTimer_) {
        endGameTimer_->destroy();
        endGameTimer_.reset();
    }
    if (bonusBar_) {
        bonusBar_->destroy();
        bonusBar_.reset();
    }
    chat_.reset();
    playerScoreTxt_.reset();
    opponentScoreTxt_.reset();
    playerName_.reset();
    opponentName_.reset();
    note_.reset();
    opponentSlots_.reset();
    vs_.reset();
    // Dropping the callback also releases whatever it captured, and the buttons' handler checks
    // for an empty one.
    clickCallBack_ = nullptr;
    GpuAbstractView::destroy(flag);
}

}  // namespace screens::game::controls
