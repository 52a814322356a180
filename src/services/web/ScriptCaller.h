// A one-shot HTTP request with form fields: the reply text goes to the
// completion callback, any failure (network, HTTP error status, time-out,
// refused address) to the error callback. Every request has a time-out, so
// one of the two always runs. Field values never reach the log.
#pragma once

#include <functional>
#include <string>

#include "platform/http/HttpClient.h"

namespace services::web {

class ScriptCaller {
public:
    static constexpr int DEFAULT_TIMEOUT_MS = 15000;
    static constexpr std::size_t MAX_REPLY_BYTES = 1024 * 1024;

    using OnComplete = std::function<void(const std::string& reply)>;
    using OnError = std::function<void()>;

    // The client must outlive the caller and every request it starts.
    explicit ScriptCaller(platform::http::HttpClient& client, int timeoutMs = DEFAULT_TIMEOUT_MS);

    // An empty url sends nothing and calls neither callback. Replies are
    // always read as text; returnFormat is kept for the callers that name it.
    void call(const std::string& url, OnComplete onComplete, OnError onError,
              platform::http::FormFields variables = {}, const std::string& returnFormat = "text",
              platform::http::Method method = platform::http::Method::Post);

    int timeoutMs() const { return timeoutMs_; }
    void setTimeoutMs(int timeoutMs) { timeoutMs_ = timeoutMs; }

private:
    platform::http::HttpClient& client_;
    int timeoutMs_;
};

}  // namespace services::web
