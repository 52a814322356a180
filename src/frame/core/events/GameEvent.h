// The event of the engine's commands. It always bubbles.
#pragma once

#include <string>
#include <utility>

#include "platform/mvc/Event.h"

namespace frame::core::events {

// Carries its payload type-erased, so sender and reader must agree on the exact type: RESET goes
// with ResetGameData, AUTO_PLAY with AutoPlayData and MAGIC_JOKER_BOOSTER with MagicJokerData from
// GamePayloads.h.
class GameEvent : public platform::mvc::Event {
public:
    static constexpr const char* RESET = "GameEvent::Reset";
    // One colon follows the prefix here and in HINT, where the other types have two. Types are
    // compared as whole strings, so use the constants rather than retyping the text.
    static constexpr const char* AUTO_PLAY = "GameEvent:AutoPlay";
    static constexpr const char* MAKE_SNAPSHOT = "GameEvent::MakeSnapshot";
    static constexpr const char* RESTORE_SNAPSHOT = "GameEvent::RestoreSnapshot";
    static constexpr const char* PRESERVE_UNDO = "GameEvent::PreserveUndo";
    static constexpr const char* REDO = "GameEvent::Redo";
    static constexpr const char* CHECK_FOR_VICTORY = "GameEvent::CheckForVictory";
    static constexpr const char* CHECK_FOR_LOSE = "GameEvent::CheckForLose";
    static constexpr const char* AI_PLAY = "GameEvent::AIPlay";
    static constexpr const char* MAGIC_JOKER_BOOSTER = "GameEvent::MagicJoker";
    static constexpr const char* HINT = "GameEvent:Hint";
    static constexpr const char* DECK_HINT = "GameEvent::DeckHint";
    static constexpr const char* JOKER_HINT = "GameEvent::JokerHint";
    static constexpr const char* HINT_COMPLETE = "GameEvent::HintComplete";
    static constexpr const char* DBL_CLICK_CARD = "GameEvent::DoubleClickCard";

    // Takes no bubbling argument, unlike UIEvent and TooltipEvent; a caller cannot turn bubbling
    // off.
    explicit GameEvent(std::string type, std::any data = {}, platform::mvc::Callback callback = {})
        : Event(std::move(type), std::move(data), std::move(callback),
                platform::mvc::Bubbles::Yes) {}
    PLATFORM_EVENT_CLASS(GameEvent)
    bool payloadIsForCommand() const override { return true; }
};

}  // namespace frame::core::events
