// Names of the in-game messages and requests.
#pragma once

namespace online::server {

// Gives the message names one spelling; Server compares incoming commands with ROOM_UPDATE, MOVE
// and UNDO, so a changed value here changes what it recognises.
struct GameCommands {
    static constexpr const char* CARDS_SEQUENCE = "cardsSequence";
    static constexpr const char* MOVE = "move";
    static constexpr const char* TURN_CARDS = "turnCards";
    static constexpr const char* PRESERVE_UNDO = "preserveUndo";
    static constexpr const char* UNDO = "undo";
    static constexpr const char* CANCEL_GAME = "cancelGame";
    static constexpr const char* ROOM_UPDATE = "roomUpdate";
};

}  // namespace online::server
