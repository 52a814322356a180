/*
 * Checks that ServerQueue keeps its calls in stored user data until the gateway has answered them,
 * sends them in one processCalls request and retries after faults. The queue gets its storage,
 * flush, disabled flag and timer as functions, so the tests replace each of them and no real time
 * passes. A test enqueues calls, fails or answers the collected request by hand, fires the armed
 * retry itself and compares the sent calls with the stored ones. The last test uses real storage
 * in a temporary folder and builds storage and queue anew to act as a restarted process.
 */
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RemotingFixture.h"
#include "frame/storage/StorageManager.h"
#include "services/remoting/RemoteService.h"
#include "services/remoting/ServerQueue.h"

namespace {

using platform::remoting::Amf3Value;
using services::remoting::RemoteService;
using services::remoting::ServerQueue;

// Retries scheduled by the queue, fired by the test.
struct FakeTimers {
    struct Entry {
        std::int64_t delayMs;
        std::function<void()> call;
        // Shared with the subscription handed to the queue, so a cancel is seen here even after
        // the vector has moved its entries.
        std::shared_ptr<bool> live;
    };
    std::vector<Entry> entries;

    // The returned function holds a pointer to this object, so the timers must outlive any queue
    // that uses them. In the fixture they do, as the queues are locals of the test bodies.
    ServerQueue::CallLater callLater() {
        return [this](std::int64_t delayMs, std::function<void()> call) {
            auto live = std::make_shared<bool>(true);
            entries.push_back({delayMs, std::move(call), live});
            // Cancelling clears the flag and leaves the entry in the list, so a test can still
            // read the delay of a retry that was cancelled or fired.
            return platform::bind::Subscription([live] { *live = false; });
        };
    }
    // Fires the newest entry and no older one. Returns false when nothing was scheduled or when
    // that entry was already fired or cancelled.
    bool fireLast() {
        if (entries.empty() || !*entries.back().live) {
            return false;
        }
        // The call is copied out and the flag cleared before it runs, because the call may
        // schedule a new retry: that can reallocate entries, and back() would then mean the new
        // entry.
        auto call = entries.back().call;
        *entries.back().live = false;
        call();
        return true;
    }
};

// The calls of one processCalls request, as (service.method) texts.
std::vector<std::string> callsIn(const platform::http::FakeHttpClient::Sent& sent) {
    auto packet = remoting_test::requestOf(sent);
    std::vector<std::string> names;
    const auto& message = packet.messages.at(0);
    EXPECT_EQ(message.targetUri, "CallsService.processCalls");
    // The body nests twice: the outer array holds the parameters of processCalls, and its single
    // parameter is the array of call records.
    const auto& arguments = message.body.asArray()->dense;
    EXPECT_EQ(arguments.size(), 1u) << "processCalls takes the calls as its one parameter";
    for (const auto& call : arguments.at(0).asArray()->dense) {
        const auto& record = *call.asObject();
        names.push_back(record.find("service")->asString() + "." +
                        record.find("method")->asString());
        EXPECT_TRUE(record.find("pendingAnswer")->asBoolean());
    }
    return names;
}

class ServerQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        RemoteService::resetSettings();
        RemoteService::HTTP_CLIENT = &http;
        RemoteService::SERVICES_GATEWAY = "http://127.0.0.1:1/gateway";
        // The retry limit is static and some tests change it, so it is set here and put back in
        // TearDown.
        ServerQueue::MAX_RETRY_NO = 3;
        ServerQueue::SHOW_CALL_FAILED_ERROR = false;
    }
    void TearDown() override {
        RemoteService::resetSettings();
        ServerQueue::MAX_RETRY_NO = 3;
    }

    std::unique_ptr<ServerQueue> makeQueue() {
        // The functions read the fixture's members at the time the queue asks, so a test can
        // change disabled or userData after the queue was built.
        return std::make_unique<ServerQueue>([this]() -> nlohmann::json& { return userData; },
                                             [this] { ++flushes; }, [this] { return disabled; },
                                             timers.callLater());
    }
    nlohmann::json storedNames() const {
        nlohmann::json names = nlohmann::json::array();
        // A missing store key reads as an empty array, so a queue that never stored anything gives
        // no names.
        for (const auto& call : userData.value(ServerQueue::STORE_KEY, nlohmann::json::array())) {
            names.push_back(call["method"]);
        }
        return names;
    }

    platform::http::FakeHttpClient http;
    FakeTimers timers;
    nlohmann::json userData = nlohmann::json::object();
    int flushes = 0;
    bool disabled = false;
};

TEST_F(ServerQueueTest, EnqueueStoresFlushesAndSends) {
    auto queue = makeQueue();
    queue->enqueueCall("Game", "a", nlohmann::json::array({1, "x"}));
    EXPECT_EQ(storedNames(), nlohmann::json({"a"}));
    EXPECT_GE(flushes, 1);
    ASSERT_EQ(http.sent().size(), 1u);
    EXPECT_EQ(callsIn(http.sent()[0]), (std::vector<std::string>{"Game.a"}));

    remoting_test::answer(http, http.sent()[0], "onResult", Amf3Value("ok"));
    // The answer must clear the queue in memory, the stored copy and the pending state together.
    EXPECT_FALSE(queue->hasCallsInQueue());
    EXPECT_EQ(storedNames(), nlohmann::json::array());
    EXPECT_FALSE(queue->pending());
}

TEST_F(ServerQueueTest, CallAddedDuringASendGoesInTheNextSend) {
    auto queue = makeQueue();
    queue->enqueueCall("G", "first");
    // This call is stored while the first request is still open, so it has to wait for that
    // answer.
    queue->enqueueCall("G", "second");
    ASSERT_EQ(http.sent().size(), 1u) << "a second send started while one was outstanding";
    EXPECT_EQ(callsIn(http.sent()[0]), (std::vector<std::string>{"G.first"}));

    remoting_test::answer(http, http.sent()[0], "onResult", Amf3Value("ok"));
    ASSERT_EQ(http.sent().size(), 2u) << "the remaining call was not sent after the result";
    EXPECT_EQ(callsIn(http.sent()[1]), (std::vector<std::string>{"G.second"}));
    // The first answer removes the call it covered and no more; the second is still stored because
    // its own request is open.
    EXPECT_EQ(storedNames(), nlohmann::json({"second"}));
}

TEST_F(ServerQueueTest, FaultsRetryAfterTheTableDelaysAndResendEveryQueuedCall) {
    auto queue = makeQueue();
    int callbacks = 0;
    queue->enqueueCall("G", "a");
    // The first fault arms a retry, and the send counts as outstanding while that retry waits.
    http.fail(http.sent()[0].id, platform::http::HttpError::Network);
    // A fresh executeCalls is refused while the first send is outstanding.
    queue->executeCalls([&] { ++callbacks; });
    EXPECT_EQ(callbacks, 1);

    std::vector<std::int64_t> delays;
    queue->enqueueCall("G", "b");  // joins the retry
    for (int attempt = 0; attempt < 3; ++attempt) {
        ASSERT_TRUE(timers.fireLast()) << "no retry armed after fault " << attempt + 1;
        // Read before the next fault, since that fault would append a new entry. The first fault
        // arms 1000, the second 1000 and the third 2000; the fourth arms nothing.
        delays.push_back(timers.entries.back().delayMs);
        EXPECT_EQ(callsIn(http.sent().back()), (std::vector<std::string>{"G.a", "G.b"}));
        http.fail(http.sent().back().id, platform::http::HttpError::Timeout);
    }
    EXPECT_EQ(delays, (std::vector<std::int64_t>{1000, 1000, 2000}));
    // The newest entry has already fired, so false here means that the last fault added no other.
    EXPECT_FALSE(timers.fireLast()) << "a fourth retry beyond MAX_RETRY_NO";
    EXPECT_FALSE(queue->pending());
    EXPECT_EQ(storedNames(), nlohmann::json({"a", "b"})) << "failed calls must stay stored";

    // Giving up doesn't block the queue: a new executeCalls sends the calls that stayed stored.
    queue->executeCalls();
    EXPECT_EQ(callsIn(http.sent().back()), (std::vector<std::string>{"G.a", "G.b"}));
}

TEST_F(ServerQueueTest, RetryCountBeyondTheTableUsesItsLastEntry) {
    // With a negative limit, all eight faults below must still arm a retry.
    ServerQueue::MAX_RETRY_NO = -1;
    auto queue = makeQueue();
    queue->enqueueCall("G", "a");
    for (int fault = 1; fault <= 8; ++fault) {
        http.fail(http.sent().back().id, platform::http::HttpError::Network);
        ASSERT_FALSE(timers.entries.empty());
        // The fault number is the index into the table, held at 6 for later faults: fault 2 reads
        // entry 2, while faults 7 and 8 read entry 6. Table values are in seconds and the timer
        // takes milliseconds.
        const std::int64_t expected =
            ServerQueue::RETRY_DELAYS[static_cast<std::size_t>(std::min(fault, 6))] * 1000LL;
        EXPECT_EQ(timers.entries.back().delayMs, expected) << "after fault " << fault;
        // Firing the retry sends a new request, which is the one that sent().back() fails in the
        // next round.
        timers.fireLast();
    }
    EXPECT_EQ(timers.entries.back().delayMs, 10000);
}

TEST_F(ServerQueueTest, NoRetryLimitZeroEndsTheSendAtTheFirstFault) {
    ServerQueue::MAX_RETRY_NO = 0;
    auto queue = makeQueue();
    bool answered = false;
    queue->enqueueCall("G", "a");
    http.fail(http.sent()[0].id, platform::http::HttpError::Network);
    // With a limit of 0 no timer is armed and the send ends, but the call stays queued for the
    // executeCalls below.
    EXPECT_TRUE(timers.entries.empty());
    EXPECT_FALSE(queue->pending());
    EXPECT_TRUE(queue->hasCallsInQueue());
    queue->executeCalls([&] { answered = true; });
    remoting_test::answer(http, http.sent().back(), "onResult", Amf3Value(true));
    EXPECT_TRUE(answered) << "the callback of executeCalls did not get the result";
    EXPECT_FALSE(queue->hasCallsInQueue());
}

TEST_F(ServerQueueTest, DisabledQueueSendsNothingAndCallsBackAtOnce) {
    // Being disabled stops the sending, not the storing: the call must still be found in the
    // stored data at the end.
    disabled = true;
    auto queue = makeQueue();
    queue->enqueueCall("G", "a");
    bool called = false;
    queue->executeCalls([&] { called = true; });
    EXPECT_TRUE(called);
    EXPECT_TRUE(http.sent().empty());
    EXPECT_EQ(storedNames(), nlohmann::json({"a"}));
}

TEST_F(ServerQueueTest, QueueIsBoundedAndBadStoredRecordsAreDropped) {
    // Nothing is sent while the queue is filled, so the request read at the end can come only from
    // the reloaded queue.
    disabled = true;
    auto queue = makeQueue();
    for (std::size_t i = 0; i < ServerQueue::MAX_QUEUED_CALLS + 5; ++i) {
        queue->enqueueCall("G", "m" + std::to_string(i));
    }
    EXPECT_EQ(queue->calls().size(), ServerQueue::MAX_QUEUED_CALLS);

    // Of these four records two must survive. The number 7 is no record, and the third has no
    // method and a service that isn't text. The last is kept although its params are text and not
    // an array.
    userData[ServerQueue::STORE_KEY] =
        nlohmann::json::array({{{"service", "G"}, {"method", "ok"}},
                               7,
                               {{"service", 1}},
                               {{"service", "G"}, {"method", "ok2"}, {"params", "x"}}});
    disabled = false;
    auto reloaded = makeQueue();
    reloaded->loadCallsFromDisk({});
    EXPECT_EQ(callsIn(http.sent().back()), (std::vector<std::string>{"G.ok", "G.ok2"}));
}

TEST(ServerQueueRestart, StoredQueueIsSentByTheNextProcess) {
    RemoteService::resetSettings();
    platform::http::FakeHttpClient http;
    RemoteService::HTTP_CLIENT = &http;
    RemoteService::SERVICES_GATEWAY = "http://127.0.0.1:1/gateway";
    // The seed and the address of a local make up the folder name, and remove_all clears whatever
    // a run with the same name may have left there.
    const auto folder = std::filesystem::temp_directory_path() /
                        ("server_queue_restart_" +
                         std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                         std::to_string(reinterpret_cast<std::uintptr_t>(&http)));
    std::filesystem::remove_all(folder);
    FakeTimers timers;
    {
        frame::storage::StorageManager storage("com.test.queue", folder);
        storage.setActiveUser("1001");
        // The queue reaches the storage through references in its functions, so the storage is
        // declared first and destroyed last. The disabled function returns true, which leaves both
        // calls stored and unsent, as if the process had ended before a send.
        ServerQueue queue([&]() -> nlohmann::json& { return storage.userData(); },
                          [&] { storage.flushData(); }, [] { return true; }, timers.callLater());
        queue.enqueueCall("Game", "saveScore", nlohmann::json::array({120}));
        queue.enqueueCall("Game", "saveLevel", nlohmann::json::array({3}));
        EXPECT_TRUE(http.sent().empty());
    }
    {
        // A new storage on the same folder plays the next process. setActiveUser isn't repeated,
        // so finding the calls also depends on the storage coming back to the same user data by
        // itself.
        frame::storage::StorageManager storage("com.test.queue", folder);
        ServerQueue queue([&]() -> nlohmann::json& { return storage.userData(); },
                          [&] { storage.flushData(); }, [] { return false; }, timers.callLater());
        bool done = false;
        queue.loadCallsFromDisk([&] { done = true; });
        ASSERT_EQ(http.sent().size(), 1u) << "the stored queue was not sent after the restart";
        EXPECT_EQ(callsIn(http.sent()[0]),
                  (std::vector<std::string>{"Game.saveScore", "Game.saveLevel"}));
        auto packet = remoting_test::requestOf(http.sent()[0]);
        // The path runs from the body to the one parameter, which is the list of calls, and then
        // to the first call, whose params must have come through the file with 120 still an
        // integer.
        const auto& first =
            *packet.messages[0].body.asArray()->dense[0].asArray()->dense[0].asObject();
        EXPECT_EQ(first.find("params")->asArray()->dense.at(0).asInteger(), 120);
        remoting_test::answer(http, http.sent()[0], "onResult", Amf3Value("ok"));
        EXPECT_TRUE(done);
    }
    {
        // A third storage reads the folder afresh, which shows that the emptied queue was written
        // to disk and not just changed in memory.
        frame::storage::StorageManager storage("com.test.queue", folder);
        EXPECT_EQ(storage.userData()[ServerQueue::STORE_KEY], nlohmann::json::array())
            << "answered calls are still stored";
    }
    std::filesystem::remove_all(folder);
    RemoteService::resetSettings();
}

}  // namespace
