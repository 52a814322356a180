/*
 * Clears the start flags in the model, then calls the session hook; a null model skips its fields
 * but not the hook.
 */
#include "online/commands/RestartFlags.h"

#include "frame/models/GameModel.h"
#include "online/session/SessionHooks.h"

namespace online::commands {

void RestartFlags::reset(frame::models::GameModel* model, const session::SessionHooks& hooks) {
    if (model != nullptr) {
        model->launchParams = nullptr;
        model->ignoreXPUpdates = false;
        model->magicJokerInProgress = false;
    }
    hooks.resetRestartFlags();
}

}  // namespace online::commands
