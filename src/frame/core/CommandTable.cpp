/*
 * Holds the fixed routing table that ties each event type to the name of the command it runs, with
 * three ways to read it. The core walks all rows while it is built and maps each type; the command
 * registry asks isTableCommand() before it accepts a factory, so a name must appear here before a
 * module can register it. Only names are stored, never factories, which keeps the table free of
 * any dependency on the command classes. It is constant data with no set-up step, so it can be
 * read at any point of the program.
 */
#include "frame/core/CommandTable.h"

#include <algorithm>
#include <array>

#include "frame/core/events/GameEvent.h"
#include "frame/core/events/RemoteEvent.h"
#include "frame/core/events/TooltipEvent.h"
#include "frame/core/events/UIEvent.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/sound/ExternalSoundEvent.h"
#include "frame/sound/SoundEvent.h"

namespace frame::core {
namespace {

using frame::core::events::GameEvent;
using frame::core::events::RemoteEvent;
using frame::core::events::TooltipEvent;
using frame::core::events::UIEvent;
using frame::core::events::WorldEvent;
using frame::sound::ExternalSoundEvent;
using frame::sound::SoundEvent;

// Short names for the owners, so that each row below fits on one line. The owner is a label on the
// row: the core maps events from the type and the command name alone, so changing an owner does
// not change which command runs.
constexpr CommandOwner Frame = CommandOwner::Frame;
constexpr CommandOwner Engine = CommandOwner::Engine;
constexpr CommandOwner Online = CommandOwner::Online;
constexpr CommandOwner Services = CommandOwner::Services;
constexpr CommandOwner Ui = CommandOwner::Ui;

// Adding a row means raising the 95: one row too many does not compile, but one too few does, and
// leaves a last row with an empty type and command that the core would still map. Commands may
// repeat: three UIEvent types share "RemovePanelCommand", which needs a single factory. Constants
// of the same name in different event classes are separate rows, as with PLAY_MUSIC, which leads
// to "PlayWorldEngineMusicCommand", "PlayMusicCommand" or "PlayExternalMusicCommand" depending on
// its class. Names do not always follow the event either: CHECK_FOR_LOSE runs
// "CheckForPossibleMovesCommand".
constexpr std::array<CommandRow, 95> TABLE{{
    {WorldEvent::INIT, "InitCommand", Online},
    {WorldEvent::UNDO, "UndoCommand", Engine},
    {WorldEvent::UPDATE_POINTS, "UpdatePointsCommand", Engine},
    {WorldEvent::CANCEL_GAME, "CancelGameCommand", Online},
    {WorldEvent::START_TUTORIAL_GAME, "StartTutorialGameCommand", Online},
    {WorldEvent::START_PVP, "StartPVPCommand", Online},
    {WorldEvent::START_DIRECT_GAME, "StartDirectGameCommand", Online},
    {WorldEvent::START_BONUS, "StartBonusGameCommand", Online},
    {WorldEvent::START_TOURNAMENT, "StartTournamentCommand", Online},
    {WorldEvent::EVALUATE_TOURNAMENT, "EvaluateTournamentCommand", Online},
    {WorldEvent::USE_MAGIC_JOKER, "UseMagicJokerCommand", Online},
    {WorldEvent::DESTROY_GAME_DATA, "DestroyGameDataCommand", Online},
    {WorldEvent::OPPONENT_WIN, "OpponentWinCommand", Online},
    {WorldEvent::PLAYER_WIN, "PlayerWinCommand", Online},
    {WorldEvent::INIT_CONNECTION, "InitConnectionCommand", Online},
    {WorldEvent::FINISH_USER_LOAD, "FinishUserLoadCommand", Online},
    {WorldEvent::RECONNECTION, "ReconnectionCommand", Online},
    {WorldEvent::RE_LOGIN, "ReLoginCommand", Online},
    {WorldEvent::LOGIN, "LoginCommand", Online},
    {WorldEvent::CHECK_CONNECTION, "CheckConnectionCommand", Online},
    {WorldEvent::LOAD_CONFIG, "LoadConfigCommand", Online},
    {WorldEvent::GET_DB_INFO, "LoadUserDataCommand", Online},
    {WorldEvent::WIN, "WinGameCommand", Online},
    {WorldEvent::ROUND, "WinRoundCommand", Online},
    {WorldEvent::LOSE, "LoseGameCommand", Online},
    {WorldEvent::UPDATE_SALOONS, "UpdateSaloonsCommand", Online},
    {WorldEvent::JOIN_SALOON, "JoinSaloonCommand", Online},
    {WorldEvent::GET_CURRENT_TIME, "GetCurrentTimeCommand", Online},
    {WorldEvent::LAUNCH_TIMER, "LaunchTimerCommand", Online},
    {WorldEvent::RESET_COOLDOWN, "ResetCooldownCommand", Online},
    {WorldEvent::SEND_CARDS_SEQUENCE, "SendCardsSequenceCommand", Online},
    {WorldEvent::TURN_CARDS, "TurnCardsCommand", Online},
    {WorldEvent::SEND_MOVE, "SendMoveCommand", Online},
    {WorldEvent::UPDATE_USER_DATA, "UpdateUsersDataCommand", Online},
    {WorldEvent::GET_USER_FRIENDS, "LoadUserFriendsCommand", Online},
    {WorldEvent::GET_FACEBOOK_FRIENDS, "GetFacebookFriendsCommand", Online},
    {WorldEvent::SEND_PRESERVE_UNDO, "SendPreserveUndoCommand", Online},
    {WorldEvent::SEND_UNDO, "SendUndoCommand", Online},
    {WorldEvent::TRACK_GAME_START, "TrackGameStartCommand", Services},
    {WorldEvent::TRACK_GAME_MOVE, "TrackGameMoveCommand", Services},
    {WorldEvent::TRACK_GAME_PRESERVE_UNDO, "TrackGamePreserveUndoCommand", Services},
    {WorldEvent::TRACK_GAME_UNDO, "TrackGameUndoCommand", Services},
    {WorldEvent::TRACK_GAME_END, "TrackGameEndCommand", Services},
    {WorldEvent::TRACK_GAME_REQUEST, "TrackGameCommand", Services},
    {WorldEvent::TRACK_GAME_TURN_CARDS, "TrackGameTurnCardsCommand", Services},
    {WorldEvent::LOAD_OPPONENTS, "LoadOpponentsCommand", Online},
    {WorldEvent::GET_ONLINE_FRIENDS, "GetOnlineFriendsCommand", Online},
    {WorldEvent::INITIATE_CHALLENGE_GAME, "InitiateChallengeGameCommand", Online},
    {WorldEvent::SETUP_CHALLENGE_GAME, "SetupChallengeGameCommand", Online},
    {WorldEvent::CHALLENGE_REGISTERED, "ChallengeRegisteredCommand", Online},
    {WorldEvent::CHALLENGE_SEND_DECISION, "SendChallengeDecisionCommand", Online},
    {WorldEvent::CHALLENGE_CANCEL, "CancelChallengeCommand", Online},
    {WorldEvent::FRIEND_LOGIN_LOGOUT, "FriendLoginLogoutCommand", Online},
    {WorldEvent::SEND_CHAT_MESSAGE, "SendChatMessageCommand", Online},
    {WorldEvent::OPPONENT_GIVE_UP, "OpponentGiveUpCommand", Online},
    {WorldEvent::PLAYER_GIVE_UP, "PlayerGiveUpCommand", Online},
    {WorldEvent::OPPONENT_END_GAME, "OpponentEndGameCommand", Online},
    {WorldEvent::NOTIFY_END_GAME, "NotifyEndGameCommand", Online},
    {WorldEvent::STORE_USER_DATA, "StoreUserDataCommand", Online},
    {WorldEvent::PING, "PingCommand", Online},
    {WorldEvent::LOAD_SOUNDS, "LoadSoundsCommand", Frame},
    {WorldEvent::PLAY_MUSIC, "PlayWorldEngineMusicCommand", Frame},
    {WorldEvent::TOGGLE_MUSIC, "ToggleMusicCommand", Frame},
    {WorldEvent::TOGGLE_SOUND, "ToggleSoundCommand", Frame},
    {WorldEvent::LEVEL_UP, "LevelUpCommand", Online},
    {WorldEvent::REMATCH, "RematchCommand", Online},
    {WorldEvent::CANCEL_REMATCH, "CancelRematchCommand", Online},
    {WorldEvent::PERSIST_DATA, "PersistDataCommand", Online},

    {GameEvent::RESET, "ResetGameCommand", Engine},
    {GameEvent::AUTO_PLAY, "AutoPlayCommand", Engine},
    {GameEvent::MAKE_SNAPSHOT, "MakeSnapshotCommand", Engine},
    {GameEvent::RESTORE_SNAPSHOT, "RestoreSnapshotCommand", Engine},
    {GameEvent::PRESERVE_UNDO, "PreserveUndoCommand", Engine},
    {GameEvent::REDO, "RedoCommand", Engine},
    {GameEvent::CHECK_FOR_VICTORY, "CheckForVictoryCommand", Engine},
    {GameEvent::CHECK_FOR_LOSE, "CheckForPossibleMovesCommand", Engine},
    {GameEvent::MAGIC_JOKER_BOOSTER, "MagicJokerBoosterCommand", Engine},
    {GameEvent::HINT, "HintCommand", Engine},
    {GameEvent::DBL_CLICK_CARD, "DblClickCardCommand", Engine},
    {GameEvent::AI_PLAY, "AIPlayCommand", Engine},

    {UIEvent::ADD_PANEL, "AddPanelCommand", Ui},
    {UIEvent::REMOVE_PANEL, "RemovePanelCommand", Ui},
    {UIEvent::ON_PANEL_REMOVED, "RemovePanelCommand", Ui},
    {UIEvent::REMOVE_ALL, "RemovePanelCommand", Ui},
    {TooltipEvent::ADD_TOOLTIP, "AddTooltipCommand", Ui},
    {TooltipEvent::REMOVE_TOOLTIP, "RemoveTooltipCommand", Ui},

    {SoundEvent::PLAY_MUSIC, "PlayMusicCommand", Frame},
    {SoundEvent::PLAY_SOUND, "PlaySoundCommand", Frame},
    {SoundEvent::PAUSE_SOUND, "PauseSoundCommand", Frame},
    {SoundEvent::RESUME_SOUND, "ResumeSoundCommand", Frame},
    {SoundEvent::STOP_SOUND, "StopSoundCommand", Frame},
    {SoundEvent::STOP_MUSIC, "StopMusicCommand", Frame},
    {ExternalSoundEvent::PLAY_MUSIC, "PlayExternalMusicCommand", Frame},
    {ExternalSoundEvent::PLAY_SOUND, "PlayExternalSoundCommand", Frame},

    {RemoteEvent::CALL, "RemoteCallCommand", Services},
}};

}  // namespace

// The span refers to the static array and copies nothing, so it stays valid for the whole run.
// Rows come in the order written above, which is also the order in which the core maps them.
std::span<const CommandRow> commandTable() {
    return TABLE;
}

// Scans from the top and compares the type's text exactly, returning the first match, so a type
// listed twice would only show its first row here although the core maps every row. The pointer
// leads into the static table: the caller must not delete it and has to check for null when the
// type is not listed.
const CommandRow* findCommandRow(std::string_view type) {
    auto found = std::find_if(TABLE.begin(), TABLE.end(),
                              [type](const CommandRow& row) { return row.type == type; });
    return found == TABLE.end() ? nullptr : &*found;
}

// Looks at the command column, not the event type, and compares with case: "UndoCommand" is found,
// "undoCommand" is not, and the registry turns that answer into an exception. A command shared by
// several rows is found at the first of them. The scan is linear, up to 95 comparisons for an
// unknown name, and runs once for each registration.
bool isTableCommand(std::string_view command) {
    return std::any_of(TABLE.begin(), TABLE.end(),
                       [command](const CommandRow& row) { return row.command == command; });
}

}  // namespace frame::core
