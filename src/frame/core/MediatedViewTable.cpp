/*
 * Holds the fixed list of view class names and hands it out as a read-only span. Nothing is built
 * or changed at run time, so a reader may keep the span for the life of the program.
 */
#include "frame/core/MediatedViewTable.h"

#include <array>

namespace frame::core {
namespace {

// The size is written out and must equal the number of names, now 9 + 10 + 24 + 11 = 54. A name
// too many does not compile, but one too few leaves an empty string_view at the end that callers
// would receive as a class name.
constexpr std::array<std::string_view, 54> CLASSES{
    // Dialogs and alerts.
    "AlertPanel", "ConnectionLostPanel", "ExitRequestPanel", "JokerRequestPanel", "LevelUpPanel",
    "LogoutPanel", "OpponentLeftPanel", "RateRequestPanel", "WaitPanel",
    // The game screen.
    "Game", "BonusGame", "DeckView", "HiddenCardsDeckView", "TableDeckView", "WasteDeckView",
    "KlondikeSolitaireTable", "KlondikeSolitaireOpponentTable", "TableControlsView",
    "PrivateChatView",
    // Lobby and match screens.
    "BackgroundsPanel", "SaloonsPanel", "SaloonsView", "CarouselView", "HUDPanel", "HUDView",
    "MenuView", "SettingsPanel", "Tournament4", "Tournament8", "TournamentTypePanel",
    "WaitingOpponentsPanel", "WaitOrUnlockPanel", "WaitForUnlockPanel", "InvitePanel",
    "OnlineFriendsListView", "OnlineListView", "ChallengePanel", "ChallengeRequestPanel",
    "ChallengeSaloonPanel", "ChallengeTypePanel", "WaitingForChallengePanel", "SurpassFriendPanel",
    "PvPPricePanel",
    // Shop, leaderboard and result screens.
    "Leaderboard", "FriendsView", "PurchaseCoinsPanel", "PurchaseCashPanel", "SalePanel",
    "PromotionPanel", "TournamentResultPanel", "TournamentLosePanel", "PvPResultPanel",
    "PvPLosePanel", "BonusResultPanel"};

}  // namespace

std::span<const std::string_view> mediatedViewClasses() {
    return CLASSES;
}

}  // namespace frame::core
