// A login the game server refuses, in the whole app on a manual clock: the
// app shows the refusal, keeps its connection open well past the keep-alive's
// three missed checks, shows no lost connection and logs in again nowhere.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "online/server/Server.h"
#include "server/game/GameServer.h"
#include "support/AppHarness.h"
#include "ui/panels/AlertPanel.h"

namespace {

using test_support::LocalServers;

test_support::AppHarnessOptions returningGuest() {
    test_support::AppHarnessOptions options;
    options.servers.returningGuest = true;
    return options;
}

class RefusedLoginApp : public ::testing::Test, protected test_support::AppHarness {
protected:
    RefusedLoginApp() : AppHarness(returningGuest()) {}
};

TEST_F(RefusedLoginApp, TheConnectionStaysOpenAndNothingRetries) {
    const std::string loginName = std::string(LocalServers::RETURNING_GUEST) + "_guest";
    servers.game->refuseLogin(loginName);
    servers.game->refuseLogin(LocalServers::RETURNING_GUEST);
    std::shared_ptr<ui::panels::AlertPanel> refusal;
    ASSERT_TRUE(logInAsGuest([&] {
        refusal = panel<ui::panels::AlertPanel>("AlertPanel");
        return refusal != nullptr;
    })) << failure();
    const std::size_t logins =
        servers.logins(loginName) + servers.logins(LocalServers::RETURNING_GUEST);
    EXPECT_EQ(logins, 1u);

    // Three unanswered checks would close the connection after about 15 s,
    // and the lost connection would ask the player to reconnect.
    runFor(45'000);
    EXPECT_GE(servers.commandCount(server::game::GameServer::CHECK_CONNECTION), 4u)
        << "the keep-alive stopped";
    EXPECT_TRUE(root->server()->isConnected()) << "the refused login's connection was closed";
    EXPECT_EQ(panel("ConnectionLostPanel"), nullptr) << "a refused login became a lost connection";
    EXPECT_EQ(servers.logins(loginName) + servers.logins(LocalServers::RETURNING_GUEST), logins)
        << "the refused login was tried again";
}

}  // namespace
