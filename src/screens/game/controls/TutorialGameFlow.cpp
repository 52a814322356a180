/*
 * Runs the guided game as a chain in which each step shows its overlay page and registers what
 * leads to the next one: a world event through listenOnce, a tap handler given to the overlay, or
 * a timer held in pending_. createOverlay has to come before start, which does nothing without an
 * overlay. After the last step countMove follows the player's moves up to a first-run tip, while
 * onServerTick gives a timed tip that depends on endGameTimestamp_ and tutorialShown_. stop is
 * final, because stopped_ is never cleared and start checks it.
 */
#include "screens/game/controls/TutorialGameFlow.h"

#include <cmath>
#include <string>

#include "engine/table/AbstractDeck.h"
#include "frame/core/events/GamePayloads.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/models/GameModel.h"
#include "platform/classic/DisplayObjectContainer.h"
#include "platform/gpu/Container.h"
#include "platform/gpu/TouchEvent.h"
#include "platform/gpu/TouchPhase.h"
#include "platform/runtime/TimerQueue.h"
#include "screens/game/controls/GpuTableControlsView.h"
#include "screens/game/controls/TableControlsView.h"
#include "screens/game/host/GameTable.h"
#include "screens/game/tutorial/GpuTutorGame.h"
#include "services/stats/Funnel.h"
#include "ui/controls/GpuButton.h"
#include "ui/gpu/UiContext.h"

namespace screens::game::controls {

using frame::core::events::WorldEvent;
using ui::gpu::UiContext;

namespace {

constexpr int OPPONENT_COLUMN_1 = 2;
constexpr int OPPONENT_FOUNDATION_1 = 9;

}  // namespace

TutorialGameFlow::TutorialGameFlow(TableControlsView& controls) : controls_(controls) {}

TutorialGameFlow::~TutorialGameFlow() {
    stop();
}

std::int64_t TutorialGameFlow::now() const {
    return UiContext::nowMs();
}

void TutorialGameFlow::record(const char* step) const {
    services::stats::Funnel::record(step);
}

bool TutorialGameFlow::wanted() const {
    const auto& model = controls_.gameModel();
    const auto& player = model.player.get();
    return model.tutorialGameInProgress.get() || TableControlsView::showEndGameTutorial ||
           (player && player->level.get() == 1);
}

void TutorialGameFlow::createOverlay() {
    GpuTableControlsView* view = controls_.view();
    if (view == nullptr) {
        return;
    }
    overlay_ = ui::gpu::GpuAbstractView::make<tutorial::GpuTutorGame>(*view);
    if (TableControlsView::showEndGameTutorial) {
        overlay_->hide();
    }
    view->setTutor(overlay_);
    // The timed tip's clock starts together with the overlay; a timestamp of 0 means no clock is
    // running and keeps onServerTick silent.
    endGameTimestamp_ = now();
    tutorialShown_ = false;
}

void TutorialGameFlow::scheduleStart() {
    pending_ = controls_.services().timers.callLater(START_DELAY_MS, [this] { start(); });
}

void TutorialGameFlow::start() {
    // This runs from a timer, so the state is read again here: the flow may have been stopped, or
    // the tutorial game may have ended, since the start was scheduled.
    if (stopped_ || !overlay_ || !controls_.gameModel().tutorialGameInProgress.get()) {
        return;
    }
    overlay_->step1();
    listenOnce(WorldEvent::SEND_MOVE, &TutorialGameFlow::afterAce1);
    // Auto-play stays off through both ace steps; onOpponentTap turns it on again.
    controls_.gameModel().autoPlayEnabled = false;
}

// Waits for one event of the given type and then runs next. There is a single stepListener_, so a
// new wait replaces the one before. The subscription is released before next runs, because next
// may call listenOnce itself; releasing it afterwards would drop the new wait and the chain would
// stop there.
void TutorialGameFlow::listenOnce(const char* type, void (TutorialGameFlow::*next)()) {
    auto* core = controls_.core();
    if (core == nullptr) {
        return;
    }
    stepListener_ = core->listen(type, [this, next](platform::mvc::Event&) {
        stepListener_.reset();
        (this->*next)();
    });
}

void TutorialGameFlow::afterAce1() {
    record("tutorial_ace1");
    if (overlay_ && !stopped_) {
        overlay_->step2([this] { onPointsTap(); });
    }
}

// The tutor scores the ace of spades first, so the player's one earns less.
void TutorialGameFlow::onPointsTap() {
    record("tutorial_cont1");
    if (!overlay_ || stopped_) {
        return;
    }
    overlay_->step3();
    auto& model = controls_.gameModel();
    const auto& table = model.opponentTableModel.get();
    if (table) {
        auto column = table->getDeckByIndex(OPPONENT_COLUMN_1);
        auto foundation = table->getDeckByIndex(OPPONENT_FOUNDATION_1);
        auto card = column ? column->getLastCard() : nullptr;
        // The tutor's card comes off its column only where the foundation takes it.
        if (card && foundation && foundation->canAddLast(card)) {
            column->removeLastCard();
            foundation->addLast(card);
            if (auto* core = controls_.core()) {
                WorldEvent points(
                    WorldEvent::UPDATE_POINTS,
                    frame::core::events::UpdatePointsData{card, false, std::nullopt, std::nullopt});
                core->dispatchEvent(points);
            }
        }
    }
    // The wait begins only after the tutor's card has moved and its points are reported, so
    // nothing raised during that move can count as the player's second ace.
    listenOnce(WorldEvent::SEND_MOVE, &TutorialGameFlow::afterAce2);
}

void TutorialGameFlow::afterAce2() {
    record("tutorial_ace2");
    if (overlay_ && !stopped_) {
        overlay_->step4([this] { onOpponentTap(); });
    }
}

void TutorialGameFlow::onOpponentTap() {
    record("tutorial_continu2");
    if (!overlay_ || stopped_) {
        return;
    }
    overlay_->step5();
    controls_.gameModel().autoPlayEnabled = true;
    listenOnce(WorldEvent::USE_MAGIC_JOKER, &TutorialGameFlow::afterJoker);
}

void TutorialGameFlow::afterJoker() {
    record("tutorial_joker");
    if (overlay_) {
        overlay_->hide();
    }
    blockInput(true);
    // Input stays closed for JOKER_BLOCK_MS, 3.8 seconds. Only then does afterJokerBlock show the
    // next page, open the input and start to wait for the undo.
    pending_ = controls_.services().timers.callLater(JOKER_BLOCK_MS, [this] { afterJokerBlock(); });
}

void TutorialGameFlow::afterJokerBlock() {
    if (stopped_ || !overlay_) {
        return;
    }
    overlay_->step7();
    blockInput(false);
    listenOnce(WorldEvent::UNDO, &TutorialGameFlow::afterUndo);
}

void TutorialGameFlow::afterUndo() {
    if (overlay_ && !stopped_) {
        overlay_->step7a([this] { onUndo2Tap(); });
    }
}

void TutorialGameFlow::onUndo2Tap() {
    record("tutorial_undo");
    if (!overlay_ || stopped_) {
        return;
    }
    overlay_->hide();
    auto& model = controls_.gameModel();
    model.aiPaused = false;
    if (auto* core = controls_.core()) {
        movesListener_ =
            core->listen(WorldEvent::SEND_MOVE, [this](platform::mvc::Event&) { countMove(); });
    }
    // This flag is static, so it outlasts this flow: from now on wanted() is true for later
    // screens too, and createOverlay hides their overlay at first.
    TableControlsView::showEndGameTutorial = true;
    endGameTimestamp_ = now();
    tutorialShown_ = false;
}

// Counts moves from 1, and only after the tutorial steps, since onUndo2Tap adds the listener.
// Moves 1 to 5 are just recorded, as "move_1" to "move_5". At the sixth the test 6 < COUNTED_MOVES
// fails, so "move_6" is recorded, the listener is dropped and the first-run tip is considered.
void TutorialGameFlow::countMove() {
    record(("move_" + std::to_string(movesCounter_)).c_str());
    if (movesCounter_++ < COUNTED_MOVES) {
        return;
    }
    movesListener_.reset();
    const auto& model = controls_.gameModel();
    const auto& params = model.launchParams.get();
    GpuTableControlsView* view = controls_.view();
    if (!params || !params->firstRun || giveUpTutorialShown_ || view == nullptr || !overlay_) {
        return;
    }
    // The tip is tried once: with the listener already gone, a disabled End button at the sixth
    // move means that no first-run tip follows.
    if (view->endButton() == nullptr || !view->endButton()->enable()) {
        return;
    }
    if (model.bonusGameInProgress.get()) {
        overlay_->step8b(true);
    } else {
        overlay_->step8a(true);
    }
    giveUpTutorialShown_ = true;
}

void TutorialGameFlow::resetEndGame() {
    endGameTimestamp_ = now();
    tutorialShown_ = false;
}

// Gives the timed tip to a level 1 player outside the tutorial game, once per run of the clock.
// tutorialShown_ blocks a repeat until resetEndGame clears it and restarts the time.
void TutorialGameFlow::onServerTick() {
    const auto& model = controls_.gameModel();
    GpuTableControlsView* view = controls_.view();
    const auto& player = model.player.get();
    if (!overlay_ || view == nullptr || controls_.isBonus() || model.tutorialGameInProgress.get() ||
        view->endButton() == nullptr || !view->endButton()->enable() || !player ||
        player->level.get() != 1 || tutorialShown_ || endGameTimestamp_ == 0) {
        return;
    }
    const double delay = model.endGameTutorialDelay.get();
    // The delay is in seconds and the clock in milliseconds: a delay of 20 needs 20000 ms to pass.
    // NaN needs its own test, because a comparison with it is false and the tip would show at
    // once.
    if (std::isnan(delay) || static_cast<double>(now() - endGameTimestamp_) < delay * 1000) {
        return;
    }
    tutorialShown_ = true;
    if (model.bonusGameInProgress.get()) {
        overlay_->step8b(false);
    } else {
        overlay_->step8a(false);
    }
    auto* root = UiContext::services().root;
    // After resetEndGame a second tip can come while the first still waits for its tap, so a
    // listener is added only when none is registered (id 0).
    if (root != nullptr && rootClick_ == 0) {
        rootClick_ = root->addTouchListener([this, root](platform::gpu::TouchEvent& event) {
            if (event.getTouch(*root, platform::gpu::TouchPhase::Ended) == nullptr) {
                return;
            }
            root->removeTouchListener(rootClick_);
            rootClick_ = 0;
            hideOverlay();
        });
    }
}

void TutorialGameFlow::hideOverlay() {
    if (overlay_) {
        overlay_->hide();
    }
}

// giveUpTutorialShown_ stays set once the first-run tip has been given, even after the overlay is
// hidden. A timed tip turns the answer to false until resetEndGame clears tutorialShown_.
bool TutorialGameFlow::endsWithoutAlert() const {
    const auto& params = controls_.gameModel().launchParams.get();
    return giveUpTutorialShown_ && params && params->firstRun && !tutorialShown_;
}

// Closes or opens both input paths, the classic stage and the GPU view. The state is remembered so
// that stop can open them if the flow ends during the joker pause.
void TutorialGameFlow::blockInput(bool block) {
    inputBlocked_ = block;
    controls_.services().classicStage.setMouseChildren(!block);
    if (GpuTableControlsView* view = controls_.view()) {
        view->setTouchable(!block);
    }
}

void TutorialGameFlow::stop() {
    if (stopped_) {
        return;
    }
    // Set before the rest of the teardown, so a second call, such as the destructor's after an
    // explicit stop, returns at once.
    stopped_ = true;
    stepListener_.reset();
    movesListener_.reset();
    pending_.reset();
    // Input is opened only if this flow closed it; otherwise the call would override a lock set
    // elsewhere.
    if (inputBlocked_) {
        blockInput(false);
    }
    if (rootClick_ != 0) {
        if (auto* root = UiContext::services().root) {
            root->removeTouchListener(rootClick_);
        }
        rootClick_ = 0;
    }
    overlay_.reset();
}

}  // namespace screens::game::controls
