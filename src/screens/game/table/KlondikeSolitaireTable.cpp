/*
 * Connects the table model to the deck views, turns taps on the stock into moves and shows points
 * and hints. Subscriptions made in initialize() drive it: new decks in the model go to their
 * views, and transition requests placed in the model go to the animator. A draw changes the decks
 * only in its request's completion callback, while turning the waste over changes them at once;
 * both then announce the move and ask for the victory and lose checks. initialize() and teardown()
 * each do their work once, guarded by flags.
 */
#include "screens/game/table/KlondikeSolitaireTable.h"

#include <algorithm>
#include <stdexcept>

#include "frame/core/events/GameEvent.h"
#include "frame/core/events/GamePayloads.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/models/GameModel.h"
#include "frame/sound/ExternalSoundEvent.h"
#include "frame/sound/Sounds.h"
#include "frame/vos/SaloonVO.h"
#include "platform/gpu/Stage.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/tween/TweenEngine.h"
#include "screens/game/decks/DeckEvent.h"
#include "screens/game/decks/HiddenCardsDeckView.h"
#include "screens/game/decks/TableDeckView.h"
#include "screens/game/decks/WasteDeckView.h"
#include "screens/game/dragdrop/DragDropManager.h"
#include "screens/game/transitions/AutomaticTransition.h"

namespace screens::game::table {

using decks::DeckView;
using engine::table::CardList;
using engine::table::TableModel;
using frame::core::events::GameEvent;
using frame::core::events::WorldEvent;

namespace {
// Where the decks lie in the table's GPU view.
constexpr float TOP_ROW_Y = KlondikeSolitaireTable::HGAP - 2;
constexpr float STOCK_X = 646;
constexpr float WASTE_X = 539;
// Puts the foundations at x 9, 114.5, 220 and 325.5.
constexpr float FOUNDATION_STEP =
    KlondikeSolitaireTable::WIDTH + KlondikeSolitaireTable::HGAP - 0.5f;  // 105.5
constexpr float COLUMN_Y = 20 + KlondikeSolitaireTable::HGAP + KlondikeSolitaireTable::HEIGHT +
                           KlondikeSolitaireTable::VGAP;  // 170
// In seconds: the flip sounds of a draw start at 0.05, 0.25, 0.45 and so on, one for each card.
constexpr double FLIP_SOUND_FIRST = 0.05;
constexpr double FLIP_SOUND_STEP = 0.2;
constexpr std::size_t DECK_END_CARDS = 2;
}  // namespace

// ai_ chooses the model the table shows and switches off drag and drop, while opponent_ only tells
// the animator which side it plays for.
KlondikeSolitaireTable::KlondikeSolitaireTable(decks::TableServices services,
                                               platform::gpu::Container& host, bool ai,
                                               bool opponent)
    : context_(std::make_shared<decks::DeckContext>(services)),
      host_(&host),
      ai_(ai),
      opponent_(opponent) {
    setName(std::string(className()));
    view_ = ui::gpu::GpuAbstractView::make<GpuSolitaireTable>(*services.tweens);
    view_->setY(TABLE_Y);
    host.addChild(view_);
}

KlondikeSolitaireTable::~KlondikeSolitaireTable() {
    // Needed for a table that is destroyed without having left the stage; after a normal removal
    // the call returns at once.
    teardown();
}

void KlondikeSolitaireTable::onAddedToStage() {
    if (!initialized_) {
        // A virtual call, so a derived table builds its own set of decks here.
        initialize();
    }
}

void KlondikeSolitaireTable::onRemovedFromStage() {
    teardown();
    ui::panels::ViewBase::onRemovedFromStage();
}

void KlondikeSolitaireTable::addDeck(const std::shared_ptr<DeckView>& deckView, float x, float y) {
    view_->addChild(deckView->view());
    deckView->initialize();
    deckView->setPosition(x, y);
}

// The number in a property name counts from 1 and is read from its last character alone: "table3"
// ends in '3', and '3' - '1' gives column index 2. The subscription holds the view weakly, so it
// does not prolong the view's life, and an unknown name throws.
void KlondikeSolitaireTable::bindDeck(const std::shared_ptr<DeckView>& deckView,
                                      std::string_view property) {
    std::weak_ptr<DeckView> weak = deckView;
    auto set = [weak](const engine::table::DeckPtr& deck) {
        if (auto view = weak.lock()) {
            view->setDeck(deck);
        }
    };
    TableModel& model = *tableModel_;
    if (property == "hiddenCardsDeck") {
        subscriptions_.add(model.hiddenCardsDeck.bind(set));
    } else if (property == "waste") {
        subscriptions_.add(model.waste.bind(set));
    } else if (property.starts_with("table")) {
        auto i = static_cast<std::size_t>(property.back() - '1');
        subscriptions_.add(model.column(i).bind(set));
    } else if (property.starts_with("foundation")) {
        auto i = static_cast<std::size_t>(property.back() - '1');
        subscriptions_.add(model.foundation(i).bind(set));
    } else {
        throw std::invalid_argument("no deck property " + std::string(property));
    }
}

// Has to be called before bindDeck(), so that a change raised while the deck is being bound is
// noticed too.
void KlondikeSolitaireTable::listenToFoundation(const std::shared_ptr<DeckView>& foundation) {
    std::weak_ptr<DeckView> weak = foundation;
    subscriptions_.add(foundation->listen(DeckView::CHANGE, [this, weak](platform::mvc::Event&) {
        if (auto view = weak.lock()) {
            onFndChange(*view);
        }
    }));
}

void KlondikeSolitaireTable::initialize() {
    if (initialized_) {
        return;
    }
    initialized_ = true;
    auto& model = gameModel();
    tableModel_ = ai_ ? model.opponentTableModel.get() : model.playerTableModel.get();
    if (!tableModel_) {
        throw std::logic_error("KlondikeSolitaireTable: the game model has no player table");
    }
    // A table with ai_ set takes no drops and can do without the manager; for others its absence
    // is an error.
    DragDropManager* manager = model.dragManager.get().get();
    if (manager == nullptr && !ai_) {
        throw std::logic_error("KlondikeSolitaireTable: the game model has no dragManager");
    }
    setBinding<std::int32_t>(model.playerScore,
                             [this](const std::int32_t& score) { setScore(score); });
    // Used when no saloon is current.
    std::string saloon = "s1";
    if (const auto& current = model.currentSaloon.get()) {
        saloon = current->id.get();
    }

    stockView_ = DeckView::make<decks::HiddenCardsDeckView>(context_, saloon, -2.0f);
    view_->addChild(stockView_->view());
    view_->setClickCallBack([this] { onStockTap(); });
    stockView_->initialize();
    stockView_->setPosition(STOCK_X, TOP_ROW_Y);
    bindDeck(stockView_, "hiddenCardsDeck");
    decks_.push_back(stockView_);

    wasteView_ = DeckView::make<decks::WasteDeckView>(context_, saloon);
    addDeck(wasteView_, WASTE_X, TOP_ROW_Y);
    bindDeck(wasteView_, "waste");
    // The model gets a plain pointer that does not own the view, so teardown() must clear it
    // before the view is released.
    tableModel_->wasteView = wasteView_.get();
    decks_.push_back(wasteView_);

    // The order in decks_ matters: stock 0, waste 1, foundations 2 to 5, columns 6 to 12. The drop
    // targets below are picked by these positions.
    for (int i = 1; i <= 4; ++i) {
        auto foundation = DeckView::make<DeckView>(context_, saloon);
        listenToFoundation(foundation);
        addDeck(foundation, 9 + FOUNDATION_STEP * static_cast<float>(i - 1), TOP_ROW_Y);
        bindDeck(foundation, "foundation" + std::to_string(i));
        decks_.push_back(foundation);
    }
    for (int i = 1; i <= 7; ++i) {
        auto column = DeckView::make<decks::TableDeckView>(context_, saloon, 0.0f, VGAP);
        std::weak_ptr<DeckView> weak = column;
        subscriptions_.add(
            column->listen(decks::DeckEvent::SHOW_HINT, [this, weak](platform::mvc::Event&) {
                if (auto view = weak.lock()) {
                    showColumnHint(*view);
                }
            }));
        // Columns lie 106 apart, half a unit more than the foundations above them.
        addDeck(column, HGAP * static_cast<float>(i) + WIDTH * static_cast<float>(i - 1), COLUMN_Y);
        bindDeck(column, "table" + std::to_string(i));
        decks_.push_back(column);
    }

    transition_ = std::make_shared<transitions::AutomaticTransition>(
        context_, decks_,
        opponent_ ? transitions::AutomaticTransition::Side::Opponent
                  : transitions::AutomaticTransition::Side::Player);
    view_->setTransition(transition_);
    // Only new requests: a slot keeps its last request after it has played.
    std::weak_ptr<transitions::AutomaticTransition> weakAnimator = transition_;
    // Captures the animator weakly, so requests that arrive after it is gone are ignored.
    auto play = [weakAnimator](const engine::table::TransitionRequestPtr& request) {
        auto animator = weakAnimator.lock();
        if (animator && request && !request->completed) {
            animator->setTransition(request);
        }
    };
    subscriptions_.add(tableModel_->automaticTransition.onChange(play));
    subscriptions_.add(tableModel_->hintTransition.onChange(play));

    auto& dispatcher = *context_->services.dispatcher;
    // Shows the cards of every deck anew once a hint has finished.
    subscriptions_.add(dispatcher.listen(GameEvent::HINT_COMPLETE, [this](platform::mvc::Event&) {
        for (const auto& deck : decks_) {
            deck->displayCards();
        }
    }));

    if (manager != nullptr && !ai_) {
        // Starts at 2 to leave out the stock and the waste, which take no dropped cards.
        for (std::size_t i = 2; i < decks_.size(); ++i) {
            manager->addDropTarget(decks_[i]);
        }
        // Added after the decks so that dragged cards are drawn over them, and made untouchable so
        // that it does not catch touches meant for what lies below.
        dragLayer_ = ui::gpu::GpuAbstractView::make<ui::gpu::GpuAbstractView>();
        dragLayer_->setName("dragLayer");
        dragLayer_->setTouchable(false);
        view_->addChild(dragLayer_);
        manager->setGpuContainer(dragLayer_);
    }

    // Sent only when the decks are bound and the animator is listening, so a move requested in
    // answer can already be played.
    dispatcher.dispatchEvent(GameEvent(GameEvent::AI_PLAY));
    subscriptions_.add(dispatcher.listen(GameEvent::PRESERVE_UNDO, [this](platform::mvc::Event&) {
        if (view_) {
            view_->showHint(nullptr, {});
        }
    }));
}

// The order matters. Pending work is stopped first, then the drag layer and the subscriptions go,
// so that no model change or event reaches a deck view while it is being destroyed. The pointers
// are reset last, because the steps before still need them.
void KlondikeSolitaireTable::teardown() {
    if (tornDown_) {
        return;
    }
    tornDown_ = true;
    // The delayed flip sounds started by draw() belong to this owner.
    context_->owner.destroy();
    if (transition_) {
        transition_->cancel();
    }
    if (dragLayer_) {
        // The manager may have been given another table's layer by now, so the container is taken
        // away only if it is still this one.
        if (auto* manager = gameModel().dragManager.get().get();
            manager != nullptr && manager->gpuContainer() == dragLayer_) {
            manager->removeContainer();
        }
        dragLayer_->removeFromParent();
        dragLayer_.reset();
    }
    subscriptions_.clear();
    // Another table may have registered its own waste view in the same model, and that one must
    // stay.
    if (tableModel_ && tableModel_->wasteView == wasteView_.get()) {
        tableModel_->wasteView = nullptr;
    }
    for (const auto& deck : decks_) {
        deck->destroy();
    }
    if (view_) {
        view_->destroy();
    }
    decks_.clear();
    points_.clear();
    stockView_.reset();
    wasteView_.reset();
    transition_.reset();
    tableModel_.reset();
    context_->snapshots.clear();
}

// The score serves only as a signal; the amount shown comes from the points delta. A score of 0,
// as after a reset, shows nothing.
void KlondikeSolitaireTable::setScore(int score) {
    if (score != 0) {
        showPoints();
    }
}

// Remembers where the next pop-up belongs. The deck change and the score arrive as separate
// notices, so the centre of the card waits in a queue: bounds at x 10 with width 80 give x 50. The
// bounds are taken in the table view's coordinates, which showScore() expects.
void KlondikeSolitaireTable::onFndChange(DeckView& foundation) {
    auto bounds = foundation.getCardBounds(view_.get());
    if (!bounds) {
        return;
    }
    points_.push_back({bounds->x + bounds->width / 2, bounds->y + bounds->height / 2});
}

void KlondikeSolitaireTable::showPoints() {
    showPointsWith(gameModel().pointsDelta.get(), {0, 50});
}

// Uses up one waiting point for each pop-up, the oldest first. With a delta of 0 the point stays
// queued, and points scored without a foundation change find an empty queue and show nothing. A
// fraction in the delta is cut off.
void KlondikeSolitaireTable::showPointsWith(double delta, platform::gpu::Point offset) {
    if (delta == 0 || points_.empty() || !view_ || tornDown_) {
        return;
    }
    platform::gpu::Point point = points_.front();
    points_.pop_front();
    view_->showScore({point.x + offset.x, point.y + offset.y}, static_cast<int>(delta));
}

void KlondikeSolitaireTable::onStockTap() {
    if (tornDown_ || !tableModel_) {
        return;
    }
    // As the decks do: no move and no points once the player has ended the game.
    if (!gameModel().gameControlsEnabled.get()) {
        return;
    }
    const auto& stock = tableModel_->hiddenCardsDeck.get();
    const auto& waste = tableModel_->waste.get();
    // The waste is turned over only when the stock is empty; with both empty the tap does nothing.
    if (stock && !stock->empty()) {
        draw();
    } else if (waste && !waste->empty()) {
        turnOver();
    }
}

// Only asks for the animation; the cards change decks when the request completes. The callback
// captures the decks and cards of this tap, not the table, so it works on the same two decks even
// if the model has been given others meanwhile.
void KlondikeSolitaireTable::draw() {
    engine::table::DeckPtr stock = tableModel_->hiddenCardsDeck.get();
    engine::table::DeckPtr waste = tableModel_->waste.get();
    CardList cards = stock->getLastsCard(decks::WasteDeckView::CARDS_CNT);
    auto* dispatcher = context_->services.dispatcher;
    platform::tween::CallVars vars;
    vars.owner = &context_->owner;
    // Runs over the cards actually obtained, so the number of sounds fits the draw.
    for (std::size_t k = 0; k < cards.size(); ++k) {
        context_->services.tweens->delayedCall(
            FLIP_SOUND_FIRST + FLIP_SOUND_STEP * static_cast<double>(k),
            [dispatcher] {
                frame::sound::ExternalSoundEvent sound(
                    frame::sound::ExternalSoundEvent::PLAY_SOUND,
                    std::string(frame::sound::Sounds::CARD_FLIP));
                dispatcher->dispatchEvent(sound);
            },
            vars);
    }
    auto request = engine::table::TransitionRequest::create(
        stock, waste, cards, transitions::AutomaticTransition::HIDDEN_2_FLIP,
        [dispatcher, stock, waste, cards] {
            WorldEvent turned(WorldEvent::TURN_CARDS,
                              frame::core::events::TurnCardsData{cards, true, false});
            dispatcher->dispatchEvent(turned);
            // Taken off the stock before they join the waste, so no card is in both decks at once.
            // The move event comes after both steps and finds the decks in their new state.
            stock->removeLastCards(cards.size());
            waste->addLasts(cards);
            // Tested after the removal: a draw that leaves 2, 1 or 0 cards plays the sound, one
            // that leaves 3 does not.
            if (stock->numCards() <= DECK_END_CARDS) {
                frame::sound::ExternalSoundEvent sound(frame::sound::ExternalSoundEvent::PLAY_SOUND,
                                                       std::string(frame::sound::Sounds::DECK_END));
                dispatcher->dispatchEvent(sound);
            }
            WorldEvent move(WorldEvent::SEND_MOVE,
                            frame::core::events::SendMoveData{stock, waste, cards, false});
            dispatcher->dispatchEvent(move);
            // Also clears the column hint through the listener set in initialize(). The two checks
            // come last because they must judge the table after the move.
            dispatcher->dispatchEvent(GameEvent(GameEvent::PRESERVE_UNDO));
            dispatcher->dispatchEvent(GameEvent(GameEvent::CHECK_FOR_VICTORY));
            dispatcher->dispatchEvent(GameEvent(GameEvent::CHECK_FOR_LOSE));
        });
    // Storing the request is what starts it: the subscription on this slot passes it to the
    // animator.
    tableModel_->automaticTransition = request;
}

void KlondikeSolitaireTable::turnOver() {
    auto* dispatcher = context_->services.dispatcher;
    // Taken before the slot is given its new, empty waste, after which the old cards could no
    // longer be reached through the model.
    CardList cards = tableModel_->waste.get()->sliceCards();
    auto newWaste = engine::table::WasteDeck::create();
    tableModel_->waste = newWaste;
    for (const auto& card : cards) {
        card->visible = false;
    }
    WorldEvent turned(WorldEvent::TURN_CARDS,
                      frame::core::events::TurnCardsData{cards, false, false});
    dispatcher->dispatchEvent(turned);
    // Draws take cards from the end of the stock, so the order has to be turned round: a waste of
    // A, B, C with C on top becomes C, B, A, and A is drawn first again. The turn event above
    // carries the waste order, the move event below the reversed one.
    std::reverse(cards.begin(), cards.end());
    auto newStock = engine::table::HiddenCardsDeck::create(cards);
    // Listeners to the turn event may have torn the table down, which resets the model pointer.
    if (tableModel_) {
        tableModel_->hiddenCardsDeck = newStock;
    }
    WorldEvent move(WorldEvent::SEND_MOVE,
                    frame::core::events::SendMoveData{newWaste, newStock, cards, false});
    dispatcher->dispatchEvent(move);
    dispatcher->dispatchEvent(GameEvent(GameEvent::PRESERVE_UNDO));
    dispatcher->dispatchEvent(GameEvent(GameEvent::CHECK_FOR_VICTORY));
    dispatcher->dispatchEvent(GameEvent(GameEvent::CHECK_FOR_LOSE));
}

void KlondikeSolitaireTable::showColumnHint(DeckView& column) {
    if (!column.deck() || !view_) {
        return;
    }
    // A column without a top card gives an empty list, the same as a card that nothing fits.
    engine::table::CardPtr top = column.deck()->getLastCard();
    CardList fit = top ? top->cardsThatFit() : CardList{};
    // Cleared before the check, so the hint of another column does not stay when this one has
    // nothing to show.
    view_->showHint(nullptr, {});
    if (fit.empty()) {
        return;
    }
    view_->showHint(column.view().get(), fit);
}

}  // namespace screens::game::table
