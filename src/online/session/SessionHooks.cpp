/*
 * Checks the wiring of the session hooks by testing each std::function for a target and collecting
 * the names of the empty ones. Nothing is called, so the check has no side effects and can run
 * before the modules behind the hooks are ready.
 */
#include "online/session/SessionHooks.h"

#include <utility>

namespace online::session {

std::vector<std::string> SessionHooks::missing() const {
    // The list is kept by hand: a hook added to the struct but not here would go unnoticed when
    // empty, and calling it would throw std::bad_function_call. Keep the order of the
    // declarations, since the result follows it.
    const std::pair<const char*, bool> members[] = {
        {"loadSoundCookie", static_cast<bool>(loadSoundCookie)},
        {"installButtonEffects", static_cast<bool>(installButtonEffects)},
        {"createDragManager", static_cast<bool>(createDragManager)},
        {"attachStatsSenders", static_cast<bool>(attachStatsSenders)},
        {"publishTrafficIdentity", static_cast<bool>(publishTrafficIdentity)},
        {"setStatsUserId", static_cast<bool>(setStatsUserId)},
        {"tutorials", static_cast<bool>(tutorials)},
        {"isFBConnected", static_cast<bool>(isFBConnected)},
        {"storedLocale", static_cast<bool>(storedLocale)},
        {"setLanguage", static_cast<bool>(setLanguage)},
        {"loadXml", static_cast<bool>(loadXml)},
        {"unixNowMs", static_cast<bool>(unixNowMs)},
        {"recordFunnel", static_cast<bool>(recordFunnel)},
        {"startStatCalls", static_cast<bool>(startStatCalls)},
        {"showDeveloperTool", static_cast<bool>(showDeveloperTool)},
        {"chatReceived", static_cast<bool>(chatReceived)},
        {"newLobbyPanel", static_cast<bool>(newLobbyPanel)},
        {"renderingStarted", static_cast<bool>(renderingStarted)},
        {"showConnectLoader", static_cast<bool>(showConnectLoader)},
        {"reconnect", static_cast<bool>(reconnect)},
        {"loginUser", static_cast<bool>(loginUser)},
        {"lobbyComplete", static_cast<bool>(lobbyComplete)},
        {"resetRestartFlags", static_cast<bool>(resetRestartFlags)},
        {"hidePreloader", static_cast<bool>(hidePreloader)},
    };
    std::vector<std::string> names;
    // Only the hook itself counts: one that is set but returns nullptr, as tutorials may, is
    // present.
    for (const auto& [name, present] : members) {
        if (!present) {
            names.emplace_back(name);
        }
    }
    // An empty result means that every listed hook is filled.
    return names;
}

}  // namespace online::session
