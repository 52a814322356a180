/*
 * Compares the command table with a written-out list of event types and command names, then checks
 * the rules that lookups depend on: a type occurs once, a command may serve several types, and an
 * unknown type finds nothing. The last test does the same kind of check on the list of mediated
 * view classes. The comparison goes by position, so a row that is added, removed or moved in the
 * table needs the same change at the same place in GOLDEN.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "frame/core/CommandTable.h"
#include "frame/core/MediatedViewTable.h"

namespace {

using frame::core::CommandRow;
using frame::core::commandTable;

// The type strings as they travel through the system, misspellings included;
// written out here rather than taken from the event classes so that a changed
// constant shows up.
const std::vector<std::pair<std::string, std::string>> GOLDEN = {
    {"WorldEvent::Init", "InitCommand"},
    {"WorldEvent::Undo", "UndoCommand"},
    {"WordlEvent::UpdatePoints", "UpdatePointsCommand"},
    {"WorldEvent::CancelGame", "CancelGameCommand"},
    {"WorldEvent::StartTutorialGame", "StartTutorialGameCommand"},
    {"WorldEvent::StartPVP", "StartPVPCommand"},
    {"WorldEvent::StartDirectGameCommand", "StartDirectGameCommand"},
    {"WorldEvent::StartBonus", "StartBonusGameCommand"},
    {"WorldEvent::StartTournament", "StartTournamentCommand"},
    {"WorldEvent::EvaluateTournament", "EvaluateTournamentCommand"},
    {"WorldEvent::USE_MAGIC_JOKER", "UseMagicJokerCommand"},
    {"WorldEvent::DestroyGameData", "DestroyGameDataCommand"},
    {"WorldEvent::AIWin", "OpponentWinCommand"},
    {"WorldEvent::PlayerWin", "PlayerWinCommand"},
    {"WorldEvent::InitConnection", "InitConnectionCommand"},
    {"WorldEvent::FinishUserLoadCommand", "FinishUserLoadCommand"},
    {"WorldEvent::Reconnection", "ReconnectionCommand"},
    {"WorldEvent::ReLogin", "ReLoginCommand"},
    {"WorldEvent::Login", "LoginCommand"},
    {"WorldEvent::CheckConnection", "CheckConnectionCommand"},
    {"WorldEvent::LoadConfig", "LoadConfigCommand"},
    {"WorldEvent::GetDBInfo", "LoadUserDataCommand"},
    {"WorldEvent::Win", "WinGameCommand"},
    {"WorldEvent::Round", "WinRoundCommand"},
    {"WorldEvent::Lose", "LoseGameCommand"},
    {"WorldEvent::UpdateSaloons", "UpdateSaloonsCommand"},
    {"WorldEvent::JoinSaloon", "JoinSaloonCommand"},
    {"WorldEvent::GetCurrentTime", "GetCurrentTimeCommand"},
    {"WorldEvent::LaunchTimer", "LaunchTimerCommand"},
    {"WorldEvent::ResetCooldown", "ResetCooldownCommand"},
    {"WorldEvent::SendCardsSequence", "SendCardsSequenceCommand"},
    {"WorldEvent::TurnCards", "TurnCardsCommand"},
    {"WorldEvent::SendMove", "SendMoveCommand"},
    {"WorldEvent::UpdateUsersData", "UpdateUsersDataCommand"},
    {"WorldEvent::getUserFriends", "LoadUserFriendsCommand"},
    {"WorldEvent::getFacebookFriends", "GetFacebookFriendsCommand"},
    {"WorldEngine::SendPreserveUndo", "SendPreserveUndoCommand"},
    {"WorldEvent::SendUndo", "SendUndoCommand"},
    {"WorldEvent::TrackGameStart", "TrackGameStartCommand"},
    {"WorldEvent::TrackGameMove", "TrackGameMoveCommand"},
    {"WorldEvent::TrackGamePreserveUndo", "TrackGamePreserveUndoCommand"},
    {"WorldEvent::TrackGameUndo", "TrackGameUndoCommand"},
    {"WorldEvent::TrackGameEnd", "TrackGameEndCommand"},
    {"WorldEvent::TrackGameRequest", "TrackGameCommand"},
    {"WorldEvent::TRackGameTurnCards", "TrackGameTurnCardsCommand"},
    {"WordlEvent::LoadOpponents", "LoadOpponentsCommand"},
    {"WorldEvent::GetOnlineFriends", "GetOnlineFriendsCommand"},
    {"WorldEvent::InitiateChallengeGame", "InitiateChallengeGameCommand"},
    {"WorldEvent::SetupChallengeGame", "SetupChallengeGameCommand"},
    {"WorldEvent::ChallengeRegistered", "ChallengeRegisteredCommand"},
    {"WorldEvent::ChallengeSendDecision", "SendChallengeDecisionCommand"},
    {"WorldEvent::ChallengeCancel", "CancelChallengeCommand"},
    {"WorldEvent::FriendLoginLogout", "FriendLoginLogoutCommand"},
    {"WorldEvent:SendChatMessage", "SendChatMessageCommand"},
    {"WorldEvent::OpponentGiveUp", "OpponentGiveUpCommand"},
    {"WorldEvent::PlayerGiveUp", "PlayerGiveUpCommand"},
    {"WorldEvent::OpponentEndGame", "OpponentEndGameCommand"},
    {"WorldEvent::NotifyEndGame", "NotifyEndGameCommand"},
    {"WorldEvent::StoreUserData", "StoreUserDataCommand"},
    {"WorldEvent::Ping", "PingCommand"},
    {"WorldEvent::LoadSounds", "LoadSoundsCommand"},
    {"WorldEvent::PlayMusic", "PlayWorldEngineMusicCommand"},
    {"WorldEvent::ToggleMusic", "ToggleMusicCommand"},
    {"WorldEvent::ToggleSound", "ToggleSoundCommand"},
    {"WorldEvent::LevelUp", "LevelUpCommand"},
    {"WorldEvent::Rematch", "RematchCommand"},
    {"WorldEvent::CancelRematch", "CancelRematchCommand"},
    {"WorldEvent::PersistData", "PersistDataCommand"},
    {"GameEvent::Reset", "ResetGameCommand"},
    {"GameEvent:AutoPlay", "AutoPlayCommand"},
    {"GameEvent::MakeSnapshot", "MakeSnapshotCommand"},
    {"GameEvent::RestoreSnapshot", "RestoreSnapshotCommand"},
    {"GameEvent::PreserveUndo", "PreserveUndoCommand"},
    {"GameEvent::Redo", "RedoCommand"},
    {"GameEvent::CheckForVictory", "CheckForVictoryCommand"},
    {"GameEvent::CheckForLose", "CheckForPossibleMovesCommand"},
    {"GameEvent::MagicJoker", "MagicJokerBoosterCommand"},
    {"GameEvent:Hint", "HintCommand"},
    {"GameEvent::DoubleClickCard", "DblClickCardCommand"},
    {"GameEvent::AIPlay", "AIPlayCommand"},
    {"UIEvent::AddPanel", "AddPanelCommand"},
    {"UIEvent::RemovePanel", "RemovePanelCommand"},
    {"UIEvent::OnPanelRemoved", "RemovePanelCommand"},
    {"UIEvent::RemoveAll", "RemovePanelCommand"},
    {"TooltipEvent::AddTooltip", "AddTooltipCommand"},
    {"TooltipEvent::RemverTooltip", "RemoveTooltipCommand"},
    {"SoundEvent::PlayMusic", "PlayMusicCommand"},
    {"SoundEvent::PlaySound", "PlaySoundCommand"},
    {"SoundEvent::PauseSound", "PauseSoundCommand"},
    {"SoundEvent::ResumeSound", "ResumeSoundCommand"},
    {"SoundEvent::StopSound", "StopSoundCommand"},
    {"SoundEvent::StopMusic", "StopMusicCommand"},
    {"ExternalSoundEvent::PlayMusic", "PlayExternalMusicCommand"},
    {"ExternalSoundEvent::PlaySound", "PlayExternalSoundCommand"},
    {"RemoteEvent::Call", "RemoteCallCommand"},
};

// Types are compared as exact text, so "WorldEvent:SendChatMessage" with its single colon and
// "WorldEngine::SendPreserveUndo" with its different prefix have to stay as they are. Tidying up
// one of them in the table alone makes its row fail here. Only type and command are compared; the
// owner of a row is not part of GOLDEN and is checked for one row in the lookup test.
TEST(CommandTable, EveryRowHasItsExactTypeAndCommand) {
    auto table = commandTable();
    // Ends the test when the sizes differ. The loop runs to the table's size and uses the same
    // index for GOLDEN, so a longer table would read past the end of the list.
    ASSERT_EQ(table.size(), GOLDEN.size());
    for (size_t i = 0; i < table.size(); ++i) {
        // The row number in the message is the place to look. If a row is inserted at index 5,
        // rows 0 to 4 still agree and the ones after it are compared with their former neighbours,
        // so the first failure marks the insertion.
        EXPECT_EQ(table[i].type, GOLDEN[i].first) << "row " << i;
        EXPECT_EQ(table[i].command, GOLDEN[i].second)
            << "row " << i << " (" << GOLDEN[i].first << ")";
    }
}

// findCommandRow returns a single row for a type, so of two rows with the same type one could
// never be found through it. Commands are free to repeat; only types have to be unique.
TEST(CommandTable, NoTwoRowsShareAType) {
    std::set<std::string_view> types;
    for (const CommandRow& row : commandTable()) {
        // insert returns a pair whose second part is false when the text is already in the set, so
        // the second of two equal types is the one reported.
        EXPECT_TRUE(types.insert(row.type).second) << "type used twice: " << row.type;
    }
}

// Collects the types in table order, so the comparison fixes their sequence as well as their
// number. A fourth type for RemovePanelCommand, or one of the three moved to another command,
// fails here. "UIEvent::AddPanel" stands next to them in the table but has its own command and is
// not collected.
TEST(CommandTable, OneCommandServesTheThreePanelRemovalTypes) {
    std::vector<std::string_view> types;
    for (const CommandRow& row : commandTable()) {
        if (row.command == "RemovePanelCommand") {
            types.push_back(row.type);
        }
    }
    EXPECT_EQ(types, (std::vector<std::string_view>{
                         "UIEvent::RemovePanel", "UIEvent::OnPanelRemoved", "UIEvent::RemoveAll"}));
}

TEST(CommandTable, LooksUpRowsByType) {
    // A useful sample because the command cannot be derived from the type: CheckForLose leads to
    // CheckForPossibleMovesCommand, so the name must really come from the row.
    const CommandRow* row = frame::core::findCommandRow("GameEvent::CheckForLose");
    // Ends the test on a null result, since the following lines dereference the pointer.
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->command, "CheckForPossibleMovesCommand");
    EXPECT_EQ(row->owner, frame::core::CommandOwner::Engine);
    // SendUndo has a row but SendRedo has none. An unknown type gives a null pointer rather than
    // some default row, so a caller has to test the result before using it.
    EXPECT_EQ(frame::core::findCommandRow("WorldEvent::SendRedo"), nullptr);
}

// Duplicates are reported one by one in the loop, and because a set keeps only one of each name,
// the size of 54 counts distinct classes. Adding or removing a view class means changing this
// number too.
TEST(MediatedViewTable, ListsTheFiftyFourClassesOnce) {
    std::set<std::string_view> names;
    for (std::string_view name : frame::core::mediatedViewClasses()) {
        EXPECT_FALSE(name.empty());
        EXPECT_TRUE(names.insert(name).second) << "listed twice: " << name;
    }
    EXPECT_EQ(names.size(), 54u);
    // The count alone would still be 54 if one name were swapped for another, so six names are
    // looked up as samples. They must match exactly, including the small v in "PvPPricePanel"; a
    // change to a name outside these six is not noticed here as long as it stays unique and not
    // empty.
    for (std::string_view expected : {"AlertPanel", "DeckView", "KlondikeSolitaireOpponentTable",
                                      "Tournament8", "PvPPricePanel", "BonusResultPanel"}) {
        EXPECT_TRUE(names.count(expected)) << expected << " is missing";
    }
}

}  // namespace
