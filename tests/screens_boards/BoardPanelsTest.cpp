// The leaderboard and friend-board panels on the null renderer and a manual
// clock: the requests they send, the rows they draw from the replies, the
// cache, the note, failures and late replies, and the friend board's lists.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "frame/core/events/RemoteEvent.h"
#include "frame/vos/LaunchParams.h"
#include "frame/vos/PlayerVO.h"
#include "screens/shop/boards/BoardsRegistration.h"
#include "screens/shop/boards/FriendsView.h"
#include "screens/shop/boards/Leaderboard.h"
#include "services/web/RemoteRequest.h"
#include "ui/UiFixture.h"
#include "ui/panels/PanelFactory.h"

namespace {

using frame::vos::UserPtr;
using nlohmann::json;
using screens::shop::boards::FriendsView;
using screens::shop::boards::Leaderboard;
using services::web::RemoteCall;

// Both addresses are plain http on loopback, which the board accepts, while the public plain-http
// host in AnAddressThatIsNotHttpsIsNeverCalled gets no request. Nothing has to listen there: the
// fixture catches each call as an event and the test answers it by hand.
constexpr const char* BOARD_URL = "http://127.0.0.1:9/lb/board";
constexpr const char* HISTORY_URL = "http://127.0.0.1:9/lb/history";

// One user as the service sends it. The name is the id plus "_x", and a row shows the part before
// the underscore, so "p2_x" is drawn as "p2".
json userRecord(const std::string& id, double wins, int coins, const std::string& country = "us") {
    return {{"userId", id},
            {"userName", id + "_x"},
            {"wins", wins},
            {"coins", coins},
            {"country", country}};
}

// Stands in for the web service. A board raises a RemoteEvent, the listener stores the call, and
// the test plays the reply through the stored callback with answer(). Calls are addressed by the
// order in which they were sent.
class BoardPanelsTest : public uitest::UiFixture {
protected:
    // The player and the addresses are in the model before a test opens a board, since the request
    // is built from them: en_US gives country "us", 12 wins give value 12 and userId gives uid.
    void SetUp() override {
        uitest::UiFixture::SetUp();
        auto player = std::make_shared<frame::vos::PlayerVO>();
        player->userId = "me";
        player->username = "Me_1";
        player->language = "en_US";
        player->wins = 12;
        player->coins = 5000;
        model().player = player;
        auto params = std::make_shared<frame::vos::LaunchParams>();
        params->leaderboardApi = BOARD_URL;
        params->lbhistoryApi = HISTORY_URL;
        model().launchParams = params;
        // The call is copied out of the event, so its callback can still be run long after
        // dispatch, even once the board that sent it has closed.
        subscriptions.add(core->listen(frame::core::events::RemoteEvent::CALL,
                                       [this](platform::mvc::Event& event) {
                                           if (auto* call = event.dataAs<RemoteCall>()) {
                                               calls.push_back(*call);
                                           }
                                       }));
    }
    frame::models::GameModel& model() { return *core->gameModel(); }
    // Finds the posted field "data" and parses its JSON text. Without that field the result is
    // JSON null, which equals no object; an index that was never sent throws from at().
    json sentData(std::size_t index) {
        for (const auto& [name, value] : calls.at(index).request->postParams()) {
            if (name == "data") {
                return json::parse(value);
            }
        }
        return nullptr;
    }
    // Runs the callback directly, with nullopt for a failed request, then lets 0.2 seconds pass on
    // the manual clock so the board can act on the reply before the test looks at it.
    void answer(std::size_t index, const std::optional<std::string>& reply) {
        calls.at(index).callback(reply);
        advance(0.2);
    }
    std::shared_ptr<Leaderboard> openBoard() {
        auto board = std::make_shared<Leaderboard>("https://graph.example");
        open(board);
        advance(0.4);
        return board;
    }
    // A board of 5 top users, and neighbours around the player at rank 9.
    static std::string fiveTopAndNeighbours() {
        json top = json::array();
        for (int i = 0; i < 5; ++i) {
            top.push_back(userRecord("t" + std::to_string(i), 100 - i, 0));
        }
        // Both neighbour lists run from more wins to fewer, so p3 with 13 and m1 with 11 stand
        // next to the player's 12. Around rank 9 that makes p1, p2, p3 ranks 6, 7, 8 and m1, m2,
        // m3 ranks 10, 11, 12.
        json plus = json::array(
            {userRecord("p1", 15, 0), userRecord("p2", 14, 0), userRecord("p3", 13, 0)});
        json minus =
            json::array({userRecord("m1", 11, 0), userRecord("m2", 10, 0), userRecord("m3", 9, 0)});
        return json{{"leaderboard", top},
                    {"user_plus", plus},
                    {"user_minus", minus},
                    {"user_rank", 9},
                    {"user_data", {{"wins", 12}, {"coins", 300}}}}
            .dump();
    }

    std::vector<RemoteCall> calls;
};

std::vector<std::string> rowIds(screens::shop::boards::ListView* list) {
    std::vector<std::string> ids;
    for (const auto& row : list->rows()) {
        ids.push_back(row->user()->userId.get());
    }
    return ids;
}

TEST_F(BoardPanelsTest, TheDailyBoardAsksTheServiceAndDrawsTheTopAndThePlayersWindow) {
    auto board = openBoard();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].request->url(), BOARD_URL);
    EXPECT_TRUE(calls[0].errorReport) << "a failure must reach the board";
    json data = sentData(0);
    EXPECT_EQ(data, json({{"country", "us"},
                          {"metric", "wins"},
                          {"value", 12.0},
                          {"period", "daily"},
                          {"modifier", "none"},
                          {"gid", "vm"},
                          {"uid", "me"}}));
    EXPECT_TRUE(board->view()->waiterShown());

    answer(0, fiveTopAndNeighbours());
    EXPECT_FALSE(board->view()->waiterShown());
    auto* top = board->view()->list(0);
    auto* window = board->view()->list(1);
    ASSERT_EQ(top->rows().size(), 5u);
    // Medals count from 0 for the first row; -1 in the fourth row means no medal.
    EXPECT_EQ(top->rows()[0]->medal(), 0);
    EXPECT_EQ(top->rows()[3]->medal(), -1);
    // Five of the seven candidates fit: two above, the player, two below. p1 and m3 fall outside,
    // and the first row is rank 9 - 2 = 7.
    EXPECT_EQ(rowIds(window), (std::vector<std::string>{"p2", "p3", "me", "m1", "m2"}));
    EXPECT_EQ(window->rows()[0]->rank(), 7);
    EXPECT_TRUE(window->rows()[2]->isPlayer());
    EXPECT_TRUE(window->rows()[2]->hasFrame());
    EXPECT_EQ(window->rows()[2]->backgroundArt(), "LbItemBlue");
    EXPECT_EQ(window->rows()[0]->nameText()->text(), "p2");
    EXPECT_EQ(model().player.get()->dailyCoins.get(), 300)
        << "the daily record sets the daily values";
    // The key is period, metric and modifier joined by underscores, the same three values the
    // request carried.
    EXPECT_EQ(model().cachedLeaderboard.get().count("daily_wins_none"), 1u);
}

TEST_F(BoardPanelsTest, ACachedBoardOpensAgainWithoutAWebCall) {
    auto board = openBoard();
    answer(0, fiveTopAndNeighbours());
    // The half second lets the panel finish closing. The board opened next is a new object, so its
    // five window rows can come only from the cache in the model.
    removeNames({"Leaderboard"});
    advance(0.5);
    ASSERT_FALSE(live("Leaderboard"));
    openBoard();
    EXPECT_EQ(calls.size(), 1u) << "the cached daily board is drawn from the cache";
    auto again = std::dynamic_pointer_cast<Leaderboard>(live("Leaderboard"));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->view()->list(1)->rows().size(), 5u);
}

TEST_F(BoardPanelsTest, APlayerWithoutADailyRecordSeesTheNote) {
    auto board = openBoard();
    json top = json::array({userRecord("t0", 3, 0)});
    // user_data is false in place of an object when the player has no daily record. The top list
    // is still drawn; only the window gives way to the note.
    answer(0, json{{"leaderboard", top}, {"user_rank", 2}, {"user_data", false}}.dump());
    EXPECT_EQ(board->view()->list(0)->rows().size(), 1u);
    EXPECT_TRUE(board->view()->list(1)->rows().empty());
    ASSERT_NE(board->view()->noUserClip(), nullptr);
    EXPECT_TRUE(board->view()->noUserClip()->visible());
}

TEST_F(BoardPanelsTest, FailedOrMalformedRepliesEndTheSpinnerAndLateOnesAreIgnored) {
    auto board = openBoard();
    answer(0, std::nullopt);
    EXPECT_FALSE(board->view()->waiterShown()) << "a failed request never leaves the spinner";
    board->navigateClickHandler("coins");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(sentData(1)["value"], 5000);
    answer(1, "<html>not json</html>");
    EXPECT_FALSE(board->view()->waiterShown());
    EXPECT_TRUE(board->view()->list(0)->rows().empty());

    // This request stays open while the panel closes, so its callback runs with no board on
    // screen. The empty cache at the end shows that none of the three replies was stored: not the
    // failure, not the HTML, not the late one.
    board->navigateClickHandler("lbd_global");
    ASSERT_EQ(calls.size(), 3u);
    removeNames({"Leaderboard"});
    advance(0.5);
    answer(2, fiveTopAndNeighbours());  // must not touch the closed board
    EXPECT_EQ(model().cachedLeaderboard.get().size(), 0u);
}

TEST_F(BoardPanelsTest, TheHallOfFameShowsYesterdaysWinnersAndIsCachedWhateverItsResult) {
    auto board = openBoard();
    board->navigateClickHandler("lbd_hallOfFame");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].request->url(), HISTORY_URL);
    EXPECT_EQ(sentData(1), json({{"period", "history"}, {"gid", "vm"}}));
    EXPECT_EQ(board->view()->typeOfView(), "hallOfFame");
    answer(1, json{{"result", "success"},
                   {"lastwin_wins", userRecord("w", 9, 10)},
                   {"lastwin_coins", userRecord("c", 2, 900)},
                   {"history_wins", json::array({userRecord("w", 9, 10), userRecord("w2", 4, 1)})},
                   {"history_coins", json::array({userRecord("c", 2, 900)})}}
                  .dump());
    // Index 0 holds coins and index 1 wins, for the cards and the lists alike.
    ASSERT_NE(board->view()->topItem(0), nullptr);
    EXPECT_EQ(board->view()->topItem(0)->winnerName()->text(), "c");
    EXPECT_EQ(board->view()->topItem(1)->winnerName()->text(), "w");
    EXPECT_EQ(rowIds(board->view()->list(0)), (std::vector<std::string>{"c"}));
    EXPECT_EQ(rowIds(board->view()->list(1)), (std::vector<std::string>{"w", "w2"}));
    EXPECT_EQ(model().cachedLeaderboard.get().count("history_wins_none"), 1u);

    // The first daily request was never answered, so nothing is cached for it and returning to
    // daily sends the third call. A fourth would mean the hall of fame was fetched again.
    board->navigateClickHandler("lbd_daily");
    EXPECT_EQ(board->view()->topItem(0), nullptr) << "the cards leave with the hall of fame";
    board->navigateClickHandler("lbd_hallOfFame");
    EXPECT_EQ(calls.size(), 3u) << "daily asked once more, the hall of fame came from the cache";
}

TEST_F(BoardPanelsTest, AnAddressThatIsNotHttpsIsNeverCalled) {
    model().launchParams.get()->leaderboardApi = "http://board.example/lb";
    auto board = openBoard();
    EXPECT_TRUE(calls.empty());
    // With the call refused, no reply can arrive to end the spinner, so the board itself has to
    // leave it hidden.
    EXPECT_FALSE(board->view()->waiterShown());
}

TEST_F(BoardPanelsTest, TheFriendBoardComparesThePlayerWithTheFirstTenFriends) {
    std::vector<UserPtr> friends;
    for (int i = 0; i < 15; ++i) {
        auto friendUser = std::make_shared<frame::vos::UserVO>();
        friendUser->userId = "f" + std::to_string(i);
        friendUser->username = "F" + std::to_string(i) + "_z";
        // Apart from f3 the wins equal the index, so f12 also has 12 wins; it is outside the first
        // ten and must stay out in spite of that score.
        friendUser->wins = i == 3 ? 12 : i;  // f3 ties with the player
        friendUser->coins = 100 * i;
        friends.push_back(friendUser);
    }
    model().playingFriends = friends;
    model().onlineFriends = std::vector<json>{{{"userId", "f5"}}};
    auto board = std::make_shared<FriendsView>();
    open(board);
    advance(0.5);
    EXPECT_TRUE(board->view()->waiterShown()) << "the spinner covers the board for a second";
    advance(0.7);
    EXPECT_FALSE(board->view()->waiterShown());
    auto* wins = board->view()->list(0);
    auto* coins = board->view()->list(1);
    ASSERT_EQ(wins->rows().size(), 11u) << "ten friends and the player";
    ASSERT_EQ(coins->rows().size(), 11u);
    EXPECT_EQ(wins->rows()[0]->user()->userId.get(), "me");
    EXPECT_EQ(wins->rows()[1]->user()->userId.get(), "f3") << "the player before an equal friend";
    // Frame 0 is the online marker, which the player's own row shows too; friends absent from
    // onlineFriends get frame 1. The metric icon is frame 1 for wins and 0 for coins.
    EXPECT_EQ(wins->rows()[0]->onlineFrame(), 0);
    EXPECT_EQ(wins->rows()[0]->metricIconFrame(), 1);
    EXPECT_EQ(coins->rows()[0]->metricIconFrame(), 0);
    for (const auto& row : wins->rows()) {
        EXPECT_NE(row->user()->userId.get(), "f12") << "only the first ten friends";
        if (row->user()->userId.get() == "f5") {
            EXPECT_EQ(row->onlineFrame(), 0) << "an online friend shows the marker";
        } else if (!row->isPlayer()) {
            EXPECT_EQ(row->onlineFrame(), 1);
        }
    }
}

TEST_F(BoardPanelsTest, ClosingAFriendBoardWithinASecondFillsNothing) {
    auto board = std::make_shared<FriendsView>();
    open(board);
    // The board closes before its one-second fill is due. The further 1.5 seconds run past that
    // moment, so a fill still pending would show up here.
    advance(0.4);
    removeNames({"FriendsView"});
    advance(1.5);
    EXPECT_EQ(board->view(), nullptr);
}

TEST_F(BoardPanelsTest, RegistrationMakesBothBoardsByName) {
    screens::shop::boards::registerBoards({"https://graph.example"});
    EXPECT_TRUE(ui::panels::PanelFactory::has("Leaderboard"));
    EXPECT_TRUE(ui::panels::PanelFactory::has("FriendsView"));
    // The factory's registry is static and outlives the test, so both names are taken out again
    // for the tests that follow.
    ui::panels::PanelFactory::unregisterPanel("Leaderboard");
    ui::panels::PanelFactory::unregisterPanel("FriendsView");
}

}  // namespace
