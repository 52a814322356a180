/*
 * Pairs each command type of this module with the name it is registered under, in the registry
 * handed in by the caller, and keeps no state of its own.
 */
#include "online/data/DataCommands.h"

#include "frame/core/CommandRegistry.h"
#include "online/data/FinishUserLoadCommand.h"
#include "online/data/JoinSaloonCommand.h"
#include "online/data/LevelUpCommand.h"
#include "online/data/LoadConfigCommand.h"
#include "online/data/LoadUserDataCommand.h"
#include "online/data/PersistDataCommand.h"
#include "online/data/ResetCooldownCommand.h"
#include "online/data/StoreUserDataCommand.h"
#include "online/data/UpdateSaloonsCommand.h"
#include "online/data/UpdateUsersDataCommand.h"

namespace online::data {

// The names are plain literals that the compiler does not compare with the types, so renaming a
// class means changing its text here too. A new command needs both its include and a line in this
// method.
void DataCommands::registerAll(frame::core::CommandRegistry& registry) {
    registry.registerCommand<LoadConfigCommand>("LoadConfigCommand");
    registry.registerCommand<LoadUserDataCommand>("LoadUserDataCommand");
    registry.registerCommand<UpdateUsersDataCommand>("UpdateUsersDataCommand");
    registry.registerCommand<UpdateSaloonsCommand>("UpdateSaloonsCommand");
    registry.registerCommand<JoinSaloonCommand>("JoinSaloonCommand");
    registry.registerCommand<FinishUserLoadCommand>("FinishUserLoadCommand");
    registry.registerCommand<StoreUserDataCommand>("StoreUserDataCommand");
    registry.registerCommand<PersistDataCommand>("PersistDataCommand");
    registry.registerCommand<LevelUpCommand>("LevelUpCommand");
    registry.registerCommand<ResetCooldownCommand>("ResetCooldownCommand");
}

}  // namespace online::data
