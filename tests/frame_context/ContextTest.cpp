/*
 * Checks the static Context from creation to reset. Each test fills a ContextSetup with lambdas
 * that record calls, return fixed values or read local variables, hands it to Context::create and
 * then queries the static getters. The ContextTest fixture resets the context before and after
 * each test, so a test can rely on starting without an instance. Within a test a second context
 * needs its own reset first, because create refuses while one exists. The setup is moved into
 * create, so it has to be filled anew before it is used again.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frame/context/Context.h"
#include "frame/context/SetupMap.h"
#include "frame/core/utils/AlignUtil.h"
#include "frame/storage/StorageManager.h"
#include "frame_context/ContextFixture.h"
#include "platform/mvc/EventDispatcher.h"

namespace {

using frame::context::Context;
using frame::context::ContextSetup;
using frame::context::ScreenInfo;
using frame::context::ServerQueueHooks;
using frame::context::SetupMap;
using frame_context_test::ContextTest;
using frame_context_test::memorySetup;

// The lambdas append to one shared vector, so a single comparison at the end covers which
// factories ran, how often and in what order. They all return nullptr and create still succeeds: a
// factory that yields no object does not stop the start-up.
TEST_F(ContextTest, BuildsTheSingletonsInOrderThenTheSettingsThenTheChain) {
    std::vector<std::string> calls;
    ContextSetup setup = memorySetup();
    setup.langManager = [&] {
        calls.push_back("lang");
        EXPECT_NE(Context::storageManager(), nullptr) << "the store is open before the others";
        return nullptr;
    };
    setup.serverQueue = [&](ServerQueueHooks) {
        calls.push_back("queue");
        return nullptr;
    };
    setup.loadController = [&] {
        calls.push_back("load");
        return nullptr;
    };
    setup.userModel = [&] {
        calls.push_back("user");
        return nullptr;
    };
    setup.productsModel = [&] {
        calls.push_back("products");
        return nullptr;
    };
    setup.callsMap = [&] {
        calls.push_back("calls");
        return nullptr;
    };
    setup.startLoadingChain = [&] {
        calls.push_back("chain");
        // Checked inside the callback because the order matters: looking at SECRET_KEY after
        // create returned would not show whether it was already set when the chain began.
        EXPECT_EQ(SetupMap::SECRET_KEY, "0123456789abcdef0123456789abcdef")
            << "the settings are in place when the chain starts";
    };

    ASSERT_TRUE(Context::create(std::move(setup)));
    EXPECT_EQ(calls, (std::vector<std::string>{"lang", "queue", "load", "user", "products", "calls",
                                               "chain"}));
    EXPECT_TRUE(Context::hasInstance());
    EXPECT_NE(Context::setupMap(), nullptr);
    // The injector and the static getter must lead to the same store object; two stores would each
    // hold their own idea of the active user.
    EXPECT_EQ(Context::injector()->get<frame::storage::StorageManager>(),
              Context::storageManager());
    EXPECT_EQ(SetupMap::GAME_SERVER_SALT, "test-salt");
    EXPECT_TRUE(frame::core::utils::AlignUtil::ROUND_COORDINATES);
    EXPECT_FALSE(Context::create(memorySetup())) << "there is only one context";
}

TEST_F(ContextTest, NoSettingsNoContext) {
    ContextSetup setup = memorySetup();
    // Replaces all the development settings, so the secret key is malformed and the other keys are
    // absent. The refusal must leave neither an instance nor an opened store behind.
    setup.settingsJson = nlohmann::json{{"SECRET_KEY", "short"}};
    EXPECT_FALSE(Context::create(std::move(setup)));
    EXPECT_FALSE(Context::hasInstance());
    EXPECT_EQ(Context::storageManager(), nullptr);
}

TEST_F(ContextTest, FirstRunIsUnidentifiedUntilTheAccountHasAnId) {
    ASSERT_TRUE(Context::create(memorySetup()));
    EXPECT_TRUE(Context::isUnidentified()) << "the store's first active user is unidentified";
    // Giving the account an id ends the unidentified state but does not make it a registered
    // guest. That is a separate flag, which is why the next check is still false until it is set.
    Context::storageManager()->setActiveUser("guest-42");
    EXPECT_FALSE(Context::getIsUnidentified());
    EXPECT_FALSE(Context::isRegisteredGuest());
    Context::storageManager()->setIsRegisteredGuest(true);
    EXPECT_TRUE(Context::isRegisteredGuest());
}

TEST_F(ContextTest, OnlineWithoutReachabilityAndFacebookNeedsTheNetwork) {
    // Both values are captured by reference below, so changing them later is seen by the context
    // that already exists; no new create is needed for each state.
    bool reachable = true;
    std::optional<std::string> token = "access";
    ContextSetup setup = memorySetup();
    setup.accountUserId = [] { return std::string("fb-1"); };
    setup.accountAccessToken = [&] { return token; };
    ASSERT_TRUE(Context::create(std::move(setup)));
    EXPECT_TRUE(Context::isOnline()) << "without the extension the app counts as online";
    EXPECT_TRUE(Context::isFBConnected());

    // Needed before the second create, which would otherwise return false and leave the first
    // context, without a reachability check, in place.
    Context::reset();
    setup = memorySetup();
    setup.reachability = [&] { return reachable; };
    setup.accountAccessToken = [&] { return token; };
    ASSERT_TRUE(Context::create(std::move(setup)));
    reachable = false;
    EXPECT_FALSE(Context::isOnline());
    EXPECT_FALSE(Context::isFBConnected()) << "offline counts as not connected, token or not";
    // Back online first, so that the empty token alone accounts for the next false result.
    reachable = true;
    token = "";
    EXPECT_FALSE(Context::isFBConnected()) << "an empty token is no token";
    token.reset();
    EXPECT_FALSE(Context::isFBConnected());
}

TEST_F(ContextTest, ServerQueueHooksFollowTheUserAndTheNetwork) {
    bool reachable = true;
    // Keeps the hooks beyond the factory call, so the test can call them later, as a queue would,
    // while the user and the network change.
    ServerQueueHooks captured;
    ContextSetup setup = memorySetup();
    setup.reachability = [&] { return reachable; };
    setup.serverQueue = [&](ServerQueueHooks hooks) {
        captured = std::move(hooks);
        return nullptr;
    };
    ASSERT_TRUE(Context::create(std::move(setup)));
    EXPECT_TRUE(captured.disabled()) << "disabled while the user is unidentified";
    Context::storageManager()->setActiveUser("u7");
    EXPECT_FALSE(captured.disabled());
    reachable = false;
    EXPECT_TRUE(captured.disabled()) << "disabled while offline";
    // Writes through what the hook returns and reads it back from the store. A hook that returned
    // a copy of the record would lose the write.
    captured.userData()["queue"] = "x";
    EXPECT_EQ(Context::storageManager()->getUserData()["queue"], "x")
        << "the hook hands out the active user's record";
    captured.flush();
}

// Taking the third number as pixels per inch, 1080 x 1920 has a diagonal of about 2203 pixels, and
// 2203 / 441 is about 5.0 inches: a phone. 1536 x 2048 gives 2560 / 264, about 9.7 inches: not a
// phone. A density of 0 allows no such division, and it counts as not a phone, just like a missing
// screen.
TEST_F(ContextTest, PhoneByScreenDiagonal) {
    const struct {
        std::optional<ScreenInfo> screen;
        bool phone;
    } cases[] = {
        {ScreenInfo{1080, 1920, 441}, true},
        {ScreenInfo{1536, 2048, 264}, false},
        {ScreenInfo{1080, 1920, 0}, false},
        {std::nullopt, false},
    };
    for (const auto& c : cases) {
        Context::reset();
        ContextSetup setup = memorySetup();
        setup.screen = [&] { return c.screen; };
        ASSERT_TRUE(Context::create(std::move(setup)));
        EXPECT_EQ(Context::isPhone(), c.phone)
            << (c.screen ? std::to_string(c.screen->widthPixels) : "no screen");
    }
}

TEST_F(ContextTest, DeviceOffsetComesFromTheDeviceModel) {
    ContextSetup setup = memorySetup();
    setup.deviceInfo = [] {
        frame::core::vos::DeviceInfoVO info;
        info.model = "SM-F936W";
        return std::optional<frame::core::vos::DeviceInfoVO>(info);
    };
    ASSERT_TRUE(Context::create(std::move(setup)));
    EXPECT_EQ(SetupMap::device_div(), -90);
}

TEST_F(ContextTest, TheLocalStoreIsOpenedOnTheStorageNameBelowTheDataDirectory) {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's store.
    const auto directory =
        std::filesystem::temp_directory_path() / ("h-context-store-" + std::to_string(::getpid()));
    std::filesystem::remove_all(directory);
    ContextSetup setup = memorySetup();
    setup.dataDirectory = directory;
    ASSERT_TRUE(Context::create(std::move(setup)));
    EXPECT_EQ(Context::storageManager()->name(), SetupMap::STORAGE_NAME);
    Context::storageManager()->setActiveUser("kept-user");
    // Writes the user to disk before the reset, so that the second context has something to read
    // back.
    Context::storageManager()->flushData();

    Context::reset();
    setup = memorySetup();
    setup.dataDirectory = directory;
    ASSERT_TRUE(Context::create(std::move(setup)));
    EXPECT_EQ(Context::storageManager()->activeUser(), "kept-user")
        << "the store of the previous run is read back";
    EXPECT_FALSE(Context::isUnidentified());
    // Lets go of the store before its directory is deleted; the fixture's own reset would come
    // only after the deletion.
    Context::reset();
    std::filesystem::remove_all(directory);
}

TEST_F(ContextTest, StaticsWorkWithoutAnInstanceAndResetClearsThem) {
    platform::mvc::EventDispatcher dispatcher;
    Context::setDispatcher(&dispatcher);
    EXPECT_EQ(Context::dispatcher(), &dispatcher);
    EXPECT_EQ(Context::server(), nullptr) << "no game-server client before the first connection";
    EXPECT_TRUE(Context::isMobile());
    EXPECT_TRUE(Context::config().is_null());

    ASSERT_TRUE(Context::create(memorySetup()));
    Context::registerConfig(nlohmann::json{{"dormant", true}});
    EXPECT_EQ(Context::config()["dormant"], true);
    // Moved away from its default of 10 so that the check after the reset can tell a restored
    // value from an untouched one.
    SetupMap::CONNECTION_CHECK_PING = 99;

    Context::reset();
    EXPECT_EQ(Context::dispatcher(), nullptr);
    EXPECT_FALSE(Context::hasInstance());
    EXPECT_EQ(SetupMap::CONNECTION_CHECK_PING, 10);
    EXPECT_TRUE(SetupMap::SECRET_KEY.empty());
    EXPECT_FALSE(frame::core::utils::AlignUtil::ROUND_COORDINATES);
}

}  // namespace
