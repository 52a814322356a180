// Two players race through the local servers: the app, driven by touches,
// and a scripted second player on the same online and engine classes. They
// are matched on one seed, each sees the other's foundations and score move,
// a chat line of one shows on the other, an end on one starts its own
// countdown box and the other's opponent countdown, and both games end with
// one winner.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "AppHarness.h"
#include "ScriptedPlayer.h"
#include "engine/table/TableModel.h"
#include "frame/core/events/GamePayloads.h"
#include "frame/core/events/PanelRequest.h"
#include "platform/controls/TextInput.h"
#include "platform/gpu/TextField.h"
#include "platform/sdl/SdlTextInput.h"
#include "screens/game/chat/ChatMsg.h"
#include "screens/game/chat/GpuChatView.h"
#include "screens/game/chat/PrivateChatView.h"
#include "screens/game/chat/ShowMessages.h"
#include "screens/game/controls/GpuGameEndTimer.h"
#include "ui/panels/AlertPanel.h"

namespace {

using frame::core::events::WorldEvent;

class TwoPlayersE2E : public ::testing::Test, protected gamee2e::AppDriver {
protected:
    // Both sides turn together.
    bool race(const std::function<bool()>& done, int limit = 400'000) {
        return runUntil(
            [&] {
                if (rival) {
                    rival->poll();
                }
                return done();
            },
            limit);
    }

    // The app and the scripted rival, matched on one seed, up to the app's
    // game screen and the rival's mirror of it.
    bool startMatch() {
        if (!logInAsGuest()) {
            return false;
        }
        runFor(500);
        closeSettings();
        const std::string salt =
            gamee2e::developmentSettings().at("gameServerSalt").get<std::string>();
        rival = std::make_unique<gamee2e::ScriptedPlayer>("880002", salt, servers.gamePort, clock);
        if (!race([&] { return servers.game->sessionByName("880002") != nullptr; })) {
            return false;
        }
        servers.matches->useSeedOnce(424242);
        rival->raise(WorldEvent::START_PVP);
        if (!race([&] { return servers.matches->waitingCount() == 1; })) {
            return false;
        }
        WorldEvent start(WorldEvent::START_PVP);
        root->core()->dispatchEvent(start);
        return race([&] { return controls() != nullptr && rival->model().opponentWatcher.get(); });
    }

    std::unique_ptr<gamee2e::ScriptedPlayer> rival;
    std::vector<std::string> appResults;
};

// What the window's keyboard delivers, one SDL event at a time.
SDL_Event textEvent(std::uint32_t type, const std::string& text) {
    SDL_Event event{};
    event.type = type;
    char* field = type == SDL_TEXTINPUT ? event.text.text : event.edit.text;
    std::strncpy(field, text.c_str(), SDL_TEXTINPUTEVENT_TEXT_SIZE - 1);
    return event;
}
SDL_Event keyDown(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    return event;
}

TEST_F(TwoPlayersE2E, TwoPlayersSeeEachOtherChatAndEndWithOneWinner) {
    ASSERT_TRUE(logInAsGuest());
    auto results = root->core()->listen(
        frame::core::events::UIEvent::ADD_PANEL, [this](platform::mvc::Event& event) {
            std::string name;
            if (const auto* descriptor = event.dataAs<nlohmann::json>()) {
                name = descriptor->value("panel", "");
            } else if (const auto* request = event.dataAs<frame::core::events::PanelRequest>()) {
                name = request->panel();
            }
            if (name == "PvPResultPanel" || name == "PvPLosePanel") {
                appResults.push_back(name);
            }
        });
    runFor(500);
    closeSettings();
    const std::string salt = gamee2e::developmentSettings().at("gameServerSalt").get<std::string>();
    rival = std::make_unique<gamee2e::ScriptedPlayer>("880002", salt, servers.gamePort, clock);
    ASSERT_TRUE(race([&] { return servers.game->sessionByName("880002") != nullptr; }))
        << "the second player never logged in";
    servers.matches->useSeedOnce(424242);
    rival->raise(WorldEvent::START_PVP);
    ASSERT_TRUE(race([&] { return servers.matches->waitingCount() == 1; }));
    WorldEvent start(WorldEvent::START_PVP);
    root->core()->dispatchEvent(start);
    ASSERT_TRUE(race([&] { return controls() != nullptr && rival->model().opponentWatcher.get(); }))
        << "the match did not start on both sides";
    EXPECT_EQ(model().seed.get(), 424242u);
    EXPECT_EQ(rival->model().seed.get(), 424242u) << "the two sides deal different games";
    EXPECT_FALSE(model().isVirtual.get());
    race([] { return false; }, 1500);

    // The app's taps move a card to a foundation; the rival's mirror shows it.
    screens::game::host::GameTable* table = controls()->playerTable();
    ASSERT_NE(table, nullptr);
    const auto mine = model().playerTableModel.get();
    for (int round = 0; round < 12 && foundationCards(mine) == 0; ++round) {
        for (std::size_t column = 6; column <= 12 && foundationCards(mine) == 0; ++column) {
            auto card = table->deck(column)->lastCard();
            if (card && card->stage() != nullptr) {
                tap(*card);
                race([] { return false; }, 1200);
                ASSERT_EQ(tableMismatch(), "") << "after a tap on column " << column - 5;
            }
        }
        if (foundationCards(mine) == 0) {
            tap(*table->deck(0)->gpuView());
            race([] { return false; }, 1200);
            ASSERT_EQ(tableMismatch(), "") << "after a draw";
        }
    }
    ASSERT_GT(foundationCards(mine), 0u) << "no tap put a card on a foundation";
    ASSERT_TRUE(race([&] { return foundationCards(rival->model().opponentTableModel.get()) > 0; }))
        << "the app's move never reached the rival's mirror";
    EXPECT_TRUE(race([&] { return rival->model().opponentScore.get() > 0; }))
        << "the rival never saw the app's score";

    // The rival's move shows on the app's opponent foundations.
    auto theirs = rival->model().playerTableModel.get();
    auto column = theirs->table1.get();
    auto foundation = theirs->foundation1.get();
    rival->raise(WorldEvent::SEND_MOVE, frame::core::events::SendMoveData{
                                            column, foundation, {column->getLastCard()}, false});
    ASSERT_TRUE(race([&] { return foundationCards(model().opponentTableModel.get()) > 0; }))
        << "the rival's move never reached the app's opponent table";

    // A chat line of the rival rises in the app's chat.
    rival->raise(WorldEvent::SEND_CHAT_MESSAGE, std::string("good luck"));
    ASSERT_TRUE(race([&] {
        auto* chat = controls()->chat();
        return chat != nullptr && chat->view() != nullptr &&
               !chat->view()->showMsg()->msgViews().empty();
    })) << "the rival's line never showed in the app's chat";
    EXPECT_EQ(controls()->chat()->view()->showMsg()->msgViews()[0]->text()->text(), "good luck");

    // A magic joker against a human: the table shows its model afterwards.
    auto* joker = controls()->view()->jokerButton();
    ASSERT_TRUE(race([&] { return joker->enable(); })) << "Joker never came on";
    tap(*joker);
    race([] { return false; }, 4500);
    EXPECT_FALSE(model().magicJokerInProgress.get()) << "the joker never completed";
    EXPECT_EQ(tableMismatch(), "") << "after the joker";

    // The app, ahead, ends the game with End and the alert's first button:
    // its countdown box shows its own side and follows the count, and when the
    // count runs out both sides have one result.
    race([] { return false; }, 6500);
    auto* end = controls()->view()->endButton();
    ASSERT_TRUE(end->enable());
    tap(*end);
    race([] { return false; }, 300);
    auto alert = panel<ui::panels::AlertPanel>("AlertPanel");
    ASSERT_NE(alert, nullptr) << "End opened no question";
    tap(*alert->view().buttons()[0]);
    ASSERT_TRUE(race([&] { return model().countdown.get() > 0; }))
        << "ending while ahead started no countdown";
    auto* box = controls()->view()->endGameTimer();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->type(), screens::game::controls::GpuGameEndTimer::PLAYER);
    // The server relays the app's "notifyEndGame": the rival's countdown runs
    // as the opponent's.
    ASSERT_TRUE(race([&] {
        return rival->model().countdownTimer.get() != nullptr &&
               rival->model().opponentCountdown.get();
    })) << "the rival never heard that the app ended";
    race([] { return false; }, 2000);
    EXPECT_NE(box->timeText()->text(), "01:01") << "the box does not follow the count";
    ASSERT_TRUE(race([&] { return controls() == nullptr; }, 2'000'000))
        << "the app's game never ended";
    ASSERT_TRUE(race([&] {
        return rival->opened("PvPResultPanel") || rival->opened("PvPLosePanel");
    })) << "the rival's game never ended";
    EXPECT_NE(rival->opened("PvPResultPanel"), rival->opened("PvPLosePanel"))
        << "the rival both won and lost";
    // The side that ended behind lost at once; the other one was told it won.
    const bool rivalWon = rival->opened("PvPResultPanel");
    ASSERT_TRUE(race([&] { return !appResults.empty(); })) << "the app showed no result";
    EXPECT_EQ(appResults.back(), rivalWon ? "PvPLosePanel" : "PvPResultPanel")
        << "both sides won or both lost";
}

// A line typed on the app's keyboard, through the window's text input, reaches
// the other player; the input takes text only while focused, shows an input
// method's composition, keeps to 50 characters, and gives the prompt back as
// soon as a touch elsewhere takes its focus.
TEST_F(TwoPlayersE2E, ALineTypedInTheChatReachesTheOtherPlayer) {
    platform::sdl::SdlTextInput keyboard;
    ASSERT_TRUE(startMatch()) << "the match did not start on both sides: " << failure();
    ASSERT_TRUE(race([&] { return controls()->chat() != nullptr; })) << "no chat";
    auto* bar = controls()->chat()->view();
    ASSERT_NE(bar->msgTxt(), nullptr) << "a head-to-head chat without free text";
    auto* input = bar->msgTxt();
    auto type = [&](const std::string& text) {
        for (char c : text) {
            ASSERT_TRUE(keyboard.handleEvent(textEvent(SDL_TEXTINPUT, std::string(1, c))));
        }
    };

    EXPECT_FALSE(keyboard.handleEvent(textEvent(SDL_TEXTINPUT, "x")))
        << "text was taken with no input focused";
    EXPECT_FALSE(SDL_IsTextInputActive()) << "text input runs with no input focused";
    tap(*bar->plusBtn());
    race([] { return false; }, 100);
    ASSERT_TRUE(input->hasFocus()) << "a tap on the bar gave the input no focus";
    EXPECT_TRUE(SDL_IsTextInputActive());
    EXPECT_FALSE(bar->promptShown());

    keyboard.handleEvent(textEvent(SDL_TEXTEDITING, "ka"));
    EXPECT_EQ(input->text(), "");
    EXPECT_EQ(input->field().text(), "ka") << "the composition does not show";
    keyboard.handleEvent(textEvent(SDL_TEXTINPUT, "\xE3\x81\x8B"));
    EXPECT_EQ(input->field().text(), "\xE3\x81\x8B");
    keyboard.handleEvent(keyDown(SDLK_BACKSPACE));
    type("  good gamf");
    keyboard.handleEvent(keyDown(SDLK_BACKSPACE));
    type("e ");
    EXPECT_EQ(input->text(), "  good game ");
    screenshot("two-players-chat-typing.png");
    EXPECT_TRUE(keyboard.handleEvent(keyDown(SDLK_RETURN)));
    ASSERT_TRUE(race([&] {
        auto line = rival->model().chatMessage.get();
        return line != nullptr && line->text == "good game";
    })) << "the typed line never reached the other player";
    ASSERT_FALSE(bar->showMsg()->msgViews().empty());
    EXPECT_EQ(bar->showMsg()->msgViews()[0]->text()->text(), "good game")
        << "the app shows not its own line";
    EXPECT_EQ(input->text(), "");
    EXPECT_TRUE(input->hasFocus()) << "Enter took the focus";
    EXPECT_FALSE(bar->promptShown()) << "the prompt covers the next line";

    type(std::string(60, 'x'));
    EXPECT_EQ(input->text(), std::string(platform::controls::TextInput::DEFAULT_MAX_CHARS, 'x')
                                 .substr(0, screens::game::chat::GpuChatView::MAX_CHARS))
        << "the input took more than 50 characters";
    for (int i = 0; i < 50; ++i) {
        keyboard.handleEvent(keyDown(SDLK_BACKSPACE));
    }
    EXPECT_EQ(input->text(), "");

    // A touch elsewhere ends the typing: the prompt is back at once.
    tap(*controls()->playerTable()->deck(0)->gpuView());
    EXPECT_FALSE(input->hasFocus());
    EXPECT_FALSE(SDL_IsTextInputActive());
    EXPECT_TRUE(bar->promptShown()) << "the prompt did not come back on focus-out";
    EXPECT_FALSE(keyboard.handleEvent(textEvent(SDL_TEXTINPUT, "x")));
    screenshot("two-players-chat-typed.png");
}

}  // namespace
