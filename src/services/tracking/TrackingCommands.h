// The command names of the game tracking records.
#pragma once

namespace services::tracking {

struct TrackingCommands {
    static constexpr const char* START = "start";
    static constexpr const char* TURN_CARDS = "turn";
    static constexpr const char* MOVE = "move";
    static constexpr const char* PRESERVE_UNDO = "preserveUndo";
    static constexpr const char* UNDO = "undo";
    static constexpr const char* END = "end";
};

}  // namespace services::tracking
