/*
 * Takes back one step, at once when it is free and otherwise after the server has answered. The
 * last undo entry stands for the table as it is now, so going back means moving that entry to redo
 * and restoring the one before it. A player who cannot pay gets an alert with a way to the coin
 * shop instead.
 */
#include "engine/commands/UndoCommand.h"

#include "engine/undo/TableSnapshot.h"
#include "frame/core/events/GameEvent.h"
#include "frame/core/events/PanelRequest.h"
#include "frame/core/events/UIEvent.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/models/GameModel.h"
#include "frame/sound/ExternalSoundEvent.h"
#include "frame/sound/Sounds.h"

namespace engine::commands {

using frame::core::events::WorldEvent;

void UndoCommand::inject(const platform::mvc::Injector& injector) {
    AbstractServerCommand::inject(injector);
    stats_ = injector.get<support::EngineStats>();
}

void UndoCommand::execute(platform::mvc::Event& event) {
    // Two entries are needed: the present state and one to return to.
    if (gameModel == nullptr || gameModel->undo.size() < 2) {
        return;
    }
    const std::int32_t price = gameModel->undoPrice.get();
    if (price == 0) {
        undo();
        return;
    }
    const auto& player = gameModel->player.get();
    // Having exactly the price is enough: 50 coins pay for a price of 50.
    if (player && price <= player->coins.get()) {
        // The table is not touched here; handleResult() performs the undo.
        AbstractServerCommand::execute(event);
        return;
    }
    frame::core::events::PanelRequest alert;
    alert.descriptor = {{"panel", "AlertPanel"},
                        {"title", {{"key", "no_coins_title"}}},
                        {"message", {{"key", "no_coins_body"}}},
                        {"buttons", {"buy_now"}},
                        {"design", "alert_outOfCoins"}};
    // "Buy now" opens the coin shop; the command is gone by the time it is pressed.
    platform::mvc::EventDispatcher* core = dispatcher;
    alert.buttonCallback = [core] {
        frame::core::events::PanelRequest shop;
        shop.descriptor = {{"panel", "PurchaseCoinsPanel"}};
        frame::core::events::UIEvent open(frame::core::events::UIEvent::ADD_PANEL, shop);
        core->dispatchEvent(open);
    };
    dispatch(frame::core::events::UIEvent(frame::core::events::UIEvent::ADD_PANEL, alert));
}

void UndoCommand::handleResult(const nlohmann::json& reply) {
    // Checked again because the undo list may have changed while the request was under way.
    if (gameModel == nullptr || gameModel->undo.size() < 2) {
        return;
    }
    undo();
    dispatch(WorldEvent(WorldEvent::UPDATE_USER_DATA,
                        reply.contains("data") ? reply["data"] : nlohmann::json()));
}

void UndoCommand::undo() {
    frame::models::GameModel& model = *gameModel;
    dispatch(frame::sound::ExternalSoundEvent(frame::sound::ExternalSoundEvent::PLAY_SOUND,
                                              std::string(frame::sound::Sounds::UNDO_CLICK)));
    // Goes out while the lists and the table still hold the state before the undo.
    dispatch(WorldEvent(WorldEvent::PRE_UNDO));
    dispatch(WorldEvent(WorldEvent::TRACK_GAME_UNDO));
    // With entries A, B and C, C goes to redo and B becomes the target, which stays in the undo
    // list as the new present state.
    model.redo.push_back(model.undo.removeAt(model.undo.size() - 1));
    const undo::TableSnapshotPtr target = model.undo.items().back();
    // The same rule as EngineCommand::recomputeUndoEnabled(), repeated because this command has a
    // different base.
    model.undoEnabled = model.undo.size() > 1 && !(target && target->enabled);
    if (stats_) {
        stats_->cards_foundation = 0;
    }
    if (!target) {
        return;
    }
    // SEND_UNDO goes out only if the score changes.
    if (model.playerScore.get() != target->score) {
        std::string text;
        // Each foundation adds its top card as value_suit, or a dash when it is empty or null,
        // with a comma after each. A top card of value 5 and suit 2 followed by an empty
        // foundation starts the text with "5_2,-,".
        for (const auto& foundation : target->foundations) {
            const auto top = foundation ? foundation->getLastCard() : nullptr;
            if (top) {
                text +=
                    std::to_string(top->value.get()) + "_" + std::to_string(top->suit.get()) + ",";
            } else {
                text += "-,";
            }
            if (stats_ && foundation) {
                stats_->cards_foundation += static_cast<int>(foundation->numCards());
            }
        }
        dispatch(WorldEvent(WorldEvent::SEND_UNDO,
                            nlohmann::json{{"score", target->score}, {"playerFoundation", text}}));
    }
    dispatch(
        frame::core::events::GameEvent(frame::core::events::GameEvent::RESTORE_SNAPSHOT, target));
    // Must follow the restore, so that the check looks at the table the player now has.
    dispatch(frame::core::events::GameEvent(frame::core::events::GameEvent::CHECK_FOR_LOSE));
}

}  // namespace engine::commands
