// What the recovery after a lost connection and the account switch reset
// before the world starts again: the launch parameters (so the next start
// builds them anew), the XP-update and joker-in-progress flags, and the
// statics of other modules named by SessionHooks::resetRestartFlags.
#pragma once

namespace frame::models {
class GameModel;
}
namespace online::session {
struct SessionHooks;
}

namespace online::commands {

struct RestartFlags {
    // Either may be null.
    static void reset(frame::models::GameModel* model, const session::SessionHooks& hooks);
};

}  // namespace online::commands
