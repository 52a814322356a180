// The persisted queue of remote calls: calls are kept in the per-user record
// "callsQueue" and sent together as one call "processCalls" of the service
// "CallsService", with delayed retries after a failed send.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/bind/Subscription.h"
#include "platform/mvc/OwnerToken.h"
#include "services/remoting/RemoteService.h"
#include "services/remoting/ServerCall.h"

namespace services::remoting {

class ServerQueue {
public:
    static constexpr const char* STORE_KEY = "callsQueue";
    static constexpr const char* SERVICE = "CallsService";
    static constexpr const char* METHOD = "processCalls";
    // Seconds, by retry count; the last entry repeats.
    static constexpr std::array<int, 7> RETRY_DELAYS{0, 1, 1, 2, 3, 5, 10};
    // Retries after a failed send; -1 retries without limit.
    static constexpr int DEFAULT_MAX_RETRY_NO = 3;
    static int MAX_RETRY_NO;
    static bool SHOW_CALL_FAILED_ERROR;
    // The queue never grows past this; a call beyond it is refused and logged,
    // so a gateway that never answers cannot fill the store.
    static constexpr std::size_t MAX_QUEUED_CALLS = 256;

    using UserData = std::function<nlohmann::json&()>;
    using Flush = std::function<void()>;
    using Disabled = std::function<bool()>;
    // Runs the call once after the delay in milliseconds; resetting the
    // subscription cancels it (the runtime's timers).
    using CallLater =
        std::function<platform::bind::Subscription(std::int64_t, std::function<void()>)>;
    using Connect = std::function<std::unique_ptr<RemoteService>()>;

    // Retries need callLater. Without connect the queue makes a RemoteService for "CallsService" on
    // the shared gateway settings.
    ServerQueue(UserData userData, Flush flush, Disabled disabled, CallLater callLater,
                Connect connect = {});
    ~ServerQueue();
    ServerQueue(const ServerQueue&) = delete;
    ServerQueue& operator=(const ServerQueue&) = delete;

    void loadCallsFromDisk(std::function<void()> callback);
    void enqueueCall(const std::string& service, const std::string& method,
                     nlohmann::json params = nlohmann::json::array());
    void executeCalls(std::function<void()> callback = {});
    bool hasCallsInQueue() const { return !calls_.empty(); }
    void dispose();

    const std::vector<ServerCall>& calls() const { return calls_; }
    bool pending() const { return pending_; }
    int retryCount() const { return retryCount_; }

private:
    void send(std::function<void()> callback);
    void onResult();
    void onFault();
    void store();

    UserData userData_;
    Flush flush_;
    Disabled disabled_;
    CallLater callLater_;
    Connect connect_;
    std::vector<ServerCall> calls_;
    std::unique_ptr<RemoteService> service_;
    platform::bind::Subscription retryTimer_;
    int retryCount_ = 0;
    bool pending_ = false;
    // Answers that arrive after dispose or destruction do nothing.
    platform::mvc::OwnerToken alive_;
};

}  // namespace services::remoting
