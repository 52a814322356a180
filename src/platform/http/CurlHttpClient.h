// The HTTP client over libcurl's multi interface: transfers advance only in
// poll(), which the main loop calls, so every callback runs on the loop.
#pragma once

#include <map>
#include <memory>

#include "platform/http/HttpClient.h"
#include "platform/runtime/WaitInterest.h"

namespace platform::http {

class CurlHttpClient final : public HttpClient {
public:
    CurlHttpClient();
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    RequestId send(HttpRequest request, HttpCallback callback) override;
    void cancel(RequestId id) override;
    // Drops every request without calling back. Their callbacks are destroyed
    // after the client's lists are empty, so a callback whose destruction
    // cancels or sends finds a consistent client.
    void cancelAll();
    void poll() override;
    std::size_t pendingCount() const override;
    // Blocks until a transfer has something to do or maxMs pass; for a loop
    // that has nothing else to wait on, and for tests.
    void wait(int maxMs);
    // The sockets the transfers wait on and the time libcurl next needs a
    // poll (its own time-outs and retries), for the main loop's one wait.
    void describeWait(runtime::WaitInterest& interest) const;

private:
    struct Transfer;
    void finish(RequestId id, HttpResponse response);

    void* multi_;
    RequestId nextId_ = 1;
    std::map<RequestId, std::unique_ptr<Transfer>> transfers_;
    // Requests refused before they started; answered on the next poll.
    std::map<RequestId, std::pair<HttpCallback, HttpResponse>> refused_;
};

}  // namespace platform::http
