// The panel manager's core and UI services of the UI tests, with the lobby's
// art at its generated sizes, five saloons ("s1" and "s2" open), a player
// and a fake picture loader that completes when told to.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/models/GameModel.h"
#include "frame/sound/SoundModel.h"
#include "online/data/LobbyState.h"
#include "platform/mvc/Event.h"
#include "screens/lobby/BackgroundsPanel.h"
#include "screens/lobby/GpuBackgroundsView.h"
#include "screens/lobby/LobbyServices.h"
#include "screens/lobby/SaloonsPanel.h"
#include "screens/lobby/SaloonsView.h"
#include "ui/UiFixture.h"

namespace lobbytest {

class FakePictures final : public screens::lobby::PictureLoader {
public:
    void load(const std::string& path, std::function<void()> done) override {
        paths.push_back(path);
        pending.push_back(std::move(done));
    }
    // Completes every load asked for so far.
    void finish() {
        auto calls = std::move(pending);
        pending.clear();
        for (auto& call : calls) {
            call();
        }
    }
    std::vector<std::string> paths;
    std::vector<std::function<void()>> pending;
};

class FakePromotion final : public screens::lobby::PromotionData {
public:
    bool isPromoDataReady() const override { return ready; }
    bool ready = false;
};

// A copy of an event of a recorded type.
struct Recorded {
    std::string type;
    std::shared_ptr<platform::mvc::Event> event;
};

class LobbyFixture : public uitest::UiFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    // The lobby's corner menu needs the sound model.
    void configureCore(frame::core::CoreSetup& setup) override {
        setup.soundModel = [](platform::mvc::EventDispatcher&) {
            return std::make_shared<frame::sound::SoundModel>(frame::sound::SoundServices{});
        };
    }

    screens::lobby::LobbyServices services() const { return {pictures, promotion, {}}; }
    frame::models::GameModel& gameModel() { return *core->gameModel(); }
    frame::vos::PlayerVO& player() { return *gameModel().player.get(); }
    frame::vos::SaloonPtr saloon(int number) {
        return gameModel().saloons.get()[static_cast<std::size_t>(number - 1)];
    }

    // Opens the background and the lobby, with the lobby pictures loaded and
    // the carousel's cards built.
    screens::lobby::SaloonsPanel& openLobby();
    screens::lobby::SaloonsView& lobbyView() { return lobby->view(); }
    // Records every event of these types dispatched on the core.
    void watch(const std::vector<std::string>& types);
    std::vector<Recorded> events(const std::string& type) const;
    // The class names of the panels asked for (ADD_PANEL requests), in order.
    std::vector<std::string> requestedPanels() const;
    std::vector<std::string> sounds() const;

    std::shared_ptr<FakePictures> pictures = std::make_shared<FakePictures>();
    std::shared_ptr<FakePromotion> promotion = std::make_shared<FakePromotion>();
    std::shared_ptr<screens::lobby::SaloonsPanel> lobby;
    std::vector<Recorded> log;
};

}  // namespace lobbytest
