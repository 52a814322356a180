/*
 * Prepares a lobby for UI tests without real art or a server: plain coloured textures stand for
 * the pictures, and five saloons and a player are written straight into the game model. SetUp()
 * fills the assets and the model, after which openLobby() can show the panels. Events reach the
 * log only for types passed to watch() beforehand, and events(), requestedPanels() and sounds()
 * read nothing but that log.
 */
#include "support/LobbyFixture.h"

#include <cstdio>

#include "frame/core/events/PanelRequest.h"
#include "frame/core/events/UIEvent.h"
#include "frame/sound/ExternalSoundEvent.h"

namespace lobbytest {

using frame::vos::SaloonVO;

namespace {

void addLobbyArt(platform::assets::AssetManager& assets) {
    // Each pair is width, then height, in the order fromColor() takes them.
    const std::map<std::string, std::pair<int, int>> sizes = {
        {"LobbyCardBack0000", {490, 320}},
        {"LobbyShadow0000", {500, 320}},
        {"CarouselArrow0000", {80, 120}},
        {"PlayButton0000", {170, 72}},
        {"Lock0000", {76, 76}},
        {"Bonus0000", {200, 150}},
        {"Turney0000", {200, 150}},
        {"Tuorney0000", {200, 150}},
        {"MoreGamesButton0000", {100, 100}},
        {"LeaderboardButton0000", {100, 100}},
        {"FriendsButton0000", {100, 100}},
        {"SaleButton0000", {100, 100}},
        {"FbButton0000", {260, 80}},
        {"CoinsIndicator0000", {230, 64}},
        {"CashIndicator0000", {230, 64}},
        {"XpIndicator0000", {230, 64}},
        {"AddButton0000", {46, 46}},
        {"XpIndicatorBg0000", {180, 44}},
        {"XpIndicatorProgress0000", {156, 26}},
        {"LeaderboardCDBg0000", {125, 86}},
    };
    for (const auto& [name, size] : sizes) {
        assets.addTexture(name,
                          platform::gpu::Texture::fromColor(size.first, size.second, 0xFF808080));
    }
    // Gives s1 to s5 and c1 to c5, one of each per saloon; the s names equal the saloon ids that
    // SetUp() assigns.
    for (int i = 1; i <= 5; ++i) {
        assets.addTexture("s" + std::to_string(i),
                          platform::gpu::Texture::fromColor(1400, 1050, 0xFF406080));
        assets.addTexture("c" + std::to_string(i),
                          platform::gpu::Texture::fromColor(446, 196, 0xFF604080));
    }
    for (int i = 0; i < 12; ++i) {
        char name[32];
        // Pads to four digits, from TimerClip0000 to TimerClip0011. That is 13 characters and the
        // terminator, well within the buffer.
        std::snprintf(name, sizeof name, "TimerClip%04d", i);
        assets.addTexture(name, platform::gpu::Texture::fromColor(80, 80, 0xFFFFD21E));
    }
}

}  // namespace

// The base set-up comes first because the assets and the model are used below. Static lobby state
// outlives a fixture, so it is reset here as well as in TearDown(), and a test does not depend on
// which one ran before it.
void LobbyFixture::SetUp() {
    uitest::UiFixture::SetUp();
    online::data::LobbyState::setComplete(false);
    screens::lobby::GpuBackgroundsView::resetStatics();
    screens::lobby::SaloonsView::resetStatics();
    addLobbyArt(*assets);
    dictionary = {{"wait_for_n_seconds", "Wait %time%"}, {"play", "Play"}};

    std::vector<frame::vos::SaloonPtr> saloons;
    for (int i = 1; i <= 5; ++i) {
        auto saloon = std::make_shared<SaloonVO>();
        saloon->id = "s" + std::to_string(i);
        // The levels run 0, 5, 10, 15, 20, while only the first two saloons are opened. The second
        // is thus open although it asks for level 5 and the player below has level 1.
        saloon->minPlayerLevel = 5 * (i - 1);
        saloon->opened = i <= 2;
        // Timer ids differ by kind and by saloon (v1, t1, b1, v2 and so on), so a cooldown stored
        // under one id does not match another.
        saloon->versusTimerId = "v" + std::to_string(i);
        saloon->versusCooldown = 90;
        saloon->versusCashCost = 2;
        saloon->tournament4TimerId = "t" + std::to_string(i);
        saloon->tournament4Cooldown = 600;
        saloon->tournament4CashCost = 3;
        saloon->bonusTimerId = "b" + std::to_string(i);
        saloon->bonusCooldown = 3600;
        saloons.push_back(saloon);
    }
    gameModel().saloons = saloons;
    auto record = std::make_shared<frame::vos::PlayerVO>();
    record->coins = 500;
    // Enough to pay the head-to-head cost of 2 and the tournament cost of 3 once each, with
    // nothing left over.
    record->cash = 5;
    record->level = 1;
    record->xp = 40;
    gameModel().player = record;
    // The player's 40 xp lies between the first two entries, 0 and 100.
    gameModel().playerLevels = std::vector<double>{0, 100, 250, 450};
    gameModel().currentServerTime = 10'000;
    gameModel().launchParams = std::make_shared<frame::vos::LaunchParams>();
    // This is the same object as the first list entry, not a copy, so a change made through either
    // is seen in both.
    gameModel().currentSaloon = saloons[0];
}

void LobbyFixture::TearDown() {
    // The fixture's own reference is dropped before the panels are removed, so it does not keep
    // the lobby alive. Time then moves on while the base fixture is still up, and the statics are
    // reset only after it has been torn down.
    lobby.reset();
    removeAll();
    advance(0.1);
    uitest::UiFixture::TearDown();
    screens::lobby::SaloonsView::resetStatics();
    screens::lobby::GpuBackgroundsView::resetStatics();
    online::data::LobbyState::setComplete(false);
}

// The backgrounds panel is opened and its pictures finished before the lobby comes up. The
// returned reference stays valid while the lobby member holds the panel, until TearDown() or
// another openLobby().
screens::lobby::SaloonsPanel& LobbyFixture::openLobby() {
    open(std::make_shared<screens::lobby::BackgroundsPanel>(services()));
    pictures->finish();
    lobby = std::make_shared<screens::lobby::SaloonsPanel>(services());
    open(lobby);
    // The carousel builds its cards at its first check, 50 ms later.
    advance(0.1);
    return *lobby;
}

// Call this before the action under test, as earlier events are not recorded. Watching a type
// twice adds a second listener, so each such event is logged twice.
void LobbyFixture::watch(const std::vector<std::string>& types) {
    for (const std::string& type : types) {
        subscriptions.add(core->listen(type, [this, type](platform::mvc::Event& event) {
            // The event is cloned because the log keeps it after the dispatch has ended. The type
            // is captured by value, since the caller's list may be gone by then.
            log.push_back({type, std::shared_ptr<platform::mvc::Event>(event.clone())});
        }));
    }
}

// Keeps the order of arrival. The entries are copies, but they share their event objects with the
// log; a type that was never watched gives an empty list.
std::vector<Recorded> LobbyFixture::events(const std::string& type) const {
    std::vector<Recorded> found;
    for (const auto& entry : log) {
        if (entry.type == type) {
            found.push_back(entry);
        }
    }
    return found;
}

std::vector<std::string> LobbyFixture::requestedPanels() const {
    std::vector<std::string> names;
    for (const auto& entry : events(frame::core::events::UIEvent::ADD_PANEL)) {
        // A request can carry its panel's name as event data or hold panel objects in a UIEvent.
        // Both forms are checked for each event, and null panels are skipped.
        if (const auto* request = entry.event->dataAs<frame::core::events::PanelRequest>()) {
            names.push_back(request->panel());
        }
        if (auto* request = dynamic_cast<frame::core::events::UIEvent*>(entry.event.get())) {
            for (const auto& panel : request->panels) {
                if (panel) {
                    names.push_back(panel->pname());
                }
            }
        }
    }
    return names;
}

std::vector<std::string> LobbyFixture::sounds() const {
    std::vector<std::string> names;
    for (const auto& entry : events(frame::sound::ExternalSoundEvent::PLAY_SOUND)) {
        // An event whose data is not a string is passed over, so the result can be shorter than
        // the list of logged sound events.
        if (const auto* sound = entry.event->dataAs<std::string>()) {
            names.push_back(*sound);
        }
    }
    return names;
}

}  // namespace lobbytest
