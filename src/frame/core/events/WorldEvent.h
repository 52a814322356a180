// The event of the online flow and of most requests between subsystems. It always bubbles.
#pragma once

#include <string>
#include <utility>

#include "platform/mvc/Event.h"

namespace frame::core::events {

// The type string alone tells these events apart, and the command table allows one row per type,
// so a new constant needs a text no other event uses. Payloads travel type-erased: requests
// answered by an AbstractServerCommand pass nlohmann::json, whereas table events pass the C++
// records of GamePayloads.h. With the default getParams, data that is not JSON is sent to the
// server as an empty object.
class WorldEvent : public platform::mvc::Event {
public:
    static constexpr const char* INIT = "WorldEvent::Init";
    static constexpr const char* DESTROY_GAME_DATA = "WorldEvent::DestroyGameData";
    static constexpr const char* CANCEL_GAME = "WorldEvent::CancelGame";
    static constexpr const char* START_PVP = "WorldEvent::StartPVP";
    // Raised when a head-to-head start is refused, so the screen that asked stops waiting.
    static constexpr const char* START_PVP_FAILED = "WorldEvent::StartPVPFailed";
    static constexpr const char* START_BONUS = "WorldEvent::StartBonus";
    static constexpr const char* START_TOURNAMENT = "WorldEvent::StartTournament";
    static constexpr const char* EVALUATE_TOURNAMENT = "WorldEvent::EvaluateTournament";
    static constexpr const char* UPDATE_USER_DATA = "WorldEvent::UpdateUsersData";
    // The text after the prefix is in capitals, unlike its neighbours; comparison is
    // case-sensitive.
    static constexpr const char* USE_MAGIC_JOKER = "WorldEvent::USE_MAGIC_JOKER";
    // The text says AIWin, so a search of logs or tables for OPPONENT_WIN by its string must look
    // for that.
    static constexpr const char* OPPONENT_WIN = "WorldEvent::AIWin";
    static constexpr const char* PLAYER_WIN = "WorldEvent::PlayerWin";
    static constexpr const char* LOGIN = "WorldEvent::Login";
    static constexpr const char* INIT_CONNECTION = "WorldEvent::InitConnection";
    // The text ends in "Command" though the constant does not; START_DIRECT_GAME is the same.
    static constexpr const char* FINISH_USER_LOAD = "WorldEvent::FinishUserLoadCommand";
    static constexpr const char* RECONNECTION = "WorldEvent::Reconnection";
    static constexpr const char* RE_LOGIN = "WorldEvent::ReLogin";
    static constexpr const char* TO_FACEBOOK = "WorldEvent::ToFacebook";
    static constexpr const char* LOAD_CONFIG = "WorldEvent::LoadConfig";
    static constexpr const char* GET_DB_INFO = "WorldEvent::GetDBInfo";
    static constexpr const char* UPDATE_SALOONS = "WorldEvent::UpdateSaloons";
    static constexpr const char* JOIN_SALOON = "WorldEvent::JoinSaloon";
    static constexpr const char* WIN = "WorldEvent::Win";
    static constexpr const char* ROUND = "WorldEvent::Round";
    static constexpr const char* LOSE = "WorldEvent::Lose";
    static constexpr const char* GET_CURRENT_TIME = "WorldEvent::GetCurrentTime";
    static constexpr const char* LAUNCH_TIMER = "WorldEvent::LaunchTimer";
    static constexpr const char* RESET_COOLDOWN = "WorldEvent::ResetCooldown";
    static constexpr const char* SEND_CARDS_SEQUENCE = "WorldEvent::SendCardsSequence";
    // Carries TurnCardsData, whose defaults mean face up and no joker, so a sender turning cards
    // face down must set value to false.
    static constexpr const char* TURN_CARDS = "WorldEvent::TurnCards";
    // Carries SendMoveData. Its decks and cards are shared pointers to the table's objects, not
    // snapshots, so a reader that waits before using them sees any later change.
    static constexpr const char* SEND_MOVE = "WorldEvent::SendMove";
    static constexpr const char* UNDO = "WorldEvent::Undo";
    // The prefix is WorldEngine here, and UPDATE_POINTS and LOAD_OPPONENTS have their own spelling
    // too. Code that picks out these events by the prefix "WorldEvent::" would miss all three, so
    // compare whole constants.
    static constexpr const char* SEND_PRESERVE_UNDO = "WorldEngine::SendPreserveUndo";
    static constexpr const char* SEND_UNDO = "WorldEvent::SendUndo";
    static constexpr const char* SEND_REDO = "WorldEvent::SendRedo";
    // Carries UpdatePointsData. The player flag defaults to true, and score and scoreAdded are
    // optional, so a reader must check that they are set before using them.
    static constexpr const char* UPDATE_POINTS = "WordlEvent::UpdatePoints";
    // This text and the next begin with a small "g" after the prefix, while GET_ONLINE_FRIENDS has
    // a capital.
    static constexpr const char* GET_USER_FRIENDS = "WorldEvent::getUserFriends";
    static constexpr const char* GET_FACEBOOK_FRIENDS = "WorldEvent::getFacebookFriends";
    static constexpr const char* TRACK_GAME_START = "WorldEvent::TrackGameStart";
    static constexpr const char* TRACK_GAME_MOVE = "WorldEvent::TrackGameMove";
    static constexpr const char* TRACK_GAME_PRESERVE_UNDO = "WorldEvent::TrackGamePreserveUndo";
    static constexpr const char* TRACK_GAME_UNDO = "WorldEvent::TrackGameUndo";
    static constexpr const char* TRACK_GAME_END = "WorldEvent::TrackGameEnd";
    static constexpr const char* TRACK_GAME_REQUEST = "WorldEvent::TrackGameRequest";
    static constexpr const char* LOAD_OPPONENTS = "WordlEvent::LoadOpponents";
    // The second letter after "Track" style names differs here: the text has "TRack", so building
    // it from the pattern of the other tracking types would not match.
    static constexpr const char* TRACK_GAME_TURN_CARDS = "WorldEvent::TRackGameTurnCards";
    static constexpr const char* START_TUTORIAL_GAME = "WorldEvent::StartTutorialGame";
    static constexpr const char* GET_ONLINE_FRIENDS = "WorldEvent::GetOnlineFriends";
    static constexpr const char* FRIEND_LOGIN_LOGOUT = "WorldEvent::FriendLoginLogout";
    static constexpr const char* START_DIRECT_GAME = "WorldEvent::StartDirectGameCommand";
    static constexpr const char* PRE_UNDO = "WorldEvent::PreUndo";
    // One colon after the prefix, as in GameEvent::HINT.
    static constexpr const char* SEND_CHAT_MESSAGE = "WorldEvent:SendChatMessage";
    static constexpr const char* OPPONENT_GIVE_UP = "WorldEvent::OpponentGiveUp";
    static constexpr const char* PLAYER_GIVE_UP = "WorldEvent::PlayerGiveUp";
    static constexpr const char* OPPONENT_END_GAME = "WorldEvent::OpponentEndGame";
    static constexpr const char* NOTIFY_END_GAME = "WorldEvent::NotifyEndGame";
    static constexpr const char* STORE_USER_DATA = "WorldEvent::StoreUserData";
    static constexpr const char* PING = "WorldEvent::Ping";
    static constexpr const char* UPDATE_FRIENDS_STATUS = "WorldEvent::UpdateFriendsStatus";
    static constexpr const char* LOAD_SOUNDS = "WorldEvent::LoadSounds";
    static constexpr const char* PLAY_MUSIC = "WorldEvent::PlayMusic";
    static constexpr const char* TOGGLE_MUSIC = "WorldEvent::ToggleMusic";
    static constexpr const char* TOGGLE_SOUND = "WorldEvent::ToggleSound";
    static constexpr const char* LEVEL_UP = "WorldEvent::LevelUp";
    static constexpr const char* REMATCH = "WorldEvent::Rematch";
    // CANCEL_REMATCH and REMATCH_CANCELLED are separate types; a listener on one does not receive
    // the other.
    static constexpr const char* CANCEL_REMATCH = "WorldEvent::CancelRematch";
    static constexpr const char* REMATCH_CANCELLED = "WorldEvent::RematchCancelled";
    static constexpr const char* INITIATE_CHALLENGE_GAME = "WorldEvent::InitiateChallengeGame";
    static constexpr const char* SETUP_CHALLENGE_GAME = "WorldEvent::SetupChallengeGame";
    static constexpr const char* CHALLENGE_REGISTERED = "WorldEvent::ChallengeRegistered";
    static constexpr const char* CHALLENGE_SEND_DECISION = "WorldEvent::ChallengeSendDecision";
    static constexpr const char* CHALLENGE_CANCEL = "WorldEvent::ChallengeCancel";
    static constexpr const char* PERSIST_DATA = "WorldEvent::PersistData";
    static constexpr const char* COIN = "WorldEvent::Coin";
    static constexpr const char* XP = "WorldEvent::XP";
    static constexpr const char* TICKET = "WorldEvent::Ticket";
    static constexpr const char* FRIEND_LIST_UPDATED = "WorldEvent::FriendListUpdated";
    static constexpr const char* CHECK_CONNECTION = "WorldEvent::CheckConnection";

    // The callback is the sender's continuation. AbstractServerCommand keeps it as eventCallback
    // together with a copy of the event, since the reply comes after this dispatch is over; its
    // base handlers do not run it, so a subclass that should continue the sender must call it
    // itself. Bubbling is fixed, as in GameEvent.
    explicit WorldEvent(std::string type, std::any data = {}, platform::mvc::Callback callback = {})
        : Event(std::move(type), std::move(data), std::move(callback),
                platform::mvc::Bubbles::Yes) {}
    PLATFORM_EVENT_CLASS(WorldEvent)
    bool payloadIsForCommand() const override { return true; }
};

}  // namespace frame::core::events
