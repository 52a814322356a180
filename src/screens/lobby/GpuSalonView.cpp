/*
 * Builds the lobby's controls once in drawScreen and positions them in redraw, which can run again
 * whenever the layout has to change. The controls sit in three groups: cards with arrows, mode
 * buttons and the bottom row, each scaled and placed as a unit. Arrow presses and swipes both end
 * in onNavigate_ with "-1" or "1", while the other buttons send their "click." key through
 * onButtons_. The groups must exist before redraw, addCarousel or getBtns is called, because these
 * use them unchecked. The tutorial may borrow the bonus button, and redraw takes it back before
 * measuring.
 */
#include "screens/lobby/GpuSalonView.h"

#include <algorithm>

#include "frame/korvessa/utils/Formatter.h"
#include "screens/lobby/GpuCarouselView.h"
#include "ui/controls/GpuTooltip.h"
#include "ui/gpu/FontAssets.h"
#include "ui/gpu/UiContext.h"

namespace screens::lobby {

using platform::gpu::Container;
using ui::controls::GpuButton;
using ui::gpu::FontAssets;
using ui::gpu::GpuAbstractView;
using ui::gpu::UiContext;

namespace {

constexpr float ARROW_Y = 90;
constexpr float NEXT_ARROW_X = 550;
constexpr float PRESSED_SCALE = 0.99f;
constexpr float CLOCK_HEIGHT = 35;
constexpr float CLOCK_OVERLAP = 15;
// The swipe area covers the carousel's cards: x 35 plus the right slot's
// card, and the card's height plus the side slots' drop.
constexpr float SWIPE_WIDTH = 640;
constexpr float SWIPE_HEIGHT = 360;
// A swipe has to travel further than this; a distance of exactly 10 is ignored.
constexpr float SWIPE_THRESHOLD = 10;

}  // namespace

GpuSalonView::GpuSalonView(Key onNavigate, Key onButtons, bool fbConnected)
    : onNavigate_(std::move(onNavigate)),
      onButtons_(std::move(onButtons)),
      fbConnected_(fbConnected) {}

// Makes one button of the mode row at the given x. Missing art is replaced by a flat colour, so
// the button still exists and still reports its key.
std::shared_ptr<GpuButton> GpuSalonView::modeButton(const std::string& art,
                                                    const std::string& label,
                                                    const std::string& key,
                                                    const std::string& tooltip, float x) {
    platform::gpu::Texture texture =
        UiContext::texture(art).value_or(UiContext::colorTexture(0xFF2A6FC0));
    auto button = GpuAbstractView::make<GpuButton>(key, texture, onButtons_);
    button->button().setScaleWhenDown(PRESSED_SCALE);
    const float width = button->button().width();
    const float height = button->button().height();
    button->setLabel(UiContext::translate(label), 26, 0xFFFFFF, FontAssets::btnLabelFilters());
    if (auto* text = button->label()) {
        text->setKey(label);
        text->setY(height * 0.58f);
    }
    button->setTooltip(GpuAbstractView::make<ui::controls::GpuTooltip>(
        tooltip, std::map<std::string, std::string>{}, button, 300.0f));
    // The clock is the button's last child.
    auto clock = FontAssets::createTextField(width, CLOCK_HEIGHT, 22, 0xFFFFFF,
                                             FontAssets::btnLabelFilters());
    clock->setText("00:00:00");
    // The clock starts 15 above the art's lower edge and hangs below it: on art 200 high it runs
    // from 185 to 220.
    clock->setPosition(0, height - CLOCK_OVERLAP);
    clock->setName("clock");
    // Add no child to the button after this one, or clockOf will no longer find the clock and the
    // countdown will stop updating.
    button->addChild(clock);
    button->setX(x);
    btnsContainer->addChild(button);
    return button;
}

// Makes one icon of the bottom row with its caption below. Unlike the mode buttons, the caption is
// a separate text field as wide as the slot's icon area, so a narrow icon does not squeeze it.
std::shared_ptr<GpuButton> GpuSalonView::bottomButton(const std::string& art,
                                                      const std::string& label,
                                                      const std::string& key, float x) {
    auto button = GpuAbstractView::make<GpuButton>(key, art, onButtons_, 120, 100);
    button->button().setScaleWhenDown(PRESSED_SCALE);
    float width = button->button().width();
    if (width > SLOT_ICON_WIDTH) {
        // The factor is applied to the current scale because the measured width already includes
        // it. Art measuring 200 at scale 0.5 gets 150 / 200 * 0.5 = 0.375 and then measures 150.
        button->button().setScale(SLOT_ICON_WIDTH / width * button->button().scaleX());
        width = button->button().width();
    }
    // Read after the shrinking, so the caption sits 2 below the icon as it is shown.
    const float height = button->button().height();
    // Centres a narrow icon in its slot: a width of 100 gives x 25, and a full 150 gives 0.
    button->button().setX((SLOT_ICON_WIDTH - width) / 2);
    auto text = FontAssets::createTextField(SLOT_ICON_WIDTH, 32, 22, 0xFFFFFF,
                                            FontAssets::btnLabelFilters());
    text->setText(UiContext::translate(label));
    text->setKey(label);
    text->setPosition(0, height + 2);
    text->setName("label");
    button->addChild(text);
    button->setX(x);
    btnsBotContainer->addChild(button);
    return button;
}

void GpuSalonView::drawScreen() {
    cardsContainer = Container::create("cardsContainer");
    btnsContainer = Container::create("btnsContainer");
    btnsBotContainer = Container::create("btnsBotContainer");
    addChild(cardsContainer);
    addChild(btnsContainer);
    addChild(btnsBotContainer);

    // Colour 0 is unseen but takes touches, so a swipe can start anywhere in
    // the carousel area; touches on a card reach the group through the card.
    swipeArea_ = platform::gpu::Image::create(UiContext::colorTexture(0x00000000));
    // Stretches the texture to the wanted size whatever its own size is: a 4-wide image gets scale
    // 160 to reach 640.
    swipeArea_->setScaleX(SWIPE_WIDTH / swipeArea_->width());
    swipeArea_->setScaleY(SWIPE_HEIGHT / swipeArea_->height());
    swipeArea_->setName("swipeArea");
    // Added first, so it lies at index 0 under the arrows; addCarousel counts on that when it
    // inserts the carousel at index 1.
    cardsContainer->addChild(swipeArea_);

    platform::gpu::Texture arrow =
        UiContext::texture("CarouselArrow0000").value_or(UiContext::colorTexture(0xFFE0A81E));
    prevBtn = GpuAbstractView::make<GpuButton>("-1", arrow, onNavigate_);
    prevBtn->button().setScaleWhenDown(PRESSED_SCALE);
    // Mirrored about its own width, so it still starts at the group's left edge.
    prevBtn->button().setScaleX(-1);
    prevBtn->button().setX(prevBtn->button().width());
    prevBtn->setPosition(0, ARROW_Y);
    nextBtn = GpuAbstractView::make<GpuButton>("1", arrow, onNavigate_);
    nextBtn->button().setScaleWhenDown(PRESSED_SCALE);
    nextBtn->setPosition(NEXT_ARROW_X, ARROW_Y);
    cardsContainer->addChild(prevBtn);
    cardsContainer->addChild(nextBtn);

    bonusGameBtn = modeButton("Bonus0000", "bonus_game", "click.bonus", "tutorial_bonus", 0);
    tournamentBtn = modeButton("Turney0000", "tourney", "click.tour", "tutorial_tournament", 220);
    pvpBtn = modeButton("Tuorney0000", "head_to_head", "click.pvp", "tutorial_pvp", 435);

    if (fbConnected_) {
        bottomButtons[0] = bottomButton("MoreGames", "more_games", "click.mg", 0);
    } else {
        bottomButtons[0] = bottomButton("Fb", "fb_connect", "click.fb", 0);
    }
    // Slots start every 160 units, at 0, 160, 320 and 480, which leaves 10 between two icons of
    // full width.
    bottomButtons[1] = bottomButton("Leaderboard", "top_players", "click.lb", SLOT_WIDTH);
    bottomButtons[2] = bottomButton("Friends", "friend_board", "click.fr", 2 * SLOT_WIDTH);
    bottomButtons[3] = bottomButton("Sale", "sale", "click.sl", 3 * SLOT_WIDTH);
    // A second handle to the same button, so destroy reaches it through bottomButtons and does not
    // list it separately.
    slBtn = bottomButtons[3];
    redraw();
}

// Gives null when the button has no children or its last child is not a text field, so callers
// have to check the result.
platform::gpu::TextField* GpuSalonView::clockOf(const GpuButton& button) {
    if (button.numChildren() == 0) {
        return nullptr;
    }
    return dynamic_cast<platform::gpu::TextField*>(button.getChildAt(button.numChildren() - 1));
}

void GpuSalonView::updateAdditionalText(GpuButton& button, std::int64_t secondsLeft,
                                        bool available) {
    platform::gpu::TextField* clock = clockOf(button);
    if (clock == nullptr) {
        return;
    }
    // An available mode only hides its clock; the old text stays until the next countdown value
    // replaces it.
    clock->setVisible(!available);
    if (available) {
        return;
    }
    // Negative seconds count as 0, so a cooldown that has already run out never shows a negative
    // time. If the formatter returns nothing, zeros are shown.
    const std::string time = frame::korvessa::utils::Formatter::timeToDate(
                                 static_cast<double>(std::max<std::int64_t>(secondsLeft, 0)))
                                 .value_or("00:00:00");
    clock->setKey("wait_for_n_seconds");
    clock->setParams({{"time", time}});
    clock->setText(UiContext::translate("wait_for_n_seconds", {{"time", time}}));
}

// Lays out the whole view for the current stage size. The order matters: borrowed parts go back
// and scales are reset first, then the groups are scaled, and positions come last because they
// depend on the scaled sizes.
void GpuSalonView::redraw() {
    if (isDestroyed()) {
        return;
    }
    // The bonus button has to be back in its row before the row's width and height are measured.
    btnToPlace();
    setScale(1);
    // Back to scale 1 before measuring; otherwise a second call would divide the stage width by an
    // already scaled width and get a different result.
    for (const auto& group : {cardsContainer, btnsContainer, btnsBotContainer}) {
        group->setScale(1);
    }
    // Taken off here and added again at the end, which puts the overlay above the groups and keeps
    // it out of the way while they are laid out.
    if (tutor_) {
        tutor_->removeFromParent();
    }
    const float stageWidth = UiContext::stageWidth();
    const float stageHeight = UiContext::stageHeight();
    const bool portrait = UiContext::isPortrait();
    const float minTop = portrait ? 200 : 110;
    if (portrait) {
        cardsContainer->setScale(stageWidth / cardsContainer->width());
        btnsContainer->setScale(stageWidth / btnsContainer->width());
        // The extra 100 leaves room at the sides: a row 600 wide on a stage of 700 keeps scale 1
        // and fills only 600.
        btnsBotContainer->setScale(stageWidth / (btnsBotContainer->width() + 100));
    }
    cardsContainer->setX((stageWidth - cardsContainer->width()) / 2);
    // The group's bottom edge is meant for mid-stage, but its top never goes above minTop. In
    // landscape, a height of 800 with a group 360 high gives 40, so 110 is used.
    cardsContainer->setY(std::max(stageHeight / 2 - cardsContainer->height(), minTop));
    btnsContainer->setX((stageWidth - btnsContainer->width()) / 2);
    btnsContainer->setY(cardsContainer->y() + cardsContainer->height() - 50);
    btnsBotContainer->setX((stageWidth - btnsBotContainer->width()) / 2 +
                           20 * btnsBotContainer->scaleX());
    const float r = btnsContainer->y() + btnsContainer->height() - 40;
    // Centres the row in the space left below r and moves it 30 down, but never above r. With
    // stage height 800, r 600 and a row 100 high, y is 600 + 50 + 30 = 680; with r 750 and a row
    // 150 high the sum is 730, so 750 is used.
    btnsBotContainer->setY(
        std::max(r, r + (stageHeight - r - btnsBotContainer->height()) / 2 + 30));
    if (tutor_) {
        addChild(tutor_);
        platform::gpu::Point size{stageWidth, stageHeight};
        // The overlay covers the parent's bounds when they have an area, and otherwise the stage
        // size.
        if (parent() != nullptr) {
            const platform::gpu::Rectangle box = parent()->localBounds();
            if (box.width > 0 && box.height > 0) {
                size = {box.width, box.height};
            }
        }
        tutor_->redraw({0, 0}, size);
    }
}

void GpuSalonView::addCarousel(std::shared_ptr<GpuCarouselView> carousel) {
    if (isDestroyed() || !carousel) {
        return;
    }
    carouselView_ = carousel;
    // Above the swipe area, which only catches touches between the cards.
    cardsContainer->addChildAt(carousel, 1);
    // The recogniser listens on the group, not on the carousel, so one is enough even if another
    // carousel is added later. Without a clock service there are no swipes and only the arrows
    // navigate.
    if (!swipe_ && UiContext::services().clock != nullptr) {
        swipe_ = std::make_unique<platform::gesture::SwipeRecognizer>(*cardsContainer,
                                                                      *UiContext::services().clock);
        swipe_->onSwipe([this](const platform::gesture::Swipe& swipe) { onSwipe(swipe); });
    }
}

void GpuSalonView::onSwipe(const platform::gesture::Swipe& swipe) {
    using platform::gesture::SwipeDirection;
    if (!onNavigate_ || swipe.distance <= SWIPE_THRESHOLD) {
        return;
    }
    // The callback may lead to destroy, which clears onNavigate_; the local copy keeps the
    // function alive until the call returns.
    Key navigate = onNavigate_;
    // Dragging right brings the previous card, with the same key as prevBtn; directions other than
    // left and right do nothing.
    if (swipe.direction == SwipeDirection::Right) {
        navigate("-1");
    } else if (swipe.direction == SwipeDirection::Left) {
        navigate("1");
    }
}

void GpuSalonView::setTutor(std::shared_ptr<TutorOverlay> tutor) {
    // Passing the overlay that is already set only lays it out again; a different one, or null,
    // destroys the old overlay first.
    if (tutor_ && tutor_ != tutor) {
        tutor_->destroy();
    }
    tutor_ = std::move(tutor);
    redraw();
}

ui::controls::GpuButton* GpuSalonView::getCurrentBtn() const {
    return carouselView_ ? carouselView_->getCurrentBtn() : nullptr;
}

void GpuSalonView::currentToPlace() {
    if (carouselView_) {
        carouselView_->currentToPlace();
    }
}

std::shared_ptr<Container> GpuSalonView::getBtns() {
    auto lifted = Container::create("liftedButtons");
    // The new container copies the row's position and scale, so the button, which stands at 0,0 in
    // the row, keeps its place on screen while it is lifted.
    lifted->setPosition(btnsContainer->x(), btnsContainer->y());
    lifted->setScaleX(btnsContainer->scaleX());
    lifted->setScaleY(btnsContainer->scaleY());
    lifted->addChild(bonusGameBtn);
    addChild(lifted);
    return lifted;
}

// Undoes getBtns and is harmless when nothing is lifted, which lets redraw call it each time.
void GpuSalonView::btnToPlace() {
    if (!bonusGameBtn || !btnsContainer) {
        return;
    }
    if (bonusGameBtn->parent() != btnsContainer.get()) {
        // Remembered before the move, because afterwards parent() is the row. The old container is
        // removed only if it is empty, so anything else put into it stays on screen.
        Container* lifted = bonusGameBtn->parent();
        btnsContainer->addChildAt(bonusGameBtn, 0);
        if (lifted != nullptr && lifted->numChildren() == 0) {
            lifted->removeFromParent();
        }
    }
    bonusGameBtn->setPosition(0, 0);
}

void GpuSalonView::destroy(bool flag) {
    if (isDestroyed()) {
        return;
    }
    if (tutor_) {
        tutor_->destroy();
        tutor_.reset();
    }
    // The recogniser refers to cardsContainer and its callback to this view, so it goes before
    // either is torn down.
    swipe_.reset();
    for (const auto& button : {prevBtn, nextBtn, bonusGameBtn, tournamentBtn, pvpBtn}) {
        if (button) {
            button->destroy();
        }
    }
    for (const auto& button : bottomButtons) {
        if (button) {
            button->destroy();
        }
    }
    for (const auto& group : {cardsContainer, btnsContainer, btnsBotContainer}) {
        clearClip(group.get());
    }
    // Dropping the callbacks releases whatever they captured and makes a late onSwipe return at
    // once.
    onNavigate_ = nullptr;
    onButtons_ = nullptr;
    carouselView_.reset();
    GpuAbstractView::destroy(flag);
}

}  // namespace screens::lobby
