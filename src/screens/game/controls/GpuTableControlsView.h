// The frame of the game screen around the two tables, drawn in a design space
// 746 units wide: End, Joker and Undo with their price tooltips, both
// players' avatars, names and scores, the opponent's foundation slots with
// the "VS" mark (the bonus bar in the bonus game), the empty slots of the
// player's table, the shuffle indicator and the countdown box. The tables'
// GPU views, the tutorial overlay, the chat bar and the drag layer live
// inside it. Presses go to the owner as key strings.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/bind/Subscription.h"
#include "screens/game/host/ChatHost.h"
#include "screens/game/host/TutorHost.h"
#include "ui/controls/GpuAvatarGame.h"
#include "ui/controls/GpuButton.h"
#include "ui/gpu/GpuAbstractView.h"

namespace frame::models {
class GameModel;
}
namespace platform::gpu {
class Image;
class TextField;
}  // namespace platform::gpu
namespace screens::game::tutorial {
class GpuTutorGame;
}

namespace screens::game::controls {

class GpuGameBonusBar;
class GpuGameEndTimer;
class GpuShuffleClip;

class GpuTableControlsView : public ui::gpu::GpuAbstractView,
                             public host::TutorHost,
                             public host::ChatHost {
public:
    static constexpr float DESIGN_WIDTH = 746;
    static constexpr const char* TYPE_PLAYER = "PLAYER";
    static constexpr const char* TYPE_OPPONENT = "OPPONENT";

    // dragLayer gives the layer that dragged cards pass in, kept on top; it
    // may give null while no drag manager exists.
    GpuTableControlsView(ui::controls::KeyCallback clickCallBack, bool isBonus,
                         frame::models::GameModel& gameModel,
                         std::function<std::shared_ptr<platform::gpu::Node>()> dragLayer);
    ~GpuTableControlsView() override;

    ui::controls::GpuButton* jokerButton() const override { return jokerBtn_.get(); }
    ui::controls::GpuButton* undoButton() const override { return underBtn_.get(); }
    ui::controls::GpuButton* endButton() const override { return endBtn_.get(); }
    platform::gpu::TextField* playerScoreText() const override { return playerScoreTxt_.get(); }
    platform::gpu::TextField* opponentScoreText() const { return opponentScoreTxt_.get(); }
    platform::gpu::TextField* noteText() const { return note_.get(); }
    ui::controls::GpuAvatarGame* playerAvatar() const { return avaPlayer_.get(); }
    ui::controls::GpuAvatarGame* opponentAvatar() const { return avaOpponent_.get(); }
    platform::gpu::TextField* playerNameText() const { return playerName_.get(); }
    platform::gpu::TextField* opponentNameText() const { return opponentName_.get(); }
    GpuGameBonusBar* bonusBar() const { return bonusBar_.get(); }
    GpuGameEndTimer* endGameTimer() const { return endGameTimer_.get(); }
    GpuShuffleClip* shuffleClip() const { return shuffleClip_.get(); }
    platform::gpu::Image* vsMark() const { return vs_.get(); }
    platform::gpu::Image* opponentSlots() const { return opponentSlots_.get(); }
    bool isBonus() const { return isBonus_; }

    void buttonToPlace() override;
    void redrawHost() override { redraw(); }
    void redraw();

    void setAvatars(const ui::controls::AvatarUser& player,
                    const std::optional<ui::controls::AvatarUser>& opponent);
    void showScore(const std::string& side, int score);
    void showBonusScore(int coins, int percent, bool onlyIncrease = true);
    // With no side or seconds at 0 or below the box hides.
    void showTimer(const std::string& side, int seconds);
    // One appearance of the shuffle indicator; it fades out after hideDelay seconds.
    void showShuffle(double hideDelay);

    void setChat(std::shared_ptr<platform::gpu::Node> chat) override;
    platform::gpu::Container* chatParent() const override { return parent(); }
    platform::gpu::Node* chat() const { return chat_.get(); }
    void setTutor(std::shared_ptr<tutorial::GpuTutorGame> tutor);
    tutorial::GpuTutorGame* tutor() const { return tutor_.get(); }

    void destroy(bool flag = true) override;

protected:
    void onStage() override;

private:
    std::shared_ptr<platform::gpu::Image> addImage(const char* art, float x, float y);
    void keepOverlaysOnTop();
    void setAvatar(const ui::controls::AvatarUser& user, float x, float y, bool player);

    ui::controls::KeyCallback clickCallBack_;
    bool isBonus_;
    frame::models::GameModel& gameModel_;
    std::function<std::shared_ptr<platform::gpu::Node>()> dragLayer_;
    std::shared_ptr<ui::controls::GpuButton> endBtn_;
    std::shared_ptr<ui::controls::GpuButton> jokerBtn_;
    std::shared_ptr<ui::controls::GpuButton> underBtn_;
    std::shared_ptr<platform::gpu::TextField> playerScoreTxt_;
    std::shared_ptr<platform::gpu::TextField> opponentScoreTxt_;
    std::shared_ptr<platform::gpu::TextField> playerName_;
    std::shared_ptr<platform::gpu::TextField> opponentName_;
    std::shared_ptr<ui::controls::GpuAvatarGame> avaPlayer_;
    std::shared_ptr<ui::controls::GpuAvatarGame> avaOpponent_;
    std::shared_ptr<platform::gpu::TextField> note_;
    std::shared_ptr<platform::gpu::Image> opponentSlots_;
    std::shared_ptr<platform::gpu::Image> vs_;
    std::shared_ptr<GpuGameBonusBar> bonusBar_;
    std::shared_ptr<GpuGameEndTimer> endGameTimer_;
    std::shared_ptr<GpuShuffleClip> shuffleClip_;
    std::shared_ptr<platform::gpu::Node> chat_;
    std::shared_ptr<tutorial::GpuTutorGame> tutor_;
    int lastPlayerScore_ = 0;
    int lastOpponentScore_ = 0;
    platform::bind::Subscription resize_;
};

}  // namespace screens::game::controls
