// The local web API on a free loopback port and a client stack against it:
// the real HTTP client, the call catalogue, the sandbox social login, the
// account and the load controller over a local store in a temporary folder.
// "Restarting" the client drops every client object but the folder.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/context/SetupMap.h"
#include "frame/loading/LoadController.h"
#include "frame/storage/StorageManager.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/native/SandboxSocialLogin.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/TimerQueue.h"
#include "platform_store/TempDir.h"
#include "server/game/PlayerStore.h"
#include "server/store/StoreKeys.h"
#include "server/web/WebApiServer.h"
#include "services/account/UserEvent.h"
#include "services/account/UserModel.h"
#include "services/web/CallsMap.h"

namespace server_web_test {

// Development values of the shape the settings file holds.
inline const std::string KEY = "00112233445566778899aabbccddeeff";
// The client's login settings and the server's user table both take it from here, so they agree; a
// test also searches the log for it.
inline const std::string ADA_PASSWORD = "ada-sandbox-pw";

// The sandbox store's key for the whole run: making an RSA key takes a while.
inline const server::store::StoreSigningKey& storeKey() {
    // Created at the first call and shared by the tests of the process. The fixture gives its
    // public half to the server and the payment test signs receipts with it, so both sides must
    // use this one key.
    static const server::store::StoreSigningKey key = *server::store::StoreSigningKey::generate();
    return key;
}

// One run of the game client. Its callbacks capture this, so it must stay at one address; the
// fixture therefore holds it by pointer and replaces it as a whole.
struct Client {
    Client(const std::filesystem::path& folder, const std::string& apiPath,
           const std::string& socialPath, int timeoutMs)
        : storage("com.tarnwell.vm.mob.0001", folder),
          calls(http, timeoutMs),
          social(http, {socialPath, "10001", ADA_PASSWORD, timeoutMs}),
          user(dispatcher, storage, calls, &social) {
        // API_PATH is static and outlives this client, so each new client sets it again.
        frame::context::SetupMap::API_PATH = apiPath;
        services::web::CallsMapEnvironment environment;
        // The callbacks ask the account at the time of each call, so a login or merge that changes
        // the id or token shows in the next request without setting the environment again.
        environment.userId = [this] { return user.userId(); };
        environment.token = [this] { return user.token(); };
        environment.isRegisteredGuest = [this] { return storage.isRegisteredGuest(); };
        calls.setEnvironment(environment);
        frame::loading::LoadControllerSetup setup;
        setup.configPath = std::filesystem::path(GAME_SOURCE_DIR) / "config/config.json";
        // The path is captured by value, because the parameter is a reference that need not
        // outlive the constructor.
        setup.apiPathOverride = [apiPath] { return std::optional<std::string>(apiPath); };
        setup.dispatcher = &dispatcher;
        setup.storage = &storage;
        setup.user = &user;
        setup.calls = &calls;
        setup.timers = &timers;
        setup.initUnavailable = [this] { ++unavailable; };
        loader = std::make_unique<frame::loading::LoadController>(setup);
        services::account::UserModelHooks hooks;
        // The account and the loader need each other: the loader is given the account in its
        // setup, and the account reaches the loader through these hooks, which can be set only
        // once the loader exists.
        hooks.loadInitEndpoint = [this] { loader->loadInitEndpoint(); };
        hooks.clearFBData = [this] { loader->clearFBData(); };
        user.setHooks(hooks);
        // The listeners are in place before initLoadingChain, so an event raised while the chain
        // starts is counted as well.
        for (const char* type :
             {services::account::UserEvent::USER_LOADED, services::account::UserEvent::USER_LOGIN,
              services::account::UserEvent::USER_LOGIN_FAILED,
              services::account::UserEvent::USER_LOGOUT}) {
            dispatcher.addEventListener(
                type, [this](platform::mvc::Event& e) { events.push_back(e.type()); });
        }
        loader->initLoadingChain();
    }

    // The main class's guest button.
    void guestButton() {
        // Without an identity, or with a guest's, the guest init runs; any other id, such as 10001
        // after a merge, takes the ordinary init.
        if (user.userId() == "unidentified" || storage.isRegisteredGuest()) {
            loader->loadInitEndpointGuest();
        } else {
            loader->loadInitEndpoint();
        }
    }
    int count(const std::string& type) const {
        return static_cast<int>(std::count(events.begin(), events.end(), type));
    }
    // Runs the HTTP client until the condition holds or the transfers end;
    // the client's own time-outs bound every wait.
    bool pumpUntil(const std::function<bool()>& done) {
        // A last limit for a condition that stays false while transfers keep going; the result is
        // then false, as it is when nothing is left to wait for.
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) {
                return false;
            }
            http.wait(20);
            http.poll();
            // With nothing pending, one more poll gives a finished transfer's callback the chance
            // to meet the condition or to start a follow-up request. Only if neither happens does
            // the wait give up.
            if (http.pendingCount() == 0 && !done()) {
                http.poll();
                if (http.pendingCount() == 0 && !done()) {
                    return false;
                }
            }
        }
        return true;
    }

    // The order of the members matters: calls and social are built on http, and user on
    // dispatcher, storage, calls and social, so each has to be declared after what it refers to.
    platform::http::CurlHttpClient http;
    platform::runtime::ManualClock clock;
    platform::runtime::TimerQueue timers{clock};
    platform::mvc::EventDispatcher dispatcher;
    frame::storage::StorageManager storage;
    services::web::CallsMap calls;
    platform::native::SandboxSocialLogin social;
    services::account::UserModel user;
    std::unique_ptr<frame::loading::LoadController> loader;
    std::vector<std::string> events;
    int unavailable = 0;
};

class WebFixture : public testing::Test {
protected:
    WebFixture() {
        // These settings are static and would carry over from the test before, so they are reset
        // before the server and the client are set up.
        frame::context::SetupMap::resetDefaults();
        // Client and server get the same key; with different ones the server would refuse the
        // client's hashes.
        frame::context::SetupMap::SECRET_KEY = KEY;
        services::web::CallsMap::resetEndpoints();
        frame::loading::LoadController::resetStatics();
        server::web::WebApiConfig config;
        config.secretKey = KEY;
        config.storePublicKey = storeKey().publicKeyBase64();
        config.gameServers = {"127.0.0.1:9933"};
        config.endpoints = {{"mobileStatsEndpoint", "http://127.0.0.1:9/stats"}};
        // Each entry holds id, name, password and friends. 10003 is listed as a friend but is no
        // user here, which the friends test relies on.
        config.sandboxUsers = {{"10001", "Ada", ADA_PASSWORD, {"10002", "10003"}},
                               {"10002", "Bo", "bo-sandbox-pw", {"10001"}}};
        players_ = server::game::PlayerStore::open(":memory:");
        // The server gets a plain pointer, so players_ must outlive it.
        config.players = players_.get();
        server_ = std::make_unique<server::web::WebApiServer>(config);
        // Port 0 lets the system choose a free port, so the paths are asked from the server after
        // this.
        std::optional<std::uint16_t> port = server_->start(0);
        EXPECT_TRUE(port.has_value()) << "the web API did not start";
    }
    ~WebFixture() override {
        // The client goes first, while the server it may still have requests with is running.
        client_.reset();
        server_->stop();
        frame::context::SetupMap::resetDefaults();
        services::web::CallsMap::resetEndpoints();
    }
    // Ends the current client before the next one opens the same folder. References from an
    // earlier call are invalid afterwards.
    Client& startClient(int timeoutMs = 5000) {
        client_.reset();
        client_ = std::make_unique<Client>(folder_.path(), server_->apiPath(),
                                           server_->socialPath(), timeoutMs);
        return *client_;
    }
    // Posts the form to the API path straight, without a client, and answers
    // the status (0 when no answer came).
    int postForm(const std::string& path, platform::http::FormFields form) {
        platform::http::CurlHttpClient http;
        int status = 0;
        platform::http::HttpRequest request;
        request.method = platform::http::Method::Post;
        request.url = server_->apiPath() + path;
        request.form = std::move(form);
        http.send(request, [&](const platform::http::HttpResponse& r) { status = r.status; });
        // The number of rounds is limited, so a request that gets no answer ends with 0 instead of
        // blocking the test.
        for (int i = 0; i < 500 && status == 0; ++i) {
            http.wait(20);
            http.poll();
        }
        return status;
    }
    // Returns copies in journal order, which tests may read or index freely. The path must match
    // in full: "/initMobi" does not bring up "/initMobiGuest".
    std::vector<server::web::WebJournalEntry> journalOf(const std::string& path) {
        std::vector<server::web::WebJournalEntry> entries;
        for (auto& entry : server_->journal()) {
            if (entry.path == path) {
                entries.push_back(entry);
            }
        }
        return entries;
    }

    // Belongs to the fixture and not to the client, so what one client stored is there for the
    // next.
    test_support::TempDir folder_;
    // The player store the game server would share with the web API.
    std::unique_ptr<server::game::PlayerStore> players_;
    // Declared after players_ and so destroyed before it, which keeps the pointer in its
    // configuration valid.
    std::unique_ptr<server::web::WebApiServer> server_;
    std::unique_ptr<Client> client_;
};

}  // namespace server_web_test
