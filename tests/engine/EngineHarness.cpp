/*
 * Runs the engine's commands without a screen, a game room or real time. EngineHarness maps its
 * own model, dispatcher, delayed calls, statistics, screen and random source into the injector and
 * connects each event type to its command, so dispatching an event runs the real game logic
 * against state the tests can read. RecordingAnimator stands in for the animation and completes
 * card transitions at once or on request. The helpers at the end turn short card text into decks
 * and back.
 */
#include "EngineHarness.h"

#include <sstream>

#include "engine/commands/AIPlayCommand.h"
#include "frame/core/events/GameEvent.h"
#include "frame/core/events/GamePayloads.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/sound/ExternalSoundEvent.h"

namespace enginetest {

using engine::table::CardVO;
using engine::table::TableModel;

// Follows the model's player table, so when a new deal replaces the table the watches move over to
// it.
RecordingAnimator::RecordingAnimator(frame::models::GameModel& model) {
    tableWatch_ = model.playerTableModel.bind(
        [this](const engine::table::TableModelPtr& table) { watch(table); });
}

void RecordingAnimator::watch(const engine::table::TableModelPtr& table) {
    // The old watches go before the null check, so a model without a table leaves nothing watched.
    moveWatch_.reset();
    hintWatch_.reset();
    if (!table) {
        return;
    }
    moveWatch_ = table->automaticTransition.onChange(
        [this](const engine::table::TransitionRequestPtr& request) {
            if (!request)
                return;
            // A copy of its own keeps the request alive while complete() runs, even if the
            // property behind the reference changes meanwhile. It is added to requests first, so
            // any request made during completion is listed after it.
            auto keep = request;
            requests.push_back(keep);
            if (mode == Mode::Immediate) {
                keep->complete();
            } else {
                waiting_.push_back(keep);
            }
        });
    hintWatch_ =
        table->hintTransition.onChange([this](const engine::table::TransitionRequestPtr& request) {
            // Hints are only noted; they are neither completed nor queued.
            if (request)
                hints.push_back(request);
        });
}

bool RecordingAnimator::completeNext() {
    if (waiting_.empty()) {
        return false;
    }
    auto next = waiting_.front();
    // Removed from the queue before it completes, because completing a move can lead to another
    // request being queued. Returns false only when nothing was waiting.
    waiting_.pop_front();
    next->complete();
    return true;
}

void RecordingAnimator::completeAll() {
    // Also completes requests that are queued while earlier ones complete, and stops only when the
    // queue is empty.
    while (completeNext()) {
    }
}

EngineHarness::EngineHarness() : model(&dispatcher) {
    // The bot loop's state is static and outlives a harness. It is cleared here and again in the
    // destructor, so no test starts with a loop left by another.
    engine::commands::AIPlayCommand::reset();
    // The injector gets the addresses of the harness's own members, so commands change the same
    // objects the tests inspect.
    injector.map<frame::models::GameModel>(&model);
    injector.map<platform::mvc::EventDispatcher>(&dispatcher);
    injector.map<engine::support::DelayedCalls>(&calls);
    injector.map<engine::support::EngineStats>(&stats);
    injector.map<engine::support::GameScreenPort>(&screen);
    injector.map<frame::core::utils::RandomSource>(&random);
    // Commands run last, after every listener of their type, as on the core.
    for (const auto& entry : engine::commands::EngineCommands::table()) {
        // Copied because the listener outlives this loop and must not refer to its entry variable.
        auto create = entry.create;
        subscriptions_.push_back(dispatcher.listen(
            entry.type,
            [this, create](platform::mvc::Event& event) {
                // Each event gets a fresh command, which must be injected before it executes.
                auto command = create();
                command->inject(injector);
                command->execute(event);
            },
            INT_MIN));
    }
    // With no game room the relay answers the card order at once.
    subscriptions_.push_back(dispatcher.listen(
        frame::core::events::WorldEvent::SEND_CARDS_SEQUENCE,
        [](platform::mvc::Event& event) {
            if (event.callback)
                event.callback();
        },
        INT_MIN));
}

EngineHarness::~EngineHarness() {
    engine::commands::AIPlayCommand::reset();
}

void EngineHarness::record(const std::vector<std::string>& types) {
    // Priority 1000 puts the recorder ahead of the commands, so an event is listed before those
    // its command dispatches in turn. The event is cloned so that it can be read after its
    // dispatch. Call this before the events of interest; recording a type twice lists its events
    // twice.
    for (const auto& type : types) {
        subscriptions_.push_back(dispatcher.listen(
            type, [this](platform::mvc::Event& event) { events_.push_back(event.clone()); }, 1000));
    }
}

// The events remain owned by events_, so the pointers must not be kept beyond the harness.
std::vector<const platform::mvc::Event*> EngineHarness::recorded(const std::string& type) const {
    std::vector<const platform::mvc::Event*> found;
    for (const auto& event : events_) {
        if (event->type() == type)
            found.push_back(event.get());
    }
    return found;
}

std::vector<std::string> EngineHarness::recordedTypes() const {
    std::vector<std::string> types;
    for (const auto& event : events_)
        types.push_back(event->type());
    return types;
}

// Finds sounds only if PLAY_SOUND was passed to record(), and skips events whose data is not a
// string.
std::vector<std::string> EngineHarness::sounds() const {
    std::vector<std::string> played;
    for (const auto& event : events_) {
        if (event->type() == frame::sound::ExternalSoundEvent::PLAY_SOUND) {
            if (const auto* id = event->dataAs<std::string>())
                played.push_back(*id);
        }
    }
    return played;
}

void EngineHarness::dealNoSend(std::uint32_t seed) {
    dispatch(frame::core::events::GameEvent(frame::core::events::GameEvent::RESET,
                                            frame::core::events::ResetGameData{seed, true, false}));
    // A reset with noSend leaves the opponent's table and the first undo snapshot to its caller.
    // The clone gives the opponent the same cards as separate objects.
    model.opponentTableModel = model.playerTableModel.get()->clone();
    dispatch(frame::core::events::GameEvent(frame::core::events::GameEvent::PRESERVE_UNDO));
}

void EngineHarness::deal(std::uint32_t seed) {
    // Takes the sending path. The start completes within this dispatch because the constructor's
    // listener answers the card order at once.
    dispatch(
        frame::core::events::GameEvent(frame::core::events::GameEvent::RESET,
                                       frame::core::events::ResetGameData{seed, false, false}));
}

namespace {

int valueOf(const std::string& text) {
    if (text == "A")
        return CardVO::ACE;
    if (text == "K")
        return CardVO::KING;
    if (text == "Q")
        return CardVO::QUEEN;
    if (text == "J")
        return CardVO::JACK;
    // Reads the number cards, such as "10". std::stoi throws if the text does not start with a
    // number.
    return std::stoi(text);
}

int suitOf(char sign) {
    switch (sign) {
        case 'H':
            return CardVO::HEARTS;
        case 'D':
            return CardVO::DIAMONDS;
        case 'C':
            return CardVO::CLUBS;
        default:
            return CardVO::SPADES;
    }
}

}  // namespace

// Reads cards from bottom to top. For "10S*" the star is removed and means face up, then S gives
// the suit, and "10" remains as the value. A lone "-" adds no card, so it stands for an empty
// deck, as in describe().
engine::table::CardList cards(const std::string& text) {
    engine::table::CardList list;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        if (token == "-")
            continue;
        bool up = token.back() == '*';
        if (up)
            token.pop_back();
        char sign = token.back();
        token.pop_back();
        list.push_back(CardVO::create(valueOf(token), suitOf(sign), up));
    }
    return list;
}

// Columns count from 1 here and from 0 in the model. The whole deck is replaced, so a deck pointer
// taken earlier still refers to the old one.
void setColumn(TableModel& table, int column, const std::string& text) {
    table.column(static_cast<std::size_t>(column - 1))
        .set(engine::table::TableDeck::create(cards(text)));
}

void setFoundation(TableModel& table, int foundation, const std::string& text) {
    auto i = static_cast<std::size_t>(foundation - 1);
    // The deck's suit comes from the foundation's number and not from the cards in the text.
    table.foundation(i).set(
        engine::table::FoundationDeck::create(TableModel::FOUNDATION_SUITS[i], cards(text)));
}

void setStock(TableModel& table, const std::string& text) {
    table.hiddenCardsDeck.set(engine::table::HiddenCardsDeck::create(cards(text)));
}

void setWaste(TableModel& table, const std::string& text) {
    table.waste.set(engine::table::WasteDeck::create(cards(text)));
}

engine::table::TableModelPtr emptyTable() {
    return TableModel::create();
}

void fillFoundation(TableModel& table, int foundation, int topValue) {
    auto i = static_cast<std::size_t>(foundation - 1);
    const int suit = TableModel::FOUNDATION_SUITS[i];
    engine::table::CardList list{CardVO::create(CardVO::ACE, suit, true)};
    // The ace lies at the bottom although it has the highest value, 14. A top value of 13 gives
    // the ace and then 2 to 13, a full suit. The second condition makes ACE mean the ace alone;
    // without it the loop would run up to 14 and add a second ace.
    for (int value = 2; value <= topValue && topValue != CardVO::ACE; ++value) {
        list.push_back(CardVO::create(value, suit, true));
    }
    table.foundation(i).set(engine::table::FoundationDeck::create(suit, list));
}

// The reverse of cards(): the text it gives, including "-" for an empty deck, can be read back
// into the same cards.
std::string describe(const engine::table::AbstractDeck& deck) {
    std::string text;
    for (const auto& card : deck.cards) {
        if (!text.empty())
            text += ' ';
        text += CardVO::valueName(card->value.get());
        text += "HDCS"[card->suit.get()];
        if (card->visible.get())
            text += '*';
    }
    return text.empty() ? "-" : text;
}

}  // namespace enginetest
