// The tutorial overlay: a 70 % black layer that swallows taps, a text panel
// with a mascot, a pointing finger, and the few objects of the screen that a
// step is about, lifted above the dark layer so that they stay bright and
// alone can be touched. The table controls' flow calls the game's steps.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/Point.h"
#include "screens/lobby/TutorOverlay.h"
#include "screens/lobby/intro/LobbyTutorSteps.h"

namespace platform::gpu {
class Image;
class NineSliceImage;
class TextField;
}  // namespace platform::gpu
namespace ui::controls {
class GpuButton;
}
namespace screens::game::host {
class GameTable;
class TutorHost;
}  // namespace screens::game::host
namespace screens::lobby::intro {
class LobbyTutorHost;
}

namespace screens::game::tutorial {

class TutorFinger;

class GpuTutorGame : public lobby::TutorOverlay, public lobby::intro::LobbyTutorSteps {
public:
    static constexpr float PANEL_WIDTH = 490;
    static constexpr float PANEL_HEIGHT = 130;

    // The host is not owned and outlives the overlay (it is the overlay's
    // parent and destroys it): the table controls or the lobby view.
    explicit GpuTutorGame(host::TutorHost& host);
    explicit GpuTutorGame(lobby::intro::LobbyTutorHost& lobbyHost);
    ~GpuTutorGame() override;

    void redraw(float x, float y, float width, float height);
    void redraw(platform::gpu::Point offset, platform::gpu::Point size) override;

    void step1();
    void step2(std::function<void()> onTap);
    void step3();
    void step4(std::function<void()> onTap);
    void step5();
    void step7();
    void step7a(std::function<void()> onTap);
    void step8a(bool dim = false);
    void step8b(bool dim = false);
    void step9();
    void step10(std::function<void()> onTap);
    void hide();

    void tournamentStep() override { step9(); }
    void bonusStep(std::function<void()> onDimTap) override { step10(std::move(onDimTap)); }
    void hideSteps() override { hide(); }

    void setPlayerTable(std::shared_ptr<host::GameTable> table) { playerTable_ = std::move(table); }
    void setOpponentTable(std::shared_ptr<host::GameTable> table) {
        opponentTable_ = std::move(table);
    }

    ui::controls::GpuButton* background() const { return bg_.get(); }
    platform::gpu::TextField* text() const { return txt_.get(); }
    platform::gpu::NineSliceImage* panel() const { return panel_.get(); }
    TutorFinger* finger() const { return finger_.get(); }
    const std::vector<std::shared_ptr<platform::gpu::Node>>& specialArts() const {
        return specialArts_;
    }
    // The step shown, or empty.
    const std::string& currentStep() const { return step_; }

    void destroy(bool flag = false) override;

protected:
    void drawScreen() override;

private:
    void onBgClick();
    void clearPrevStep();
    void setPositionByStep(const std::string& id, platform::gpu::Point panelPlace,
                           const std::string& mascot, platform::gpu::Point mascotPlace,
                           float scaleX = 1, float scaleY = 1);
    // Moves a node into the overlay at the same place on the screen, on top.
    void toLocalCrd(const std::shared_ptr<platform::gpu::Node>& node);
    platform::gpu::Point getLocalCrd(const platform::gpu::Node& node) const;
    void liftDeck(host::GameTable* table, std::size_t index);
    void liftAceStep(std::size_t column, std::size_t foundation, const char* picture);
    void addReward(const char* text);
    void buttonStep(ui::controls::GpuButton* button, const std::string& id,
                    platform::gpu::Point panelPlace, const std::string& mascot,
                    platform::gpu::Point mascotPlace, float scaleX, float scaleY);
    void endGameStep(const std::string& id, bool dim);

    host::TutorHost* host_ = nullptr;
    lobby::intro::LobbyTutorHost* lobbyHost_ = nullptr;
    std::shared_ptr<ui::controls::GpuButton> bg_;
    std::shared_ptr<platform::gpu::NineSliceImage> panel_;
    std::shared_ptr<platform::gpu::TextField> txt_;
    std::shared_ptr<platform::gpu::Image> mascot_;
    std::shared_ptr<TutorFinger> finger_;
    std::function<void()> callBack_;
    std::function<void()> stepRedraw_;
    std::shared_ptr<host::GameTable> playerTable_;
    std::shared_ptr<host::GameTable> opponentTable_;
    std::vector<std::shared_ptr<platform::gpu::Node>> specialArts_;
    std::string step_;
};

}  // namespace screens::game::tutorial
