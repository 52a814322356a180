/*
 * Replays the opponent's relayed records on the local copy of that player's table. The constructor
 * indexes the cards of the given table by value and suit, and lookUp turns the card codes of a
 * record into those same shared objects, so a move or a turn acts on the cards themselves. Each
 * record method runs its checks first, returns false through drop when one fails, and only then
 * writes to the model. Foundation placements leave as UPDATE_POINTS events, whereas undo writes
 * the opponent's score directly. The score that undo without text restores must have been kept by
 * an earlier preserveUndo.
 */
#include "engine/mirror/AIActionsPlayer.h"

#include <charconv>
#include <cmath>

#include "frame/core/events/GamePayloads.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/vos/Int32.h"
#include "platform/debug/Log.h"

namespace engine::mirror {
namespace {

constexpr const char* MODULE = "mirror";

void drop(const std::string& why) {
    platform::debug::Log::warn(MODULE, "record dropped: " + why);
}

// The underscore keeps the two numbers apart: value 14 and suit 3 give "14_3". The constructor and
// lookUp must build keys the same way.
std::string keyOf(int value, int suit) {
    return std::to_string(value) + "_" + std::to_string(suit);
}

// Splits at the separator; "a,b," gives "a", "b", "".
std::vector<std::string_view> split(std::string_view text, char separator) {
    // The parts are views into the caller's text, which has to outlive them.
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// Accepts a whole decimal number with optional spaces around it: " 14 " gives 14, while "14x", an
// empty text or a number too large for int gives nullopt.
std::optional<int> parseInt(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    int value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use and still reports success, so the end
    // pointer has to be compared as well.
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

bool validCard(int value, int suit) {
    return value >= table::CardVO::TWO && value <= table::CardVO::ACE &&
           suit >= table::CardVO::HEARTS && suit <= table::CardVO::SPADES;
}

// A deck index of the wire: an integral number from 0 to 12.
std::optional<int> deckIndex(const nlohmann::json& record, const char* field) {
    auto it = record.find(field);
    if (it == record.end() || !it->is_number()) {
        return std::nullopt;
    }
    const double value = it->get<double>();
    // The range is checked while the value is still a double, because converting one that doesn't
    // fit an int is undefined. 3.0 passes as 3; 3.5 and -1 don't.
    if (!std::isfinite(value) || value != std::trunc(value) || value < 0 ||
        value >= table::TableModel::DECK_COUNT) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

// A missing flag is false; a flag of another type makes the record bad.
std::optional<bool> flag(const nlohmann::json& record, const char* field) {
    auto it = record.find(field);
    if (it == record.end() || it->is_null())
        return false;
    if (!it->is_boolean())
        return std::nullopt;
    return it->get<bool>();
}

// A missing number is absent; a non-finite one or another type is bad.
std::optional<std::optional<double>> number(const nlohmann::json& record, const char* field) {
    // The outer optional tells whether the field is acceptable, the inner one whether it holds a
    // number. Callers test the outer one to drop a record.
    auto it = record.find(field);
    if (it == record.end() || it->is_null())
        return std::optional<double>();
    if (!it->is_number() || !std::isfinite(it->get<double>()))
        return std::nullopt;
    return std::optional<double>(it->get<double>());
}

}  // namespace

AIActionsPlayer::AIActionsPlayer(frame::models::GameModel& gameModel, table::TableModelPtr table,
                                 platform::mvc::EventDispatcher& dispatcher)
    : table_(std::move(table)), gameModel_(gameModel), dispatcher_(dispatcher) {
    if (!table_) {
        return;
    }
    // This is the one place where the map is filled. With a null table it stays empty, and every
    // non-empty card list is then dropped as unknown.
    for (const auto& deck : table_->decks()) {
        if (!deck)
            continue;
        for (const auto& card : deck->cards) {
            cardMap_[keyOf(card->value.get(), card->suit.get())] = card;
        }
    }
}

// All or nothing: one bad pair rejects the whole list. An empty text is valid and gives an empty
// list, so callers must tell that apart from nullopt.
std::optional<table::CardList> AIActionsPlayer::lookUp(std::string_view text) const {
    if (text.size() > MAX_CARDS_TEXT) {
        drop("card list too long");
        return std::nullopt;
    }
    table::CardList cards;
    if (text.empty()) {
        return cards;
    }
    const auto parts = split(text, ',');
    // Codes come in pairs of value and suit. "14,3" gives two parts and one card; "14,3," gives a
    // third, empty part and is rejected.
    if (parts.size() % 2 != 0) {
        drop("card list with an odd number of codes");
        return std::nullopt;
    }
    for (std::size_t i = 0; i < parts.size(); i += 2) {
        auto value = parseInt(parts[i]);
        auto suit = parseInt(parts[i + 1]);
        if (!value || !suit || !validCard(*value, *suit)) {
            drop("card code out of range");
            return std::nullopt;
        }
        auto found = cardMap_.find(keyOf(*value, *suit));
        if (found == cardMap_.end()) {
            drop("unknown card " + keyOf(*value, *suit));
            return std::nullopt;
        }
        cards.push_back(found->second);
    }
    return cards;
}

bool AIActionsPlayer::moveCards(const nlohmann::json& record) {
    if (!record.is_object()) {
        drop("move is not an object");
        return false;
    }
    // The move goes to the table the model holds now, which need not be the one given to the
    // constructor.
    const table::TableModelPtr table = gameModel_.opponentTableModel.get();
    if (!table) {
        drop("no opponent table");
        return false;
    }
    const auto from = deckIndex(record, "from");
    const auto to = deckIndex(record, "to");
    if (!from || !to) {
        drop("deck index outside 0 to 12");
        return false;
    }
    auto cardsField = record.find("cards");
    if (cardsField == record.end() || !cardsField->is_string()) {
        drop("move without a card list");
        return false;
    }
    const auto won = flag(record, "won");
    const auto joker = flag(record, "joker");
    const auto score = number(record, "score");
    const auto scoreAdded = number(record, "scoreAdded");
    if (!won || !joker || !score || !scoreAdded) {
        drop("move field of the wrong type");
        return false;
    }
    auto cards = lookUp(cardsField->get<std::string>());
    if (!cards) {
        return false;
    }
    // The joker branch below reads the first card, so an empty list has to be stopped here. An
    // ordinary move with no cards is accepted and moves nothing.
    if (*joker && cards->empty()) {
        drop("joker move without a card");
        return false;
    }
    // From here on the record is accepted. preserveUndo works from these two pointers, so they
    // follow the table that was last moved on.
    table_ = table;
    currentTable_ = table;

    // Waste to stock replaces both decks: the listed cards become the new stock in their listed
    // order and the waste starts empty. It returns before the won flag and the score are used.
    if (*from == table::TableModel::WASTE_INDEX && *to == table::TableModel::STOCK_INDEX) {
        table->hiddenCardsDeck.set(table::HiddenCardsDeck::create(*cards));
        table->waste.set(table::WasteDeck::create());
        return true;
    }
    const table::DeckPtr source = table->getDeckByIndex(*from);
    const table::DeckPtr target = table->getDeckByIndex(*to);
    std::optional<double> reported = *score;
    if (*won) {
        gameModel_.opponentWon = true;
        const double bonus = gameModel_.solitaireBonus.get();
        // The bonus is added to the reported total, with an absent score taken as 0: score 500 and
        // bonus 100 report 600, and a non-finite bonus adds nothing.
        reported = reported.value_or(0) + (std::isfinite(bonus) ? bonus : 0.0);
    }
    const bool toFoundation = target->kind() == table::DeckKind::Foundation;
    // Every card of a move reports the same total. UpdatePointsCommand replaces the opponent's
    // score with a non-zero total, so repeated reports don't pile up.
    auto report = [&](const table::CardPtr& card) {
        frame::core::events::WorldEvent points(
            frame::core::events::WorldEvent::UPDATE_POINTS,
            frame::core::events::UpdatePointsData{card, false, reported, *scoreAdded});
        dispatcher_.dispatchEvent(points);
    };
    // A joker move takes the named card out of the source wherever it lies, and uses only the
    // first card of the list.
    if (*joker) {
        const table::CardPtr& card = cards->front();
        source->removeCard(card);
        target->addLasts({card});
        card->visible.set(true);
        if (toFoundation)
            report(card);
        return true;
    }
    // The source gives up one card from its end for each listed card, and the listed cards go onto
    // the target in their order.
    for (const auto& card : *cards) {
        source->removeLastCard();
        target->addLasts({card});
        card->visible.set(true);
        if (toFoundation)
            report(card);
    }
    return true;
}

bool AIActionsPlayer::turnCards(const nlohmann::json& record) {
    if (!record.is_object()) {
        drop("turn is not an object");
        return false;
    }
    auto cardsField = record.find("cards");
    // A record without "value" is accepted and turns its cards face down, since a missing flag
    // reads as false.
    const auto value = flag(record, "value");
    if (cardsField == record.end() || !cardsField->is_string() || !value) {
        drop("turn without a card list or face");
        return false;
    }
    auto cards = lookUp(cardsField->get<std::string>());
    if (!cards) {
        return false;
    }
    for (const auto& card : *cards) {
        card->visible.set(*value);
    }
    return true;
}

bool AIActionsPlayer::undo(std::optional<std::string_view> text) {
    if (!text) {
        // Without text only the score goes back. The kept score isn't removed, so a second call
        // gives the same result, and with nothing kept the call succeeds without a change.
        if (!scoreSteps_.empty()) {
            gameModel_.opponentScore = scoreSteps_.back();
        }
        return true;
    }
    if (text->size() > MAX_UNDO_TEXT) {
        drop("undo record too long");
        return false;
    }
    // The last argument turns parse exceptions off; bad text comes back as a discarded value.
    const nlohmann::json record = nlohmann::json::parse(text->begin(), text->end(), nullptr, false);
    if (record.is_discarded() || !record.is_object()) {
        drop("undo record is not a JSON object");
        return false;
    }
    const auto score = number(record, "score");
    auto foundationField = record.find("playerFoundation");
    if (!score || foundationField == record.end() || !foundationField->is_string()) {
        drop("undo record without score or foundations");
        return false;
    }
    const table::TableModelPtr table = gameModel_.opponentTableModel.get();
    if (!table) {
        drop("no opponent table");
        return false;
    }
    // The views in entries and parts point into this string, so it must stay a named local until
    // the loop is done.
    const std::string foundationText = foundationField->get<std::string>();
    const auto entries = split(foundationText, ',');
    // The position of an entry is the index of its foundation; entries after the fourth are
    // ignored.
    if (entries.size() < table::TableModel::FOUNDATION_COUNT) {
        drop("undo record with fewer than four foundations");
        return false;
    }
    // Everything is checked before a foundation is replaced.
    std::array<table::CardList, table::TableModel::FOUNDATION_COUNT> built;
    for (std::size_t i = 0; i < table::TableModel::FOUNDATION_COUNT; ++i) {
        const std::string_view entry = entries[i];
        const auto parts = split(entry, '_');
        if (parts.size() != 2) {
            // "-" stands for an empty foundation: its list stays empty and the deck is replaced by
            // one without cards.
            if (entry != "-") {
                drop("undo foundation entry malformed");
                return false;
            }
            continue;
        }
        auto top = parseInt(parts[0]);
        auto suit = parseInt(parts[1]);
        const auto& foundation = table->foundation(i).get();
        if (!top || !suit || !validCard(*top, *suit)) {
            drop("undo foundation card out of range");
            return false;
        }
        // A foundation holds one suit: cards of another would corrupt it.
        if (foundation && foundation->suit() != *suit) {
            drop("undo foundation of the wrong suit");
            return false;
        }
        // Ace first, then 2 up to the top value: at most the 13 cards of a suit.
        built[i].push_back(table::CardVO::create(table::CardVO::ACE, *suit, true));
        // The ace is the highest value but lies at the bottom. A top of 4 builds ace, 2, 3, 4; a
        // top of ace must skip the loop, which would otherwise add the whole suit.
        if (*top != table::CardVO::ACE) {
            for (int value = table::CardVO::TWO; value <= *top; ++value) {
                built[i].push_back(table::CardVO::create(value, *suit, true));
            }
        }
    }
    // Here a missing score sets 0, unlike an undo without text.
    gameModel_.opponentScore = frame::vos::toInt32(score->value_or(0));
    for (std::size_t i = 0; i < table::TableModel::FOUNDATION_COUNT; ++i) {
        const auto& foundation = table->foundation(i).get();
        const std::int32_t suit =
            foundation ? foundation->suit() : table::TableModel::FOUNDATION_SUITS[i];
        table->foundation(i).set(table::FoundationDeck::create(suit, std::move(built[i])));
    }
    return true;
}

// Keeps the current table pointer as a step and makes a clone of table_ the current one. The score
// is kept even when there is no table yet, so the two histories can differ in length.
void AIActionsPlayer::preserveUndo() {
    if (currentTable_) {
        undoSteps_.push_back(currentTable_);
    }
    if (table_) {
        currentTable_ = table_->clone();
    }
    scoreSteps_.push_back(gameModel_.opponentScore.get());
}

}  // namespace engine::mirror
