// What the session commands (world start, connection, login, server clock,
// recovery and account switch) ask of modules that online play does not own:
// the account, the localiser, the display root, the sound model, statistics,
// the traffic log and the lobby. The composition root maps one instance in
// the injector and fills every member: an empty member is a wiring fault that
// missing() names, and the app refuses to start with it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/server/PrivateMessage.h"

namespace frame::models {
class GameModel;
}
namespace screens::game {
class DragDropManager;
class Tutorials;
}  // namespace screens::game
namespace ui::panels {
class Panel;
}

namespace online::session {

struct SessionHooks {
    // --- World start
    // SoundModel.loadCookie: the sound switches again from the local store.
    std::function<void()> loadSoundCookie;
    // Button.globalEffect = a new SolitaireButtonEffects.
    std::function<void()> installButtonEffects;
    // A new drag-and-drop manager on the view registered as "dragDropContainer".
    std::function<std::shared_ptr<screens::game::DragDropManager>()> createDragManager;
    // LeaderboardCalls.gameModel and StatCalls.gameModel.
    std::function<void(frame::models::GameModel& model)> attachStatsSenders;
    // The traffic log's userId and session (RequestsLogger).
    std::function<void(const std::string& userId, const std::string& session)>
        publishTrafficIdentity;
    // StatsVars.instance.userId.
    std::function<void(const std::string& userId)> setStatsUserId;
    // Tutorials.instance; nullptr while the tutorials are not built.
    std::function<std::shared_ptr<screens::game::Tutorials>()> tutorials;
    // Context.isFBConnected.
    std::function<bool()> isFBConnected;
    // The local store's "loc".
    std::function<std::optional<std::string>()> storedLocale;
    // Loc.onLoadDictionaryCallback = onLoaded, then Loc.currentLanguage = code.
    std::function<void(const std::string& code, std::function<void()> onLoaded)> setLanguage;
    // Loads a packaged XML file through the display root's asset loader and
    // calls done with its text, or with nothing when it could not be had; the
    // loader releases the asset after done returns.
    std::function<void(const std::string& path,
                       std::function<void(std::optional<std::string> xml)> done)>
        loadXml;
    // Unix time in milliseconds for the session id.
    std::function<std::int64_t()> unixNowMs;
    // Funnel.record.
    std::function<void(const std::string& step)> recordFunnel;

    // --- Login and connection
    // StatCalls.init, after an accepted login.
    std::function<void()> startStatCalls;
    // The main class's developer connection-check tool.
    std::function<void()> showDeveloperTool;
    // The head-to-head relay's chat receiver: another user's private message.
    std::function<void(const server::PrivateMessage& message)> chatReceived;
    // A new lobby panel (SaloonsPanel), opened after a cancelled game's panels
    // are gone; nullptr while the lobby screen is not built.
    std::function<std::shared_ptr<ui::panels::Panel>()> newLobbyPanel;

    // --- Server clock
    // Whether GPU rendering runs (the app is in front).
    std::function<bool()> renderingStarted;

    // --- Recovery and account switch
    // GpuSpace.showLoader: the connect loader on (true) or off.
    std::function<void(bool show)> showConnectLoader;
    // The main class's reconnect: the login path of the last start again.
    std::function<void()> reconnect;
    // UserModel.loginUser: the social-network login.
    std::function<void()> loginUser;
    // SaloonsView.IS_COMPLETE: the lobby has been reached.
    std::function<bool()> lobbyComplete;
    // Clears the statics of other modules that a restart resets:
    // LoadUserDataCommand._initComplete, SaloonsView.IS_COMPLETE and
    // UseMagicJokerCommand.IS_JOKER_PAYING.
    std::function<void()> resetRestartFlags;
    // Hides the main class's preloader screen.
    std::function<void()> hidePreloader;

    // The names of the members left empty, in declaration order.
    std::vector<std::string> missing() const;
};

}  // namespace online::session
