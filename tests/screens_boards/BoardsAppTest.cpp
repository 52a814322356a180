// The whole app, headless on a manual clock, against the local game server,
// web API and leaderboard service on free loopback ports: a returning guest
// reaches the lobby, the boards hold seeded server-side results besides the
// guest's own, and the leaderboard and the friend board show them.
#include "BoardsAppFixture.h"

#include "frame/vos/UserVO.h"
#include "screens/shop/boards/FriendsView.h"
#include "screens/shop/boards/Leaderboard.h"

namespace boardsapp {
namespace {

using screens::shop::boards::FriendsView;
using screens::shop::boards::Leaderboard;

class BoardsApp : public BoardsAppFixture {};

TEST_F(BoardsApp, TheLeaderboardShowsServerResultsInOrderWithThePlayersWindowAndTheCountryFilter) {
    // Results the server paid: the guest and a second player, and more players around them.
    servers.seed(RETURNING_GUEST, "Guest", "en_US", 6, 900);
    servers.seed("700002", "Rival_2", "fr_FR", 9, 1400);
    const char* languages[] = {"en_US", "fr_FR", "de_DE"};
    for (int i = 0; i < 12; ++i) {
        servers.seed("7001" + std::to_string(10 + i), "P" + std::to_string(i), languages[i % 3],
                     12 + i, 100 * i + 2000);
    }
    for (int i = 0; i < 6; ++i) {
        servers.seed("7002" + std::to_string(10 + i), "Q" + std::to_string(i), languages[i % 3],
                     5 - (i % 5), 300);
    }
    startAsGuestToLobby();
    runFor(1000);
    openPanel("Leaderboard");
    std::shared_ptr<Leaderboard> board;
    ASSERT_TRUE(runUntil([&] {
        board = live<Leaderboard>("Leaderboard");
        return board && board->view() && board->view()->list(1)->rows().size() == 5;
    })) << "the daily board never drew the player's window";
    auto top = ids(board->view()->list(0));
    ASSERT_EQ(top.size(), 20u) << "every player with a win today";
    EXPECT_EQ(top.front(), "700121") << "the most wins today first";
    const auto rival = std::find(top.begin(), top.end(), "700002");
    const auto guest = std::find(top.begin(), top.end(), RETURNING_GUEST);
    ASSERT_TRUE(rival != top.end() && guest != top.end());
    EXPECT_LT(rival, guest) << "9 wins rank above 6";

    // The guest is in the top list, so the window stands around the guest's row.
    bool windowHoldsGuest = false;
    for (const auto& row : board->view()->list(1)->rows()) {
        windowHoldsGuest = windowHoldsGuest || row->isPlayer();
    }
    EXPECT_TRUE(windowHoldsGuest);
    runFor(400);
    screenshot("boards-leaderboard");

    // The country tab: only the guest's country.
    board->navigateClickHandler("US");
    ASSERT_TRUE(runUntil([&] {
        auto rows = ids(board->view()->list(0));
        return !rows.empty() && std::find(rows.begin(), rows.end(), "700002") == rows.end();
    })) << "the country board still lists a French player";
    for (const auto& row : board->view()->list(0)->rows()) {
        EXPECT_EQ(row->user()->flag(), "us") << row->user()->userId.get();
    }
    EXPECT_EQ(board->modifier(), Leaderboard::MODIFIER_COUNTRY);
}

// A board without winners: the all-time board and the hall of fame show the
// note over their lists, and its text says what it takes to be ranked.
TEST_F(BoardsApp, EmptyAllTimeAndHallOfFameBoardsShowTheNoteOfWhatItTakesToBeRanked) {
    startAsGuestToLobby();
    runFor(1000);
    openPanel("Leaderboard");
    std::shared_ptr<Leaderboard> board;
    ASSERT_TRUE(runUntil([&] {
        board = live<Leaderboard>("Leaderboard");
        return board && board->view() && !board->view()->waiterShown() &&
               !board->view()->btns().empty();
    })) << "the leaderboard never showed";
    auto note = [&]() -> std::string {
        platform::gpu::Container* clip = board->view()->noUserClip();
        if (clip == nullptr || !clip->visible() || clip->parent() == nullptr) {
            return "";
        }
        for (const auto& child : clip->children()) {
            if (auto* text = dynamic_cast<platform::gpu::TextField*>(child.get())) {
                return text->text();
            }
        }
        return "(a note without text)";
    };
    auto tapTab = [&](const std::string& key) {
        for (const auto& tab : board->view()->btns()) {
            if (tab->type() == key) {
                tap(*tab);
                return true;
            }
        }
        return false;
    };
    for (const char* tab : {"lbd_allTime", "lbd_hallOfFame"}) {
        SCOPED_TRACE(tab);
        ASSERT_TRUE(tapTab(tab)) << "the board has no tab " << tab;
        ASSERT_TRUE(runUntil([&] { return !board->view()->waiterShown() && !note().empty(); }))
            << "the empty board shows no note";
        runFor(400);
        EXPECT_EQ(note(), "You need at least 1 Win to be Ranked.");
        EXPECT_TRUE(board->view()->list(0)->rows().empty());
        EXPECT_TRUE(board->view()->list(1)->rows().empty());
        screenshot(std::string("boards-empty-") + tab);
    }
    EXPECT_EQ(board->view()->typeOfView(), "hallOfFame");
}

TEST_F(BoardsApp, TheFriendBoardComparesThePlayerWithAPlayingFriend) {
    startAsGuestToLobby();
    runFor(1000);
    auto rival = std::make_shared<frame::vos::UserVO>();
    rival->userId = "700002";
    rival->username = "Rival_2";
    rival->wins = 100;
    rival->coins = 1;
    model().playingFriends = std::vector<frame::vos::UserPtr>{rival};
    openPanel("FriendsView");
    std::shared_ptr<FriendsView> board;
    ASSERT_TRUE(runUntil([&] {
        board = live<FriendsView>("FriendsView");
        return board && board->view() && board->view()->list(1)->rows().size() == 2;
    }));
    EXPECT_EQ(ids(board->view()->list(0)), (std::vector<std::string>{"700002", RETURNING_GUEST}))
        << "by wins the friend leads";
    runFor(400);
    screenshot("boards-friend-board");
    EXPECT_EQ(ids(board->view()->list(1)).front(), RETURNING_GUEST) << "by coins the guest leads";
}

}  // namespace
}  // namespace boardsapp
