/*
 * Gathers queued calls into one remote call and keeps them in the user's record until they are
 * answered. A new call is stored first and then sent, unless a batch is already out, in which case
 * it waits in the same list. A good answer removes the calls that were sent and sends what was
 * added meanwhile; a fault schedules the whole list again. The pending_ flag stays true through
 * the retry delays and holds back executeCalls until the batch is settled.
 */
#include "services/remoting/ServerQueue.h"

#include <algorithm>

#include "platform/debug/Log.h"
#include "services/remoting/ServiceErrorEvent.h"

namespace services::remoting {

using platform::remoting::Amf3Value;

int ServerQueue::MAX_RETRY_NO = DEFAULT_MAX_RETRY_NO;
bool ServerQueue::SHOW_CALL_FAILED_ERROR = false;

ServerQueue::ServerQueue(UserData userData, Flush flush, Disabled disabled, CallLater callLater,
                         Connect connect)
    : userData_(std::move(userData)),
      flush_(std::move(flush)),
      disabled_(std::move(disabled)),
      callLater_(std::move(callLater)),
      connect_(std::move(connect)) {}

ServerQueue::~ServerQueue() {
    dispose();
}

void ServerQueue::store() {
    if (!userData_) {
        return;
    }
    nlohmann::json list = nlohmann::json::array();
    for (const auto& call : calls_) {
        list.push_back(call.toJson());
    }
    nlohmann::json& record = userData_();
    // A record that is not an object is left as it is, since a string key on a JSON array, for
    // example, would throw. The flush still runs.
    if (record.is_object()) {
        record[STORE_KEY] = std::move(list);
    }
    if (flush_) {
        flush_();
    }
}

void ServerQueue::loadCallsFromDisk(std::function<void()> callback) {
    if (userData_) {
        const nlohmann::json& record = userData_();
        if (record.is_object()) {
            auto found = record.find(STORE_KEY);
            // A missing key leaves the calls in memory alone. A key that is present replaces them,
            // with an empty queue if its value is not a list.
            if (found != record.end()) {
                calls_.clear();
                if (found->is_array()) {
                    for (const auto& item : *found) {
                        auto call = ServerCall::fromJson(item);
                        if (!call) {
                            platform::debug::Log::warn("remoting",
                                                       "stored call dropped: not a call record");
                            continue;
                        }
                        if (calls_.size() >= MAX_QUEUED_CALLS) {
                            platform::debug::Log::warn(
                                "remoting", "stored calls beyond the queue limit dropped");
                            break;
                        }
                        calls_.push_back(std::move(*call));
                    }
                }
            }
        }
    }
    // Lowered before sending, because executeCalls does nothing while it is true. Calls stored
    // with pendingAnswer set are sent again like the others.
    pending_ = false;
    if (!calls_.empty()) {
        executeCalls(std::move(callback));
    } else if (callback) {
        callback();
    }
}

void ServerQueue::enqueueCall(const std::string& service, const std::string& method,
                              nlohmann::json params) {
    if (calls_.size() >= MAX_QUEUED_CALLS) {
        platform::debug::Log::warn(
            "remoting", "call " + service + "." + method + " refused: the queue is full");
        return;
    }
    ServerCall call;
    call.service = service;
    call.method = method;
    // The params field holds a list, so a single value such as 5 is wrapped as [5].
    call.params =
        params.is_array() ? std::move(params) : nlohmann::json::array({std::move(params)});
    calls_.push_back(std::move(call));
    // Stored before sending, so the record already holds the call if the program ends before an
    // answer comes.
    store();
    executeCalls();
}

void ServerQueue::executeCalls(std::function<void()> callback) {
    // With nothing to send, a batch already out or the queue disabled, the callback runs at once,
    // so a caller that waits for it can go on.
    if (calls_.empty() || pending_ || (disabled_ && disabled_())) {
        if (callback) {
            callback();
        }
        return;
    }
    pending_ = true;
    // A new batch gets the full number of retries. A retry goes straight to send and so keeps its
    // count.
    retryCount_ = 0;
    send(std::move(callback));
}

void ServerQueue::send(std::function<void()> callback) {
    if (!service_) {
        service_ = connect_ ? connect_() : std::make_unique<RemoteService>(SERVICE);
    }
    std::vector<Amf3Value> items;
    // The mark tells the calls of this batch from those added while it is out. If A and B are sent
    // and C is queued before the answer, onResult removes A and B and keeps C. A retry marks the
    // whole list again and takes C along.
    for (auto& call : calls_) {
        call.pendingAnswer = true;
        items.push_back(Amf3Value::fromJson(call.toJson()));
    }
    auto token = service_->call(METHOD, {Amf3Value::array(std::move(items))});
    const platform::mvc::OwnerToken::Watch alive = alive_.watch();
    AsyncToken::watch(
        token,
        [this, alive, callback](const Amf3Value&) {
            if (!alive) {
                return;
            }
            onResult();
            if (callback) {
                callback();
            }
        },
        [this, alive, callback](const Amf3Value&) {
            if (!alive) {
                return;
            }
            onFault();
            if (callback) {
                callback();
            }
        });
}

void ServerQueue::onResult() {
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(),
                                [](const ServerCall& call) { return call.pendingAnswer; }),
                 calls_.end());
    store();
    pending_ = false;
    if (!calls_.empty()) {
        executeCalls();
    }
}

void ServerQueue::onFault() {
    ++retryCount_;
    if (callLater_ && (MAX_RETRY_NO == -1 || retryCount_ <= MAX_RETRY_NO)) {
        retryTimer_.reset();
        // The count was raised above, so the waits begin at entry 1. With a limit of 3 the first
        // three faults wait 1000, 1000 and 2000 ms and the fourth gives up. Without a limit, the
        // sixth fault and later ones wait 10000 ms.
        const auto index =
            std::min<std::size_t>(static_cast<std::size_t>(retryCount_), RETRY_DELAYS.size() - 1);
        const std::int64_t delayMs = RETRY_DELAYS[index] * 1000LL;
        const platform::mvc::OwnerToken::Watch alive = alive_.watch();
        auto retry = [this, alive] {
            if (!alive || !service_) {
                return;
            }
            // No callback is passed on, because the first answer, good or bad, already runs it.
            send({});
        };
        retryTimer_ = callLater_(delayMs, retry);
        return;
    }
    if (SHOW_CALL_FAILED_ERROR && RemoteService::GLOBAL_ERROR_DISPATCHER != nullptr) {
        ServiceErrorEvent event(ServiceErrorEvent::SERVICE_CALL_RETRY_FAILURE);
        RemoteService::GLOBAL_ERROR_DISPATCHER->dispatchEvent(event);
    }
    // The calls stay in the queue after the last retry. The next executeCalls, such as the one in
    // enqueueCall, sends them again with a fresh count.
    pending_ = false;
}

void ServerQueue::dispose() {
    // Renewed first, so answers and retries that hold the old watch do nothing from here on.
    alive_.renew();
    if (service_) {
        service_->dispose();
        service_.reset();
    }
    // Only the list in memory is emptied. The stored record is not rewritten, so a later load can
    // bring its calls back.
    calls_.clear();
    retryTimer_.reset();
    pending_ = false;
}

}  // namespace services::remoting
