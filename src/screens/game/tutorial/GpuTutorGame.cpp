/*
 * Shows tutorial steps by borrowing live nodes from the table or lobby and reparenting them above
 * a dark layer. Each step first calls clearPrevStep, which asks the owners to take their nodes
 * back, then lifts its own nodes, places the panel and aims the finger. Steps whose nodes can move
 * keep their lifting code in stepRedraw_, so a layout can run it again. A tap on the dark layer
 * runs callBack_ once. Hosts and tables are optional, and what depends on an absent one is
 * skipped.
 */
#include "screens/game/tutorial/GpuTutorGame.h"

#include <utility>

#include "platform/gpu/Container.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/NineSliceImage.h"
#include "platform/gpu/TextField.h"
#include "screens/game/host/GameTable.h"
#include "screens/game/host/TutorHost.h"
#include "screens/game/tutorial/TutorFinger.h"
#include "screens/game/tutorial/TutorialSteps.h"
#include "screens/lobby/intro/LobbyTutorHost.h"
#include "ui/controls/GpuButton.h"
#include "ui/gpu/FontAssets.h"
#include "ui/gpu/UiContext.h"

namespace screens::game::tutorial {

using platform::gpu::Point;
using ui::gpu::FontAssets;
using ui::gpu::UiContext;

namespace {

// Indexes for GameTable::deck. The first four are used on the player's table and the last on the
// opponent's, so equal numbers would not mean the same deck.
constexpr std::size_t FOUNDATION_1 = 2;
constexpr std::size_t FOUNDATION_2 = 3;
constexpr std::size_t COLUMN_1 = 6;
constexpr std::size_t COLUMN_2 = 7;
constexpr std::size_t OPPONENT_FOUNDATION_1 = 0;

}  // namespace

// Each constructor sets one host and leaves the other null, which is why the steps test the host
// before using it.
GpuTutorGame::GpuTutorGame(host::TutorHost& host) : host_(&host) {}

GpuTutorGame::GpuTutorGame(lobby::intro::LobbyTutorHost& lobbyHost) : lobbyHost_(&lobbyHost) {}

GpuTutorGame::~GpuTutorGame() = default;

void GpuTutorGame::drawScreen() {
    // Stays hidden until a step calls setPositionByStep, which turns it visible.
    setVisible(false);
    // The button is owned by this overlay, so a strong reference in its handler would form a cycle
    // and neither would be freed.
    std::weak_ptr<platform::gpu::Node> weak = weak_from_this();
    bg_ = ui::gpu::GpuAbstractView::make<ui::controls::GpuButton>(
        "bg", UiContext::colorTexture(0xFF000000), [weak](const std::string&) {
            if (auto self = std::static_pointer_cast<GpuTutorGame>(weak.lock())) {
                self->onBgClick();
            }
        });
    bg_->setAlpha(0.7f);
    addChild(bg_);
    auto texture =
        UiContext::texture("UniverseBg0000").value_or(UiContext::colorTexture(0xF0163A5C));
    // The border is at most a third of either side, so the stretchable centre never vanishes. A 90
    // by 60 texture gets min(40, 30, 20) = 20, which leaves a centre of 50 by 20.
    const float border = std::min({40.0f, texture.width() / 3, texture.height() / 3});
    panel_ = platform::gpu::NineSliceImage::create(
        texture, {border, border, texture.width() - 2 * border, texture.height() - 2 * border});
    panel_->setSize(PANEL_WIDTH, PANEL_HEIGHT);
    panel_->setTouchable(false);
    addChild(panel_);
    txt_ = FontAssets::createTextField(470, 110, 35, 0xFFFFFF, FontAssets::simpleLabelFilters());
    addChild(txt_);
    if (auto mascot = UiContext::texture("MascotD40000")) {
        mascot_ = platform::gpu::Image::create(*mascot);
        mascot_->setTouchable(false);
        addChild(mascot_);
    }
    finger_ = ui::gpu::GpuAbstractView::make<TutorFinger>();
    addChild(finger_);
}

void GpuTutorGame::redraw(float x, float y, float width, float height) {
    (void)width;
    (void)height;
    if (bg_) {
        // Stage corners are converted to local coordinates so that the dark layer covers the stage
        // wherever the overlay sits. With the overlay unscaled at (100, 50) on an 800 by 600
        // stage, they become (-100, -50) and (700, 550), again 800 by 600. Off the stage the
        // passed offset gives the position instead.
        const Point topLeft = globalToLocal({0, 0});
        const Point bottomRight =
            globalToLocal({UiContext::stageWidth(), UiContext::stageHeight()});
        bg_->setPosition(stage() != nullptr ? topLeft.x : -x, stage() != nullptr ? topLeft.y : -y);
        bg_->setWidth(bottomRight.x - topLeft.x);
        bg_->setHeight(bottomRight.y - topLeft.y);
    }
    if (stepRedraw_) {
        // Runs a copy, so the function stays alive even if the call replaces or clears
        // stepRedraw_.
        auto redo = stepRedraw_;
        redo();
    }
}

void GpuTutorGame::redraw(Point offset, Point size) {
    redraw(offset.x, offset.y, size.x, size.y);
}

void GpuTutorGame::onBgClick() {
    // Emptied before the call, so one tap runs it once and a callback that starts the next step
    // can store a new one without losing it.
    auto call = std::exchange(callBack_, nullptr);
    if (call) {
        call();
    }
}

// A node's x and y are in its parent's coordinates, so they go through the parent to the stage and
// then into the overlay. An unscaled parent at (200, 100) with a node at (10, 20) gives (210, 120)
// on the stage; for an overlay at (50, 0) that is (160, 120). A node without a parent is taken as
// already in stage coordinates.
Point GpuTutorGame::getLocalCrd(const platform::gpu::Node& node) const {
    const Point local{node.x(), node.y()};
    const Point global = node.parent() != nullptr ? node.parent()->localToGlobal(local) : local;
    return globalToLocal(global);
}

void GpuTutorGame::toLocalCrd(const std::shared_ptr<platform::gpu::Node>& node) {
    if (!node) {
        return;
    }
    // Must be measured before the node is removed, since the conversion needs its old parent. A
    // node already in the overlay keeps its place and just moves to the top.
    const Point place = getLocalCrd(*node);
    node->removeFromParent();
    node->setPosition(place.x, place.y);
    addChild(node);
}

void GpuTutorGame::clearPrevStep() {
    // Cleared first, so a redraw set off by the calls below cannot lift the old step's nodes
    // again.
    stepRedraw_ = nullptr;
    if (opponentTable_) {
        if (auto* deck = opponentTable_->deck(OPPONENT_FOUNDATION_1)) {
            deck->toDefault();
        }
    }
    if (playerTable_) {
        // Covers the player decks that any step touches, not just those of the current one, so
        // steps need not come in a fixed order.
        for (std::size_t index : {FOUNDATION_1, FOUNDATION_2, COLUMN_1, COLUMN_2}) {
            if (auto* deck = playerTable_->deck(index)) {
                deck->toDefault();
            }
        }
    }
    if (host_ != nullptr) {
        host_->buttonToPlace();
    }
    if (lobbyHost_ != nullptr) {
        lobbyHost_->btnToPlace();
        lobbyHost_->currentToPlace();
    }
    for (const auto& art : specialArts_) {
        art->removeFromParent();
    }
    specialArts_.clear();
    // Brings the dark layer back after endGameStep may have switched it off.
    if (bg_) {
        bg_->setVisible(true);
        bg_->setTouchable(true);
    }
}

// The panel place is in overlay coordinates and the mascot place is relative to the panel. For
// step1 the panel is at (90, 520), the text at (100, 530) and the mascot at (90 - 70, 520 - 90) =
// (20, 430). A negative scaleX mirrors the mascot.
void GpuTutorGame::setPositionByStep(const std::string& id, Point panelPlace,
                                     const std::string& mascot, Point mascotPlace, float scaleX,
                                     float scaleY) {
    step_ = id;
    setVisible(true);
    if (txt_) {
        txt_->setText(UiContext::translate(TutorialSteps::textKey(id)));
        txt_->setKey(TutorialSteps::textKey(id));
        txt_->setPosition(panelPlace.x + 10, panelPlace.y + 10);
    }
    if (panel_) {
        panel_->setPosition(panelPlace.x, panelPlace.y);
    }
    if (mascot_) {
        // If the texture is missing the previous picture stays. Otherwise the image takes the new
        // texture's size before the step's scale is applied.
        if (auto texture = UiContext::texture(mascot + "0000")) {
            mascot_->setTexture(*texture);
            mascot_->readjustSize();
        }
        mascot_->setScaleX(scaleX);
        mascot_->setScaleY(scaleY);
        mascot_->setPosition(panelPlace.x + mascotPlace.x, panelPlace.y + mascotPlace.y);
    }
    // The panel, text and mascot stay above what the step lifted.
    for (const auto& node : {std::static_pointer_cast<platform::gpu::Node>(panel_),
                             std::static_pointer_cast<platform::gpu::Node>(txt_),
                             std::static_pointer_cast<platform::gpu::Node>(mascot_)}) {
        // Moving each one to the last index in turn leaves the panel lowest, then the text, then
        // the mascot on top.
        if (node && node->parent() == this) {
            setChildIndex(*node, numChildren() - 1);
        }
    }
}

void GpuTutorGame::liftDeck(host::GameTable* table, std::size_t index) {
    if (table == nullptr) {
        return;
    }
    if (auto* deck = table->deck(index)) {
        toLocalCrd(deck->gpuView());
    }
}

// Lifts a column's last card and its target foundation, then marks the way between them. The
// picture is stored as a bare pointer in a lambda that outlives this call, so it must be a string
// that lasts, such as a literal.
void GpuTutorGame::liftAceStep(std::size_t column, std::size_t foundation, const char* picture) {
    if (!playerTable_) {
        return;
    }
    host::TutorDeck* columnDeck = playerTable_->deck(column);
    host::TutorDeck* foundationDeck = playerTable_->deck(foundation);
    if (columnDeck == nullptr || foundationDeck == nullptr) {
        return;
    }
    // The lambda is stored in the deck and in this object, so it holds the overlay weakly; a late
    // call after destruction just returns.
    std::weak_ptr<platform::gpu::Node> weak = weak_from_this();
    auto lift = [weak, column, foundation, picture] {
        auto self = std::static_pointer_cast<GpuTutorGame>(weak.lock());
        if (!self || self->isDestroyed() || !self->playerTable_) {
            return;
        }
        // Decks are looked up again on every run, because the tables can be replaced or released
        // between runs.
        host::TutorDeck* columnView = self->playerTable_->deck(column);
        host::TutorDeck* foundationView = self->playerTable_->deck(foundation);
        if (columnView == nullptr || foundationView == nullptr) {
            return;
        }
        auto card = columnView->lastCard();
        self->toLocalCrd(card);
        auto target = foundationView->gpuView();
        self->toLocalCrd(target);
        // The lift can run many times within one step, so the earlier picture goes first or copies
        // would pile up.
        for (const auto& art : self->specialArts_) {
            art->removeFromParent();
        }
        self->specialArts_.clear();
        Point aim{0, 0};
        if (target) {
            // Offsets from the foundation's corner: a target at (300, 100) puts the picture at
            // (285, 185) and the finger's end at (345, 285).
            aim = {target->x() - 15, target->y() + 85};
        }
        if (auto texture = UiContext::texture(std::string(picture) + "0000")) {
            auto image = platform::gpu::Image::create(*texture);
            image->setPosition(aim.x, aim.y);
            image->setTouchable(false);
            self->addChild(image);
            self->specialArts_.push_back(image);
        }
        if (card && self->finger_) {
            self->finger_->fromTo({card->x() + 50, card->y() + 70}, Point{aim.x + 60, aim.y + 100},
                                  true);
        }
    };
    // The same function serves three triggers: the deck's update callback, a layout of the
    // overlay, and the immediate first run.
    columnDeck->setUpdateTutorCallback(lift);
    stepRedraw_ = lift;
    lift();
}

// The label goes into specialArts_, so clearPrevStep removes it; call this after clearPrevStep,
// not before. A score at (200, 300) puts it at (160, 250). Without a host or score field nothing
// is shown.
void GpuTutorGame::addReward(const char* text) {
    platform::gpu::TextField* score = host_ != nullptr ? host_->playerScoreText() : nullptr;
    if (score == nullptr) {
        return;
    }
    const Point place = getLocalCrd(*score);
    auto reward = FontAssets::createTextField(80, 80, 34, 0xF3E57C, FontAssets::rewardFilters());
    reward->setText(text);
    reward->setPosition(place.x - 40, place.y - 50);
    addChild(reward);
    specialArts_.push_back(reward);
}

void GpuTutorGame::step1() {
    clearPrevStep();
    // Comes after the old step is cleared and before the lift, which measures the nodes where the
    // host has put them.
    if (host_ != nullptr) {
        host_->redrawHost();
    }
    setPositionByStep(TutorialSteps::STEP_1, {90, 520}, "MascotD4", {-70, -90}, 0.7f, 0.7f);
    liftAceStep(COLUMN_2, FOUNDATION_2, "TutorAceD");
}

void GpuTutorGame::step2(std::function<void()> onTap) {
    clearPrevStep();
    // The deck and the reward go in before setPositionByStep, which then raises the panel above
    // them.
    liftDeck(playerTable_.get(), FOUNDATION_2);
    addReward("15");
    setPositionByStep(TutorialSteps::STEP_2, {100, 290}, "MascotS2", {600, 50}, -1, 0.9f);
    if (finger_) {
        finger_->fromTo({280, 380}, std::nullopt, false);
    }
    // Set after clearPrevStep and the layout; the tap on the dark layer moves the tutorial on.
    callBack_ = std::move(onTap);
}

void GpuTutorGame::step3() {
    clearPrevStep();
    setPositionByStep(TutorialSteps::STEP_3, {10, 500}, "MascotH2", {460, 15}, 0.8f, 0.8f);
    liftAceStep(COLUMN_1, FOUNDATION_1, "TutorAceS");
}

void GpuTutorGame::step4(std::function<void()> onTap) {
    clearPrevStep();
    liftDeck(playerTable_.get(), FOUNDATION_1);
    liftDeck(opponentTable_.get(), OPPONENT_FOUNDATION_1);
    addReward("25");
    setPositionByStep(TutorialSteps::STEP_4, {140, 290}, "MascotD4", {415, -90}, 0.7f, 0.7f);
    if (finger_) {
        finger_->fromTo({300, 380}, std::nullopt, false);
    }
    callBack_ = std::move(onTap);
}

// Without a button the panel still appears, but nothing is lifted and the finger is not moved. The
// button must already be owned by a shared_ptr for shared_from_this to work.
void GpuTutorGame::buttonStep(ui::controls::GpuButton* button, const std::string& id,
                              Point panelPlace, const std::string& mascot, Point mascotPlace,
                              float scaleX, float scaleY) {
    if (button != nullptr) {
        toLocalCrd(button->shared_from_this());
    }
    setPositionByStep(id, panelPlace, mascot, mascotPlace, scaleX, scaleY);
    if (button != nullptr && finger_) {
        // Bounds are taken after the lift, in overlay coordinates. A box at (100, 600) of 80 by 40
        // puts the finger at (140, 640), the middle of its lower edge.
        const platform::gpu::Rectangle box = button->getBounds(this);
        finger_->fromTo({box.x + box.width / 2, box.y + box.height}, std::nullopt, true);
    }
}

void GpuTutorGame::step5() {
    clearPrevStep();
    buttonStep(host_ != nullptr ? host_->jokerButton() : nullptr, TutorialSteps::STEP_5, {160, 270},
               "MascotC2", {-80, -118}, 0.8f, 0.87f);
}

void GpuTutorGame::step7() {
    clearPrevStep();
    buttonStep(host_ != nullptr ? host_->undoButton() : nullptr, TutorialSteps::STEP_7, {200, 290},
               "MascotS3", {-170, -20}, 1.15f, 1);
}

// Lifts nothing: this step has just the panel, the finger and the tap.
void GpuTutorGame::step7a(std::function<void()> onTap) {
    clearPrevStep();
    setPositionByStep(TutorialSteps::STEP_7a, {110, 290}, "MascotD4", {415, -90}, 0.7f, 0.7f);
    if (finger_) {
        finger_->fromTo({280, 390}, std::nullopt, false);
    }
    callBack_ = std::move(onTap);
}

void GpuTutorGame::endGameStep(const std::string& id, bool dim) {
    clearPrevStep();
    buttonStep(host_ != nullptr ? host_->endButton() : nullptr, id, {170, 290}, "MascotD3",
               {-140, 65}, 1.1f, 0.8f);
    // Has to follow clearPrevStep, which switches the layer on. With dim false the layer is hidden
    // and takes no taps; with dim true it takes them, but the empty callBack_ makes them do
    // nothing.
    if (bg_) {
        bg_->setVisible(dim);
        bg_->setTouchable(dim);
    }
    callBack_ = nullptr;
}

void GpuTutorGame::step8a(bool dim) {
    endGameStep(TutorialSteps::STEP_8a, dim);
}

void GpuTutorGame::step8b(bool dim) {
    endGameStep(TutorialSteps::STEP_8b, dim);
}

void GpuTutorGame::step9() {
    clearPrevStep();
    callBack_ = nullptr;
    std::weak_ptr<platform::gpu::Node> weak = weak_from_this();
    auto lift = [weak] {
        auto self = std::static_pointer_cast<GpuTutorGame>(weak.lock());
        if (!self || self->isDestroyed() || self->lobbyHost_ == nullptr) {
            return;
        }
        // The button goes back before the current one is asked for, so a repeated run starts from
        // the lobby's own layout.
        self->lobbyHost_->currentToPlace();
        ui::controls::GpuButton* button = self->lobbyHost_->getCurrentBtn();
        if (button == nullptr) {
            return;
        }
        self->toLocalCrd(button->shared_from_this());
        for (const auto& art : self->specialArts_) {
            art->removeFromParent();
        }
        self->specialArts_.clear();
        const platform::gpu::Rectangle box = button->getBounds(self.get());
        if (auto texture = UiContext::texture("TutorPlayButton0000")) {
            auto image = platform::gpu::Image::create(*texture);
            // Centres the picture on the button. It is not touchable, so that the button beneath
            // still gets the tap.
            image->setPosition(box.x + (box.width - image->width()) / 2,
                               box.y + (box.height - image->height()) / 2);
            image->setTouchable(false);
            self->addChild(image);
            self->specialArts_.push_back(image);
        }
        // Placed inside the lift because the panel follows the button, centred below it. A box at
        // x 400 and 190 wide gives 400 - (490 - 190) / 2 = 250, so both centres are at 495.
        self->setPositionByStep(TutorialSteps::STEP_9,
                                {box.x - (PANEL_WIDTH - box.width) / 2, box.y + 250}, "MascotH3",
                                {100, -130}, -1, 1);
        if (self->finger_) {
            self->finger_->fromTo({box.x + box.width - 40, box.y + box.height - 40}, std::nullopt,
                                  true);
        }
    };
    // A layout puts the card's button back into its card before lifting it again.
    stepRedraw_ = lift;
    lift();
}

void GpuTutorGame::step10(std::function<void()> onTap) {
    clearPrevStep();
    std::weak_ptr<platform::gpu::Node> weak = weak_from_this();
    auto lift = [weak] {
        auto self = std::static_pointer_cast<GpuTutorGame>(weak.lock());
        if (!self || self->isDestroyed() || self->lobbyHost_ == nullptr) {
            return;
        }
        // The previous holder goes; the lobby view makes one at the row's new place.
        self->lobbyHost_->btnToPlace();
        auto holder = self->lobbyHost_->getBtns();
        if (!holder) {
            return;
        }
        self->toLocalCrd(holder);
        const platform::gpu::Rectangle box = holder->getBounds(self.get());
        // Leaves a gap of 10 between panel and row: a holder at y 400 puts the panel at 400 - 10 -
        // 130 = 260, with its lower edge at 390.
        self->setPositionByStep(TutorialSteps::STEP_10,
                                {holder->x() + 40, holder->y() - 10 - PANEL_HEIGHT}, "MascotD1",
                                {595, -110}, -1, 0.8f);
        if (self->finger_) {
            self->finger_->fromTo({box.x + box.width - 40, box.y + box.height - 35}, std::nullopt,
                                  true);
        }
    };
    stepRedraw_ = lift;
    lift();
    callBack_ = std::move(onTap);
}

// Returns the borrowed nodes as well as hiding the overlay, and drops the pending tap callback so
// it cannot run later.
void GpuTutorGame::hide() {
    clearPrevStep();
    callBack_ = nullptr;
    step_.clear();
    setVisible(false);
}

void GpuTutorGame::destroy(bool flag) {
    // Runs while hosts and tables are still set, because clearPrevStep needs them to take the
    // lifted nodes back. Otherwise those nodes would still be children of the overlay when it is
    // destroyed. A repeated call skips this.
    if (!isDestroyed()) {
        hide();
    }
    if (bg_) {
        bg_->destroy();
        bg_.reset();
    }
    if (finger_) {
        finger_->destroy();
        finger_.reset();
    }
    panel_.reset();
    txt_.reset();
    mascot_.reset();
    callBack_ = nullptr;
    playerTable_.reset();
    opponentTable_.reset();
    // The hosts may be gone after this.
    host_ = nullptr;
    lobbyHost_ = nullptr;
    GpuAbstractView::destroy(flag);
}

}  // namespace screens::game::tutorial
