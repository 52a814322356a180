// The controller of the game screen's frame: it decides when End, Joker and
// Undo may be pressed, asks before the player ends a game, makes the joker
// button glow when no move is left, counts down to the idle hint, makes up
// the tournament bot's chat lines, follows the end-game countdown, shows the
// shuffle indicator now and then, runs the tutorial game's steps and closes
// the game when the server cancels it. Its GPU half is GpuTableControlsView.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/bind/Subscription.h"
#include "screens/game/host/GameScreenServices.h"
#include "ui/panels/ViewBase.h"

namespace frame::models {
class GameModel;
}
namespace platform::gpu {
class Container;
class Node;
}  // namespace platform::gpu
namespace platform::runtime {
class Timer;
}
namespace screens::game::host {
class GameTable;
}
namespace screens::game::chat {
class PrivateChatView;
}

namespace screens::game::controls {

class GpuTableControlsView;
class TutorialGameFlow;

class TableControlsView : public ui::panels::ViewBase {
public:
    static constexpr const char* TYPE_PLAYER = "PLAYER";
    static constexpr const char* TYPE_OPPONENT = "OPPONENT";
    static constexpr const char* CLICK_JOKER = "click.joker";
    static constexpr const char* CLICK_UNDO = "click.undo";
    static constexpr const char* CLICK_EXIT = "click.exit";
    static constexpr std::int64_t CHECK_INTERVAL_MS = 1000;
    static constexpr std::int64_t END_BUTTON_DELAY_MS = 6000;
    static constexpr std::int64_t JOKER_SPACING_MS = 2000;
    static constexpr std::int64_t TEARDOWN_RETRY_MS = 100;
    // A joker move longer than this is taken as lost: teardown goes on.
    static constexpr int TEARDOWN_RETRIES = 50;
    static constexpr int COUNTDOWN_SECONDS = 61;

    // Whether every game screen of the run gets an overlay for the End tips.
    static inline bool showEndGameTutorial = false;
    static void resetStatics() { showEndGameTutorial = false; }

    // gpuView is the game panel's GPU view, parent of the frame; it outlives the controls.
    TableControlsView(platform::gpu::Container& gpuView, const host::GameScreenServices& services,
                      bool isBonus = false);
    ~TableControlsView() override;

    std::string_view className() const override { return "TableControlsView"; }
    void inject(const platform::mvc::Injector& injector) override;
    void initialize() override;
    void onRemovedFromStage() override;

    void initChat();
    void setPlayerTable(std::shared_ptr<host::GameTable> table);
    void setOpponentTable(std::shared_ptr<host::GameTable> table);
    host::GameTable* playerTable() const { return playerTable_.get(); }

    // The End action: the countdown box for the player and the give-up request.
    void endGame();
    void viewCtrlClick(const std::string& key);
    void checkControlEnabled();

    GpuTableControlsView* view() const { return view_.get(); }
    chat::PrivateChatView* chat() const { return chat_.get(); }
    TutorialGameFlow* tutorialFlow() const { return tutorial_.get(); }
    const std::optional<std::string>& winType() const { return winType_; }
    bool showEndGameButton() const { return showEndGameButton_; }
    bool hasShufflePending() const { return shufflePending_; }
    bool hasBotChatTimer() const { return botChat_ != nullptr; }
    bool isBonus() const { return isBonus_; }
    frame::models::GameModel& gameModel() const { return *gameModel_; }
    platform::mvc::EventDispatcher* core() const { return dispatcher; }
    const host::GameScreenServices& services() const { return services_; }

    // The shuffle delay in seconds for the configuration, or none when it
    // would start a timer that fires at once every frame.
    static std::optional<double> shuffleDelay(double minDelay, double maxDelay, double random);
    // The bot-chat period in milliseconds, or none for a period that is not above 0.
    static std::optional<std::int64_t> botChatPeriodMs(double periodSeconds);
    // The bonus bar's percent of coins in full; 0 when full is 0.
    static int bonusPercent(double coins, double full);

private:
    void onPlayerScore(std::int32_t score);
    void onOpponentScore(std::int32_t score);
    void onGameCancelled(bool cancelled);
    void onCountdown(std::int32_t countdown);
    void onServerTime(std::int64_t time);
    void onJokerHint();
    void onOpponentGiveUp();
    void useJoker();
    void showEndGameAlert();
    void scheduleShuffle();
    void shuffle();
    void botChatTick();
    void finishTeardown();
    void dispatch(const char* type);
    std::int64_t now() const;

    platform::gpu::Container& gpuView_;
    host::GameScreenServices services_;
    bool isBonus_;
    frame::models::GameModel* gameModel_ = nullptr;
    std::shared_ptr<GpuTableControlsView> view_;
    std::int64_t startTimestamp_;
    std::int64_t jokerTimestamp_ = 0;
    bool showEndGameButton_ = true;
    std::optional<std::string> winType_;
    std::unique_ptr<platform::runtime::Timer> checkInterval_;
    std::unique_ptr<platform::runtime::Timer> botChat_;
    platform::bind::Subscription shuffleCall_;
    bool shufflePending_ = false;
    platform::bind::Subscription teardownRetry_;
    int teardownRetries_ = 0;
    std::shared_ptr<host::GameTable> playerTable_;
    std::shared_ptr<host::GameTable> opponentTable_;
    std::shared_ptr<chat::PrivateChatView> chat_;
    std::unique_ptr<TutorialGameFlow> tutorial_;
    platform::bind::SubscriptionBag listeners_;
    std::shared_ptr<platform::gpu::Node> glow_;
};

}  // namespace screens::game::controls
