/*
 * Drives the tournament commands through events on the core, with the test itself giving the
 * server's answers, and reads the outcome from the model, the raised events and the opened panels.
 * An accepted start loads opponents until there are enough, draws the bracket and evaluates it
 * once. Each later evaluation takes the result of the player's game and adds a step with half as
 * many entrants, until one is left or the player is out. The random source and the statistics are
 * shared by the whole process, so the fixture sets or resets them around each test.
 */
#include <gtest/gtest.h>

#include <set>

#include "frame/core/utils/RandomSource.h"
#include "online/tournament/Bracket.h"
#include "online/tournament/StartTournamentCommand.h"
#include "online/tournament/TournamentCommands.h"
#include "services/stats/StatCalls.h"
#include "support/OnlineFixture.h"

namespace online_test {
namespace {

using frame::core::events::UIEvent;
using frame::vos::UserPtr;
using online::tournament::Bracket;

// The language "fr_FR" is what the flag check for "fr" relies on, and an empty photo stands for an
// entrant without a picture.
UserPtr user(int id, const std::string& photo = "https://pics.example/x.png") {
    auto entry = std::make_shared<frame::vos::UserVO>();
    entry->userId = std::to_string(id);
    entry->username = "user" + std::to_string(id);
    entry->photo = photo;
    entry->language = "fr_FR";
    return entry;
}

// Ids run upwards from the given start: users(3, 100) gives 100, 101 and 102. Each call creates
// new objects, so entrants can be told apart by pointer.
std::vector<UserPtr> users(int count, int from = 1) {
    std::vector<UserPtr> list;
    for (int i = 0; i < count; ++i) {
        list.push_back(user(from + i));
    }
    return list;
}

class TournamentTest : public OnlineFixture {
protected:
    TournamentTest()
        : OnlineFixture({WorldEvent::LOAD_OPPONENTS, WorldEvent::EVALUATE_TOURNAMENT,
                         WorldEvent::ROUND, WorldEvent::WIN, WorldEvent::LOSE,
                         WorldEvent::UPDATE_USER_DATA, UIEvent::ADD_PANEL}) {
        install(online::tournament::registerTournamentCommands);
        // A fixed seed repeats the same draws in each run, so a failure can be reproduced.
        frame::core::utils::RandomSource::setGeneral(
            std::make_shared<frame::core::utils::SeededRandomSource>(7));
        // Gathers the panel names of all removals in one list. The cast passes over an event of
        // this type that is not a UIEvent and so carries no names.
        subscriptions.push_back(core.listen(UIEvent::REMOVE_PANEL, [this](platform::mvc::Event& e) {
            if (auto* ui = dynamic_cast<UIEvent*>(&e)) {
                removed.insert(removed.end(), ui->names.begin(), ui->names.end());
            }
        }));
        auto saloon = std::make_shared<frame::vos::SaloonVO>();
        // The lower bound of 3 for the entrants' medals in the start test comes from this saloon.
        saloon->id = std::string("s3");
        model.currentSaloon = saloon;
        // Lies outside the ids that users() hands out in these tests, so no entrant shares the
        // player's id.
        model.player.get()->userId = "999";
    }
    // Takes back the process-wide generator and statistics, which would otherwise carry over into
    // the next test.
    ~TournamentTest() override {
        frame::core::utils::RandomSource::setGeneral(nullptr);
        services::stats::StatCalls::resetState();
    }

    // Answers every opponent loading with the next list of sizes.
    void serveOpponents(std::vector<int> sizes) {
        // The last size repeats once the list is used up: {3, 7} gives 3, then 7 for each further
        // loading. The list must not be empty. Each answer replaces the pool instead of adding to
        // it, and the callback runs at once, so a repeated loading happens inside the first one.
        subscriptions.push_back(
            core.listen(WorldEvent::LOAD_OPPONENTS,
                        [this, sizes, next = std::size_t(0)](platform::mvc::Event& event) mutable {
                            const int size = sizes[std::min(next, sizes.size() - 1)];
                            ++next;
                            model.opponents = users(size, 100);
                            if (event.callback) {
                                event.callback();
                            }
                        }));
    }
    // As the opponents are served synchronously, the bracket is drawn, or the start given up, by
    // the time this returns.
    void startTournament(int perSide) {
        raise(WorldEvent::START_TOURNAMENT, perSide);
        transport.answer("startGame", json::object());
    }
    // A descriptor without a panel name becomes "", so an unexpected one still shows up in a
    // comparison of the whole list.
    std::vector<std::string> panelNames() const {
        std::vector<std::string> names;
        for (const auto& descriptor : panels()) {
            names.push_back(descriptor.value("panel", ""));
        }
        return names;
    }
    // Plays the player's current game to a win or a loss and evaluates.
    void finishGame(bool won) {
        // Both flags are set before the event, because the evaluation reads them to decide whether
        // the player stays in.
        model.victory = won;
        model.lose = !won;
        raise(WorldEvent::EVALUATE_TOURNAMENT);
    }
    // Dereferences the model's pointer, so call it only after a start that has succeeded.
    frame::vos::TournamentVO& tournament() { return *model.tournament.get(); }

    std::vector<std::string> removed;
};

TEST_F(TournamentTest, StartRegistersWithTheServerAndDrawsTheBracket) {
    // Four a side means 8 seats, so 7 opponents are needed beside the player: 3 are too few and
    // the second loading is just enough.
    serveOpponents({3, 7});
    startTournament(4);
    ASSERT_EQ(transport.sent.size(), 1u);
    EXPECT_EQ(transport.sent[0].first, "startGame");
    EXPECT_EQ(transport.sent[0].second, (json{{"gameType", "tournament"}, {"quantity", 4}}));
    EXPECT_EQ(removed, std::vector<std::string>{"SaloonsPanel"});
    EXPECT_TRUE(model.ignoreXPUpdates.get());
    EXPECT_EQ(count(WorldEvent::LOAD_OPPONENTS), 2u) << "a short loading must be asked for again";
    EXPECT_EQ(*last(WorldEvent::LOAD_OPPONENTS)->record(), (json{{"size", 8}}));

    ASSERT_TRUE(model.tournament.get());
    const auto& players = tournament().players;
    ASSERT_EQ(players.size(), 8u);
    EXPECT_TRUE(Bracket::contains(players, model.player.get()));
    // A set of pointers drops repeats, so 8 distinct values show that nobody was seated twice.
    EXPECT_EQ(std::set<UserPtr>(players.begin(), players.end()).size(), 8u);
    EXPECT_TRUE(model.opponents.get().empty()) << "the drawn entrants must leave the pool";
    for (const auto& entrant : players) {
        if (entrant == model.player.get()) {
            continue;
        }
        const auto medal = frame::models::GameModel::medalOf(entrant->saloons.get());
        EXPECT_GE(medal, 3) << "an entrant's medal is below the current saloon";
        EXPECT_LE(medal, 5);
        // The list of saloons begins with the first one, although the current saloon is s3.
        EXPECT_EQ(entrant->saloons.get().front(), "s1");
    }
    // The start raises this evaluation itself. It records the full bracket as the first step and
    // leaves the round at 0.
    EXPECT_EQ(count(WorldEvent::EVALUATE_TOURNAMENT), 1u);
    EXPECT_EQ(tournament().steps.size(), 1u);
    EXPECT_EQ(panelNames(), std::vector<std::string>{"Tournament4"});
    EXPECT_EQ(model.round.get(), 0);
}

TEST_F(TournamentTest, BadStartsAndRefusedStartsMakeNoTournament) {
    // Covers a wrong number, a number given as text, a JSON number that is not allowed, and no
    // data at all.
    for (std::any data :
         {std::any(5), std::any(std::string("4")), std::any(json(16)), std::any()}) {
        WorldEvent event(WorldEvent::START_TOURNAMENT, data);
        core.dispatchEvent(event);
    }
    EXPECT_TRUE(transport.sent.empty()) << "a start without 4 or 8 players a side was sent";
    raise(WorldEvent::START_TOURNAMENT, json(8));
    transport.answer("startGame", "cooldown", "error");
    EXPECT_FALSE(model.tournament.get());
    EXPECT_EQ(count(WorldEvent::LOAD_OPPONENTS), 0u);
    // A single alert means that the refusal opened it and the four bad starts above stayed silent.
    ASSERT_EQ(panels().size(), 1u);
    EXPECT_EQ(panels()[0]["title"]["key"], "err_title");
}

TEST_F(TournamentTest, EndlesslyShortLoadingStopsWithAnAlert) {
    // Two opponents can never fill the seven places, so only the limit on attempts ends the
    // loading.
    serveOpponents({2});
    startTournament(4);
    EXPECT_EQ(
        count(WorldEvent::LOAD_OPPONENTS),
        static_cast<std::size_t>(online::tournament::StartTournamentCommand::MAX_LOAD_ATTEMPTS));
    EXPECT_FALSE(model.tournament.get());
    ASSERT_FALSE(panels().empty());
    EXPECT_EQ(panels().back()["title"]["key"], "err_title");
}

TEST_F(TournamentTest, PlayerIsNeverSeatedLast) {
    for (std::size_t perSide : {4u, 8u}) {
        std::set<std::size_t> seats;
        // If 15 seats were equally likely, 300 draws would miss a given one with a chance of about
        // one in a billion, so a seat that never comes up points to the drawing, not to luck.
        for (int i = 0; i < 300; ++i) {
            const auto bracket =
                Bracket::seat(users(static_cast<int>(2 * perSide - 1)), model.player.get());
            ASSERT_EQ(bracket.size(), 2 * perSide);
            const auto seat = static_cast<std::size_t>(
                std::find(bracket.begin(), bracket.end(), model.player.get()) - bracket.begin());
            seats.insert(seat);
        }
        EXPECT_EQ(seats.count(2 * perSide - 1), 0u) << "the player sat on the last seat";
        // All seats but the last must occur: 7 for four a side, 15 for eight.
        EXPECT_EQ(seats.size(), 2 * perSide - 1) << "some seat before the last was never drawn";
    }
}

TEST_F(TournamentTest, WinningEveryRoundOfEightEndsWithTheResultPanel) {
    serveOpponents({7});
    startTournament(4);
    std::vector<std::size_t> sizes = {8};
    for (int game = 0; game < 3; ++game) {
        // Copied, not referenced: the evaluation adds to steps, which could move the stored lists.
        const auto previous = tournament().steps.back();
        finishGame(true);
        const auto step = tournament().steps.back();
        sizes.push_back(step.size());
        // Winner i comes from the pair 2i and 2i + 1 of the step before, so entrant 1 must have
        // sat at place 2 or 3.
        for (std::size_t i = 0; i < step.size(); ++i) {
            EXPECT_TRUE(step[i] == previous[2 * i] || step[i] == previous[2 * i + 1])
                << "entrant " << i << " of step " << game + 1 << " won no pair";
        }
        EXPECT_TRUE(Bracket::contains(step, model.player.get()));
        EXPECT_EQ(model.round.get(), game + 1);
        // True only after the second win, when 8 entrants have become 4 and then 2.
        EXPECT_EQ(services::stats::StatsVars::instance().is_final, step.size() == 2);
    }
    EXPECT_EQ(sizes, (std::vector<std::size_t>{8, 4, 2, 1}));
    EXPECT_EQ(count(WorldEvent::ROUND), 2u) << "the final is reported by WIN, not by a round";
    ASSERT_EQ(count(WorldEvent::WIN), 1u);
    EXPECT_EQ(model.opponentName.get(), "");
    EXPECT_EQ(services::stats::StatsVars::instance().tournament_type, 4);
    // One panel for each of the steps with 8, 4 and 2 entrants; the last step, with the winner
    // alone, opens none.
    EXPECT_EQ(panelNames(),
              (std::vector<std::string>{"Tournament4", "Tournament4", "Tournament4"}));
    // The result panel waits for the callback of WIN, so the test calls it by hand.
    last(WorldEvent::WIN)->callback();
    EXPECT_EQ(panels().back()["panel"], "TournamentResultPanel");
    EXPECT_EQ(panels().back()["entrants"], 8);
}

TEST_F(TournamentTest, LosingKeepsTheLastOpponentAndOpensTheLosePanel) {
    serveOpponents({15});
    startTournament(8);
    EXPECT_EQ(panelNames(), std::vector<std::string>{"Tournament8"});
    finishGame(true);
    const std::string opponent = model.opponentName.get();
    ASSERT_FALSE(opponent.empty());
    const auto step = tournament().steps.back();
    const auto seat = static_cast<std::size_t>(
        std::find(step.begin(), step.end(), model.player.get()) - step.begin());
    // Flipping the lowest bit gives the other seat of a pair: 4 becomes 5, and 5 becomes 4.
    EXPECT_EQ(step[seat ^ 1]->username.get(), opponent) << "the opponent is not the pair partner";
    EXPECT_EQ(model.opponentFlag.get(), "fr");
    EXPECT_EQ(model.opponentId.get(), std::stoi(step[seat ^ 1]->userId.get()));

    finishGame(false);
    // The bracket still gets its next step after a defeat, only without the player.
    EXPECT_FALSE(Bracket::contains(tournament().steps.back(), model.player.get()));
    EXPECT_EQ(model.opponentName.get(), opponent) << "the eliminated player's opponent changed";
    ASSERT_EQ(count(WorldEvent::LOSE), 1u);
    EXPECT_EQ(count(WorldEvent::WIN), 0u);
    last(WorldEvent::LOSE)->callback();
    EXPECT_EQ(panels().back()["panel"], "TournamentLosePanel");
    // Reports the size of the whole field, although only 4 entrants are left after two rounds.
    EXPECT_EQ(panels().back()["entrants"], 16);
}

TEST_F(TournamentTest, AnEntrantWithoutPhotoShowsTheAnonymousPicture) {
    auto tournamentVO = std::make_shared<frame::vos::TournamentVO>();
    // Built by hand without steps, so the evaluation starts from the players. The player at place
    // 0 meets user 5 at place 1, the one without a photo.
    tournamentVO->players = {model.player.get(), user(5, ""), user(6), user(7)};
    model.tournament = tournamentVO;
    raise(WorldEvent::EVALUATE_TOURNAMENT);
    EXPECT_EQ(model.opponentPhoto.get(), "assets/img/anonymous.png");
    EXPECT_EQ(model.opponentName.get(), "user5");
}

TEST_F(TournamentTest, EvaluationOfADecidedOrMissingTournamentDoesNothing) {
    raise(WorldEvent::EVALUATE_TOURNAMENT);
    auto decided = std::make_shared<frame::vos::TournamentVO>();
    decided->players = {model.player.get(), user(2)};
    // A last step with a single entrant marks the tournament as decided, so another evaluation
    // must not add a step or report the win again.
    decided->steps = {decided->players, {model.player.get()}};
    model.tournament = decided;
    raise(WorldEvent::EVALUATE_TOURNAMENT);
    EXPECT_EQ(decided->steps.size(), 2u);
    EXPECT_EQ(count(WorldEvent::WIN) + count(WorldEvent::LOSE), 0u);
}

TEST_F(TournamentTest, WinRoundSendsTheScoreWithTheCompletionBonus) {
    model.playerScore = 300;
    // The fraction shows how the sum is made whole: 300 + 50.7 is 350.7, and 350 is sent, so it is
    // cut off, not rounded.
    model.solitaireBonus = 50.7;
    auto table = engine::table::TableModel::create();
    for (std::size_t f = 0; f < engine::table::TableModel::FOUNDATION_COUNT; ++f) {
        engine::table::CardList cards;
        for (int v = 0; v < 13; ++v) {
            // Fills a foundation with 13 cards in the order 14, 2, 3 up to 13: v = 0 gives 14 and
            // v = 12 gives 13.
            cards.push_back(engine::table::CardVO::create(
                v == 0 ? 14 : v + 1, engine::table::TableModel::FOUNDATION_SUITS[f], true));
        }
        table->foundation(f).get()->addLasts(cards);
    }
    model.playerTableModel = table;
    raise(WorldEvent::ROUND);
    ASSERT_EQ(transport.sent.size(), 1u);
    EXPECT_EQ(transport.sent[0].first, "round");
    EXPECT_EQ(transport.sent[0].second, (json{{"score", 350}}));
    EXPECT_TRUE(services::stats::StatsVars::instance().user_won);
    transport.answer("round", json{{"cash", 4}});
    ASSERT_TRUE(last(WorldEvent::UPDATE_USER_DATA));

    // Drops the update raised by the accepted round, or the last check for UPDATE_USER_DATA would
    // find that one.
    raised.clear();
    model.playerTableModel = engine::table::TableModel::create();
    raise(WorldEvent::ROUND);
    // playerScore is not set again, and the figure is still 350, not 300: the first bonus has
    // stayed in the score, and the empty table adds no second one.
    EXPECT_EQ(transport.sent.back().second, (json{{"score", 350}}))
        << "the bonus needs four full foundations";
    transport.answer("round", "no tournament", "error");
    EXPECT_FALSE(last(WorldEvent::UPDATE_USER_DATA));
    ASSERT_EQ(panels().size(), 1u);
    EXPECT_EQ(panels()[0]["title"]["key"], "err_title");
}

}  // namespace
}  // namespace online_test
