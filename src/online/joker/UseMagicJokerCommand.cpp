/*
 * Picks a card for the joker, plays it on the local table and then has the server charge for it.
 * execute runs the checks in order: joker already active, card available, tutorial, price.
 * chooseCard searches the table in stages and returns the card with its deck, which play hands to
 * the engine as an event. The card moves before the server answers, and handleResult later passes
 * on the returned player record.
 */
#include "online/joker/UseMagicJokerCommand.h"

#include <vector>

#include "engine/rules/TableRules.h"
#include "frame/core/events/GameEvent.h"
#include "frame/core/events/GamePayloads.h"
#include "frame/core/events/PanelRequest.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/models/GameModel.h"
#include "online/data/DataPorts.h"
#include "online/server/ServerCommands.h"
#include "platform/debug/Log.h"
#include "services/stats/Stats.h"

namespace online::joker {

using engine::rules::TableRules;
using engine::table::CardPtr;
using engine::table::DeckPtr;
using engine::table::TableModel;
using frame::core::events::WorldEvent;

bool UseMagicJokerCommand::IS_JOKER_PAYING = false;

namespace {

struct Found {
    CardPtr card;
    DeckPtr deck;
};

// Cards of a deck, bottom to top, of the wanted face that a foundation takes.
void collect(const TableModel& table, const DeckPtr& deck, bool faceUp, std::vector<Found>& found) {
    if (!deck) {
        return;
    }
    for (const CardPtr& card : deck->sliceCards()) {
        if (card && card->visible.get() == faceUp && TableRules::acceptingFoundation(table, card)) {
            card->wasOpen = card->visible.get();
            found.push_back({card, deck});
        }
    }
}

// Gives an index into a list of the given size, which must be at least 1. For size 3 it asks for 0
// to 2; a missing random function or a result outside that range gives 0.
std::size_t draw(const UseMagicJokerCommand::RandomInt& random, std::size_t size) {
    const int count = static_cast<int>(size);
    const int index = random ? random(0, count - 1) : 0;
    return index < 0 || index >= count ? 0 : static_cast<std::size_t>(index);
}

}  // namespace

// The stages run from most to least useful, and a later one is searched only while nothing has
// been found. Face-down column cards come first, then the face-down deck, the waste and last the
// face-up column cards.
std::optional<JokerChoice> UseMagicJokerCommand::chooseCard(const TableModel& table,
                                                            const RandomInt& random) {
    std::vector<Found> found;
    std::vector<DeckPtr> closedColumns;
    // Candidates from all columns are pooled here, so the draw is among them all. closedColumns is
    // filled whether or not a card fits, because the fallback at the end needs it.
    for (std::size_t i = 0; i < TableModel::COLUMN_COUNT; ++i) {
        const DeckPtr column = table.column(i).get();
        if (column && column->hasHiddenCard()) {
            closedColumns.push_back(column);
            collect(table, column, false, found);
        }
    }
    if (found.empty()) {
        collect(table, table.hiddenCardsDeck.get(), false, found);
    }
    if (found.empty()) {
        collect(table, table.waste.get(), true, found);
    }
    // The loop condition stops at the first column with a playable face-up card, so unlike the
    // first stage this one does not mix columns.
    for (std::size_t i = 0; found.empty() && i < TableModel::COLUMN_COUNT; ++i) {
        collect(table, table.column(i).get(), true, found);
    }
    if (!found.empty()) {
        const Found& pick = found[draw(random, found.size())];
        return JokerChoice{pick.card, pick.deck};
    }
    if (closedColumns.empty()) {
        return std::nullopt;
    }
    // No card fits a foundation, so a column is drawn first and then one of its face-down cards. A
    // card in a column with one hidden card is thus likelier to be chosen than a given card in a
    // column with six.
    const DeckPtr column = closedColumns[draw(random, closedColumns.size())];
    std::vector<CardPtr> closed;
    for (const CardPtr& card : column->sliceCards()) {
        if (card && !card->visible.get()) {
            closed.push_back(card);
        }
    }
    return JokerChoice{closed[draw(random, closed.size())], column};
}

std::string UseMagicJokerCommand::command() const {
    return server::ServerCommands::PURCHASE_JOKER;
}

nlohmann::json UseMagicJokerCommand::getParams(platform::mvc::Event&) {
    return timeRequest_ ? nlohmann::json{{"time", true}} : nlohmann::json::object();
}

void UseMagicJokerCommand::execute(platform::mvc::Event& event) {
    if (gameModel == nullptr) {
        return;
    }
    frame::models::GameModel& model = *gameModel;
    // Only a real boolean true counts as a time request; {"time": 1} gives false.
    if (const auto* data = event.dataAs<nlohmann::json>(); data != nullptr && data->is_object()) {
        auto time = data->find("time");
        timeRequest_ = time != data->end() && time->is_boolean() && time->get<bool>();
    }
    if (model.magicJokerActive.get()) {
        alert("magic_joker_already_active_title", "magic_joker_already_active_body");
        return;
    }
    const auto table = model.playerTableModel.get();
    const std::optional<JokerChoice> choice =
        table ? chooseCard(*table, model.randomInt()) : std::nullopt;
    // A free tutorial joker still needs a card, or the active flag would
    // never be cleared.
    if (model.tutorialGameInProgress.get() && choice) {
        // Returns before the price check and the server call, which is what makes this joker free.
        play(*choice);
        return;
    }
    if (!choice) {
        alert("no_closed_cards_title", "no_closed_cards_body");
        return;
    }
    const std::int32_t price = model.magicJokerPrice.get();
    const auto player = model.player.get();
    // Cash equal to the price is enough: 5 tickets pay for a joker that costs 5.
    if (!player || price > player->cash.get()) {
        frame::core::events::PanelRequest request;
        request.descriptor = {{"panel", "AlertPanel"},
                              {"title", data::textKey("no_cash_title")},
                              {"message", data::textKey("no_cash_body")},
                              {"buttons", {"buy_now"}},
                              {"design", "alert_outOfTickets"}};
        platform::mvc::EventDispatcher* core = dispatcher;
        // Captures the dispatcher pointer and not the command, so a late button press does not
        // depend on the command still existing.
        request.buttonCallback = [core] {
            frame::core::events::PanelRequest shop;
            shop.descriptor = {{"panel", "PurchaseCashPanel"}};
            data::addPanel(core, std::move(shop));
        };
        data::addPanel(dispatcher, std::move(request));
        return;
    }
    // Ticket statistics are skipped for a time request. A tournament takes precedence over pvp,
    // and a game that is neither records nothing.
    if (!timeRequest_) {
        if (model.tournament.get()) {
            services::stats::Stats::ticketSpent(std::to_string(price), REASON_TOURNAMENT);
        } else if (model.pvp.get()) {
            services::stats::Stats::ticketSpent(std::to_string(price), REASON_PVP);
        }
    }
    play(*choice);
    if (model.tournament.get()) {
        dispatch(frame::core::events::GameEvent(frame::core::events::GameEvent::AI_PLAY));
    }
    // Set before the request goes out, so that an answer handled during the call can clear it
    // without being overwritten afterwards.
    IS_JOKER_PAYING = true;
    AbstractServerCommand::execute(event);
}

// The active flag is raised before the event goes out, so listeners already see the joker as
// active, and a second press during the move meets the alert in execute.
void UseMagicJokerCommand::play(const JokerChoice& choice) {
    gameModel->magicJokerActive = true;
    dispatch(frame::core::events::GameEvent(
        frame::core::events::GameEvent::MAGIC_JOKER_BOOSTER,
        frame::core::events::MagicJokerData{choice.card, choice.deck}));
    gameModel->isPlaying = true;
}

void UseMagicJokerCommand::alert(const std::string& titleKey, const std::string& bodyKey) {
    frame::core::events::PanelRequest request;
    request.descriptor = {{"panel", "AlertPanel"},
                          {"title", data::textKey(titleKey)},
                          {"message", data::textKey(bodyKey)},
                          {"buttons", {"ok"}}};
    data::addPanel(dispatcher, std::move(request));
}

void UseMagicJokerCommand::handleResult(const nlohmann::json& reply) {
    // Cleared before the record is examined, so an answer without a usable record still releases
    // the button.
    IS_JOKER_PAYING = false;
    auto record = reply.find("data");
    if (record == reply.end() || !record->is_object()) {
        platform::debug::Log::warn("joker", "purchaseJoker answer without a player record");
        return;
    }
    dispatch(WorldEvent(WorldEvent::UPDATE_USER_DATA, *record));
}

}  // namespace online::joker
